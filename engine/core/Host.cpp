/*
 * Keeps the current host in one process-wide slot that Current fills with a logging host when it
 * finds it empty.
 */
#include "engine/core/Host.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<Host>& Installed() {
    static std::unique_ptr<Host> host;
    return host;
}

}  // namespace

void LoggingHost::RunMethod(std::string_view methodName) {
    Log("Host: " + std::string(methodName));
}

Host& Host::Current() {
    std::unique_ptr<Host>& host = Installed();
    if (!host) host = std::make_unique<LoggingHost>();
    return *host;
}

std::unique_ptr<Host> Host::Use(std::unique_ptr<Host> host) {
    // After the swap the parameter holds the previous host, which passes to the caller and may be
    // null if none was installed or created yet. A null argument empties the slot, and the next
    // Current() refills it.
    Installed().swap(host);
    return host;
}

}  // namespace engine
