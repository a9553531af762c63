#pragma once
// An HTTP server on 127.0.0.1 at a free port, serving from its own thread for the length of
// a test. Handlers must stay short: stop() waits for running ones.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace test {

class LoopbackServer {
public:
    LoopbackServer() {
        // One request per connection: the client keeps idle connections, and a kept one would
        // hold stop() for the whole keep-alive time.
        server.set_keep_alive_max_count(1);
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
};

// Calls `frame` until `done` holds or `seconds` of real time pass; true when it held.
inline bool FrameUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                       double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the reply is on its way
    }
    return true;
}

}  // namespace test
