#pragma once
// The application as the components see it: quitting, opening an address in the system
// browser, the device language, the local clock, and whether the app is paused. Class-wide;
// the window loop reads the quit request and sets the pause state.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class App {
public:
    // Asks the window loop to end after the current frame. Safe from a signal handler.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();  // for tests and a fresh start of the loop

    // Opens an http: or https: address (with a host, no spaces or control characters) in the
    // system browser by running `xdg-open` with the address as its one argument, never through
    // a shell. Any other address is refused with a debug-log line. True when the browser was
    // asked; nothing waits for it.
    static bool OpenURL(std::string_view url);
    // Replaces the xdg-open launcher (tests record instead); an empty function restores it.
    // Called only with addresses that passed the check above.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    // The device language's English name, as the engine names languages: "English",
    // "Korean", "Japanese", "ChineseSimplified", "ChineseTraditional" ("Chinese" when no region
    // or script tells them apart), "Thai", "Indonesian", "Russian", "Vietnamese",
    // "Portuguese", "German", "French", "Spanish", ...; "Unknown" when no language is set (or
    // the C locale). Taken from the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES
    // and LANG that is set.
    static std::string SystemLanguageName();

    // The local date and time as text, e.g. "2026-12-23 00:01:35".
    static std::string LocalNowText();
    static std::string LocalTimeText(std::time_t when);

    // The app-pause state: set by the window loop when the window is minimised or loses focus.
    static bool IsPaused();
    static void SetPaused(bool paused);

    // Whether the game wants the mouse pointer captured (hidden, relative motion only: a
    // first-person view looks with it). The window loop grants it while it has the focus.
    static void SetPointerCapture(bool wanted);
    static bool PointerCaptureWanted();
};

}  // namespace engine
