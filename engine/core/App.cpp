/*
 * Implements the App calls on top of a few process-wide variables, environment variables and the C
 * time functions. Opening an address runs through a check, a log line and then either the
 * installed opener or a spawned xdg-open process. The language name comes from a chain: pick a
 * locale string from the environment, split it into language and region, then look the language up
 * in a table. Quit, pause and pointer capture are bare flags that one side sets and another polls,
 * so setting one has no effect until it is read.
 */
#include "engine/core/App.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"

extern char** environ;

namespace engine {
namespace {

std::atomic<bool> quitRequested{false};  // lock-free, so a signal handler may set it
bool paused = false;
bool pointerCaptureWanted = false;

// An empty function stands for the xdg-open launcher. The static inside the function is built on
// first use, so it can be set during another file's static initialisation.
App::UrlOpener& Opener() {
    static App::UrlOpener opener;
    return opener;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for negative values, which a plain char holds for
    // bytes above 127 where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The address as a safe log line: control characters shown as '?', at most 200 bytes.
std::string Printable(std::string_view url) {
    std::string out(url.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

bool SpawnXdgOpen(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null as its input, so it cannot read from the terminal the game was
    // started in.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-open";
    // argv needs writable char pointers, hence the local array for the program name and this copy
    // of the address.
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        Log(std::string("OpenURL: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // xdg-open hands the address to the browser and exits; reap it so no zombie is left.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

// The language part of a locale name ("pt_BR.UTF-8@euro" -> "pt") and the rest up to the
// encoding ("BR"), lower case.
struct LocaleParts {
    std::string language, region;
};

// "zh_Hant_TW.UTF-8" gives language "zh" and region "hant_tw": only the first separator splits, so
// a script stays at the front of the region.
LocaleParts SplitLocale(std::string_view locale) {
    const std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    const std::size_t cut = name.find_first_of("_-");
    if (cut == std::string::npos) return {name, ""};
    return {name.substr(0, cut), name.substr(cut + 1)};
}

std::string ChineseName(const std::string& region) {
    if (region.empty()) return "Chinese";
    // The script is matched as a prefix, so "hant_tw" counts as traditional, while "hans_hk" falls
    // through to simplified although it ends in "hk".
    if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant"))
        return "ChineseTraditional";
    return "ChineseSimplified";
}

std::string LanguageName(std::string_view locale) {
    struct Name {
        const char* code;
        const char* name;
    };
    // Codes must be lower case, since SplitLocale lowers its result before the comparison. Several
    // codes may share a name, such as "nb", "nn" and "no". Chinese is absent because its name
    // depends on the region.
    static constexpr Name kNames[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
        {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
        {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
        {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
        {"hi", "Hindi"},         {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
        {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
        {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},
    };
    const LocaleParts parts = SplitLocale(locale);
    if (parts.language == "zh") return ChineseName(parts.region);
    for (const Name& n : kNames)
        if (parts.language == n.code) return n.name;
    return "Unknown";  // includes the C and POSIX locales
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The locale that names the message language, in gettext's order of precedence.
std::string MessagesLocale() {
    const std::string languages = EnvOrEmpty("LANGUAGE");  // "vi:en": a list, first wins
    // Empty entries are skipped: ":vi" finds end 0, moves start to 1 and returns "vi". A list of
    // colons alone falls through to the variables below.
    for (std::size_t start = 0; start < languages.size();) {
        const std::size_t end = std::min(languages.find(':', start), languages.size());
        if (end > start) return languages.substr(start, end - start);
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string value = EnvOrEmpty(name); !value.empty()) return value;
    return "";
}

}  // namespace

// The request stays set until ResetQuit, so a loop started again without that call would still see
// it.
void App::Quit() { quitRequested = true; }
bool App::QuitRequested() { return quitRequested; }
void App::ResetQuit() { quitRequested = false; }

bool App::OpenURL(std::string_view url) {
    // The check comes before the choice of opener, so an installed opener is bound by it too.
    if (!IsWebAddress(url)) {
        Log("OpenURL refused (only http and https addresses open): " + Printable(url));
        return false;
    }
    Log("OpenURL: " + std::string(url));
    const std::string address(url);
    return Opener() ? Opener()(address) : SpawnXdgOpen(address);
}

void App::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

std::string App::SystemLanguageName() { return LanguageName(MessagesLocale()); }

std::string App::LocalNowText() { return LocalTimeText(std::time(nullptr)); }

std::string App::LocalTimeText(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) return "";
    char text[32];
    // The text takes 19 characters for a four-digit year, well within the buffer. strftime returns
    // 0 if it does not fit, which gives an empty string.
    const std::size_t size = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, size);
}

bool App::IsPaused() { return paused; }
void App::SetPaused(bool isPaused) { paused = isPaused; }

void App::SetPointerCapture(bool wanted) { pointerCaptureWanted = wanted; }
bool App::PointerCaptureWanted() { return pointerCaptureWanted; }

}  // namespace engine
