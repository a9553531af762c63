#pragma once
// The worker behind engine::Http: one thread that owns a curl multi handle and every easy
// handle, takes new transfers from a queue the main thread fills, and puts finished ones on
// a queue the main thread empties. The main thread only touches the two queues (under the
// lock) and wakes the worker with curl_multi_wakeup.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/Http.h"

namespace engine {

class HttpClient {
public:
    static HttpClient& Shared();  // started on first use, joined at exit

    ~HttpClient();

    std::shared_ptr<HttpRequest> Submit(std::string url, HttpOptions options);
    void DeliverReplies();  // main thread

private:
    struct Job {
        std::shared_ptr<HttpRequest> request;  // only moved around off the main thread
        HttpOptions options;
        HttpResult result;  // filled by the worker
        bool sent = false;  // handed to the worker: outside work until its reply is delivered
    };

    HttpClient();
    void Run();  // the worker thread
    void Finish(std::unique_ptr<Job> job);

    std::mutex mutex_;
    std::deque<std::unique_ptr<Job>> incoming_;   // guarded by mutex_
    std::vector<std::unique_ptr<Job>> finished_;  // guarded by mutex_
    void* multi_ = nullptr;                       // CURLM*, guarded by mutex_ for wakeups
    bool stopping_ = false;                       // guarded by mutex_
    std::thread worker_;
};

}  // namespace engine
