/*
 * Runs HTTP transfers on one worker thread with a curl multi handle. Submit queues a job and wakes
 * the worker, which builds an easy handle, drives it to its end and passes the job to Finish;
 * DeliverReplies then moves the result into the caller's request. Jobs that are refused or offline
 * skip the worker and go straight to the finished queue, so their outcome also shows only at the
 * next delivery. One mutex guards both queues, the stop flag and the published multi handle.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/OutsideWork.h"

namespace engine {

namespace {

// One transfer's state on the worker thread.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    std::string body;
};

// Stops the transfer (by returning less than given) once the body would pass the cap;
// CURLOPT_MAXFILESIZE alone lets chunked replies through.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The body may fill the cap exactly: with a cap of 4194304 and 4194000 bytes held, a chunk of
    // 304 is kept and one of 305 stops the transfer. Curl hands over decoded data, so the cap
    // counts decompressed bytes.
    if (t->body.size() + n > t->maxBytes) {
        // Curl reports the short return as a plain write error; this flag lets Run tell it from
        // other failures.
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// Returns false for a method other than GET, PUT or POST. The header list may be allocated by
// then, so the caller frees it either way.
bool SetUp(Transfer& t, const std::string& url, const HttpOptions& o) {
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    // Curl keeps this raw pointer, so the Transfer must stay at one address until its handle is
    // cleaned up.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    for (const std::string& h : o.headers) t.headers = curl_slist_append(t.headers, h.c_str());
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (o.method == "GET") return true;
    if (o.method == "PUT" || o.method == "POST") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, o.method.c_str());
        // The size must be set before the copy: curl then copies exactly that many bytes, where
        // otherwise it would stop at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, o.body.c_str());
        return true;
    }
    return false;
}

}  // namespace

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Global setup is done before the worker exists, so no other curl call of this client can come
    // ahead of it.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Null until the worker has published its handle; it checks the stop flag after that, so
        // no wake-up is lost.
        if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<HttpRequest> HttpClient::Submit(std::string url, HttpOptions options) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    auto job = std::make_unique<Job>();
    job->request = request;
    job->options = std::move(options);
    std::lock_guard lock(mutex_);
    if (!Http::IsFetchable(url)) {
        job->result.status = HttpStatus::Refused;
        job->result.error = "only http: and https: addresses are fetched";
        finished_.push_back(std::move(job));
        return request;
    }
    if (Http::IsOffline()) {
        job->result.status = HttpStatus::Failed;
        job->result.error = "offline: nothing is downloaded";
        finished_.push_back(std::move(job));
        return request;
    }
    job->sent = true;
    // Counted before the job is queued, and paired with the End in Finish through `sent`.
    OutsideWork::Begin();
    incoming_.push_back(std::move(job));
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

void HttpClient::DeliverReplies() {
    std::vector<std::unique_ptr<Job>> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; the results are then moved without holding up the worker.
        done.swap(finished_);
    }
    for (auto& job : done) {
        job->request->result_ = std::move(job->result);
        // A delivered request must never stay Pending, or whoever awaits it would wait forever.
        if (job->request->result_.status == HttpStatus::Pending)
            job->request->result_.status = HttpStatus::Failed;
    }
}

void HttpClient::Finish(std::unique_ptr<Job> job) {
    std::lock_guard lock(mutex_);
    if (job->sent) OutsideWork::End();  // the reply is in: the world need not wait for it
    finished_.push_back(std::move(job));
}

void HttpClient::Run() {
    CURLM* multi = curl_multi_init();
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    std::map<CURL*, std::pair<std::unique_ptr<Job>, std::unique_ptr<Transfer>>> running;
    for (;;) {
        std::deque<std::unique_ptr<Job>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            fresh.swap(incoming_);
        }
        for (auto& job : fresh) {
            auto t = std::make_unique<Transfer>();
            t->easy = curl_easy_init();
            t->maxBytes = job->options.maxBytes;
            if (!t->easy || !SetUp(*t, job->request->url(), job->options)) {
                job->result.status = HttpStatus::Failed;
                job->result.error =
                    "the request cannot be made (method " + job->options.method + ")";
                // This job never joined the multi handle, so its resources are released here.
                if (t->easy) curl_easy_cleanup(t->easy);
                curl_slist_free_all(t->headers);
                Finish(std::move(job));
                continue;
            }
            curl_multi_add_handle(multi, t->easy);
            CURL* key = t->easy;
            // Moving the unique_ptr leaves the Transfer itself in place, so the pointer given to
            // curl stays valid.
            running[key] = {std::move(job), std::move(t)};
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            // These are references into the map entry, so the entry is erased last.
            auto& [job, t] = it->second;
            HttpResult& r = job->result;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.code);
            if (t->tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
                r.status = HttpStatus::TooLarge;
                r.error =
                    "the reply is larger than " + std::to_string(job->options.maxBytes) + " bytes";
            } else if (msg->data.result != CURLE_OK) {
                // A redirect to a scheme outside http and https ends here as Refused.
                r.status = msg->data.result == CURLE_UNSUPPORTED_PROTOCOL ? HttpStatus::Refused
                                                                          : HttpStatus::Failed;
                r.error = curl_easy_strerror(msg->data.result);
            } else {
                // Any HTTP code counts as Ok, so a 404 arrives with its body and code 404.
                r.status = HttpStatus::Ok;
                r.body = std::move(t->body);
            }
            // Removing the handle invalidates `msg`, so its result is read before this.
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            curl_slist_free_all(t->headers);
            Finish(std::move(job));
            running.erase(it);
        }
        // Sleeps until a socket is ready, a wake-up comes or 200 ms pass.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // Transfers still running at shutdown are dropped without a result; each handle leaves the
    // multi handle before being cleaned up.
    for (auto& [easy, entry] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(entry.second->headers);
    }
    {
        std::lock_guard lock(mutex_);
        // Unpublished under the lock before the cleanup below, so no other thread can wake a freed
        // handle.
        multi_ = nullptr;
    }
    curl_multi_cleanup(multi);
}

}  // namespace engine
