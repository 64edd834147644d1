// The HTTP client: send() queues a request for the transport on one worker thread (or runs
// it inline), and delivers every answer on the render thread, in finishing order, from a
// timed selector that runs after the frame's updates, never inside send(). A pending request
// is retained until its callback has returned.
#pragma once

#include "engine/base/Object.h"
#include "engine/net/HttpTransport.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

class HttpRequest;

class HttpClient : public Object {
public:
    static HttpClient* shared();
    // Stops the worker (waiting for the call under way), drops undelivered answers and
    // releases the pending requests without calling them.
    static void purge();

    void send(HttpRequest* request);
    // Inline: the transport runs inside send() on the calling thread (the tests' mode).
    void setInline(bool on) { inline_ = on; }
    bool isInline() const { return inline_; }
    std::size_t pendingCount() const { return pending_.size(); }

    ~HttpClient() override;

private:
    HttpClient() = default;
    struct Finished {
        uint64_t id;
        HttpResult result;
    };
    // Where transports leave their results; shared with them, so a transport that answers
    // after the client is gone finds it closed instead of freed memory.
    struct Inbox {
        std::mutex mutex;
        std::deque<Finished> finished;
        bool open = true;
    };

    void ensureWorker();
    void workerLoop();
    HttpTransport::Done doneFor(uint64_t id) const;
    void deliver();                              // the render thread's selector
    void updateSelector();

    std::map<uint64_t, HttpRequest*> pending_;  // render thread only
    uint64_t nextId_ = 1;
    bool inline_ = false;
    bool selectorOn_ = false;

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::mutex mutex_;  // the worker's queue
    std::condition_variable wake_;
    std::deque<std::pair<uint64_t, HttpCall>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace eng
