#pragma once
// The host application around the game: it receives ad-placement method names ("ShowYS",
// "ShowCtrl", "ShowPause", ...) and decides what, if anything, to show. A placement never
// changes game state and the caller never waits; a host that does nothing satisfies every
// caller. One host is current at a time (class-wide); it starts as the desktop's logging host.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Host {
public:
    virtual ~Host() = default;

    // Runs the method of that name on the host's current screen, if it has one.
    virtual void RunMethod(std::string_view methodName) = 0;
    // Called by the window loop once per frame on the main thread: where a host delivers its
    // answers (a watched rewarded video, as a by-name message to a named scene object).
    virtual void Update() {}

    static Host& Current();  // the installed host, or a logging host
    // Installs the host every placement goes to; returns the previous one. Null restores the
    // logging host.
    static std::unique_ptr<Host> Use(std::unique_ptr<Host> host);
};

// The desktop host: shows nothing, writes "Host: ShowYS" to the debug log.
class LoggingHost : public Host {
public:
    void RunMethod(std::string_view methodName) override;
};

// For tests: keeps every method name, oldest first.
class RecordingHost : public Host {
public:
    void RunMethod(std::string_view methodName) override { methods.emplace_back(methodName); }

    std::vector<std::string> methods;
};

}  // namespace engine
