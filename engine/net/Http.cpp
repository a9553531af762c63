/*
 * Passes each fetch on to the one shared HttpClient and holds the process-wide offline switch,
 * which the client reads at every submit.
 */
#include "engine/net/Http.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"
#include "engine/net/HttpClient.h"

namespace engine {

bool HttpRequest::done() const {
    // Collecting replies first lets a caller that merely polls this see its request finish.
    Http::DeliverReplies();
    return result_.status != HttpStatus::Pending;
}

std::shared_ptr<HttpRequest> Http::Get(std::string url) { return Send(std::move(url), {}); }

std::shared_ptr<HttpRequest> Http::Send(std::string url, HttpOptions options) {
    // Only logs; Submit turns the address down, so the caller still gets a request that ends as
    // Refused.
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

bool Http::IsFetchable(std::string_view url) { return IsWebAddress(url); }

}  // namespace engine
