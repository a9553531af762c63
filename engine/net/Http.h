#pragma once
// HTTP fetches for the components: a request is handed to one worker thread that runs every
// transfer on libcurl (every curl handle lives and dies on that thread), and its reply is
// delivered on the main thread, where a routine awaits it:
//
//   std::shared_ptr<engine::HttpRequest> req = engine::Http::Get(url);
//   engine::Until arrived = engine::Http::Wait(req);
//   co_await arrived;
//   if (req->result().Succeeded()) Use(req->result().body);
//
// Only http: and https: addresses are fetched, redirects included (at most five); TLS peers
// and host names are verified; every transfer has a connect and a total timeout and a size
// cap that stops the transfer as soon as the body grows past it (chunked replies too).
// Service addresses are settings of their callers, never literals here.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

enum class HttpStatus {
    Pending,   // not delivered yet
    Ok,        // a reply arrived (any HTTP status code; see code)
    Refused,   // not sent: not an http: or https: address
    TooLarge,  // the body grew past maxBytes; the part received is dropped
    Failed,    // no reply: connection, TLS, timeout or protocol failure (see error)
};

struct HttpResult {
    HttpStatus status = HttpStatus::Pending;
    long code = 0;      // HTTP status code of the final reply; 0 without one
    std::string body;   // the reply body (empty unless status is Ok)
    std::string error;  // why it failed, for the debug log; never holds request bodies

    // A reply with a 2xx code.
    bool Succeeded() const { return status == HttpStatus::Ok && code >= 200 && code < 300; }
};

struct HttpOptions {
    std::string method = "GET";        // GET, PUT or POST
    std::string body;                  // sent with PUT and POST
    std::vector<std::string> headers;  // "Name: value" lines
    long connectTimeoutMs = 10000;     // ms to establish the connection
    long totalTimeoutMs = 30000;       // ms for the whole transfer
    std::size_t maxBytes = 4u << 20;   // bytes of body accepted; 4 MiB
};

// One transfer as the main thread sees it. The result is written only on the main thread,
// when the reply is delivered; before that done() is false.
class HttpRequest {
public:
    // Delivers every reply that has arrived (main thread) and says whether this one has.
    bool done() const;
    const HttpResult& result() const { return result_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    std::string url_;
    HttpResult result_;
};

class Http {
public:
    static std::shared_ptr<HttpRequest> Get(std::string url);
    static std::shared_ptr<HttpRequest> Send(std::string url, HttpOptions options);
    // An awaitable that resumes once `request` is done (checked once per frame).
    static Until Wait(std::shared_ptr<HttpRequest> request);
    // Delivers every reply that has arrived; main thread. done() and Wait call it.
    static void DeliverReplies();
    // Whether `url` is one the client will fetch (IsWebAddress: http: or https: with a host).
    static bool IsFetchable(std::string_view url);
    // Offline mode (the program's --offline): every request fails at once, unsent.
    static void SetOffline(bool offline);
    static bool IsOffline();
};

}  // namespace engine
