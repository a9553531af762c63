/*
 * Gives callers a static front for HTTP fetches and leaves the work to the shared HttpClient. Send
 * returns a request that starts out pending; done() first brings in the replies that have arrived,
 * then checks its status, which is how Wait notices the end. The offline switch and the address
 * test kept here are consulted by HttpClient::Submit.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace engine {

bool HttpRequest::done() const {
    Http::DeliverReplies();
    return result_.status != HttpStatus::Pending;
}

std::shared_ptr<HttpRequest> Http::Get(std::string url) { return Send(std::move(url), {}); }

std::shared_ptr<HttpRequest> Http::Send(std::string url, HttpOptions options) {
    // Only logs: Submit repeats the test and queues a Refused result, so the caller still gets a
    // request.
    if (!IsFetchable(url)) Log("Http: refused a non-http address");
    return HttpClient::Shared().Submit(std::move(url), std::move(options));
}

Until Http::Wait(std::shared_ptr<HttpRequest> request) {
    return Until([request] { return request->done(); });
}

void Http::DeliverReplies() { HttpClient::Shared().DeliverReplies(); }

namespace {
std::atomic<bool> offline{false};
}  // namespace

void Http::SetOffline(bool value) { offline = value; }
bool Http::IsOffline() { return offline; }

bool Http::IsFetchable(std::string_view url) {
    std::string lower(url.substr(0, std::min<std::size_t>(url.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else
        return false;
    // An address that stops after the scheme, size 7 against hostStart 7, has no host and fails.
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

}  // namespace engine
