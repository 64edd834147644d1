/*
 * Carries requests from the render thread to a transport and their answers back. send() files the
 * request under a fresh id in pending_ and hands a plain copy to the worker, or straight to the
 * transport when inline. The transport's callback puts the result in the inbox, and deliver(),
 * polled by the scheduler, matches it by id and calls the request's callback. Only the job queue
 * and the inbox cross threads, each behind its own mutex.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace eng {
namespace {
const char* const kDeliveryKey = "http-delivery";
HttpClient* g_client = nullptr;
NullHttpTransport g_nullTransport;

HttpTransport& transport() {
    HttpTransport* t = services().http;
    return t ? *t : g_nullTransport;
}
}  // namespace

HttpClient* HttpClient::shared() {
    if (!g_client) g_client = new HttpClient();
    return g_client;
}

void HttpClient::purge() {
    HttpClient* client = g_client;
    if (!client) return;
    g_client = nullptr;
    if (client->selectorOn_) {
        client->selectorOn_ = false;
        // The scheduled lambda holds a bare pointer to the client, so it must be gone before the
        // release.
        Director::shared()->scheduler()->unschedule(client, kDeliveryKey);
    }
    client->release();
}

HttpClient::~HttpClient() {
    {
        // Closed first, so a late answer is discarded. The lock must be let go before the join
        // below, since a call under way may need it to report its result.
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        inbox_->open = false;
        inbox_->finished.clear();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, otherwise the worker could test its condition, miss the
        // notification and sleep on while join() waits.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::map<uint64_t, HttpRequest*> pending;
    pending.swap(pending_);
    for (auto& [id, request] : pending) request->release();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (request->url().empty()) log("HttpClient::send: a request without URL");
    request->retain();
    uint64_t id = nextId_++;
    // Filed before the transport runs, as an inline call may answer at once. The count taken above
    // is given back by deliver() or the destructor.
    pending_[id] = request;
    // The copy lets the worker run without touching the request; changing the request afterwards
    // does not alter the call.
    HttpCall call{request->method() == HttpRequest::Method::Post, request->url(), request->body(),
                  request->headers()};
    updateSelector();
    if (inline_) {
        transport().perform(call, doneFor(id));
        return;
    }
    ensureWorker();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(id, std::move(call));
    }
    wake_.notify_one();
}

void HttpClient::ensureWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::workerLoop() {
    for (;;) {
        std::pair<uint64_t, HttpCall> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over queued jobs, which are never started.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        uint64_t id = job.first;
        // Runs outside the lock, so send() can queue more while a slow call is in progress.
        transport().perform(job.second, doneFor(id));
    }
}

HttpTransport::Done HttpClient::doneFor(uint64_t id) const {
    // Captures the shared inbox rather than the client, so the callback may be run from another
    // thread or outlive the client.
    std::shared_ptr<Inbox> inbox = inbox_;
    return [inbox, id](HttpResult result) {
        std::lock_guard<std::mutex> lock(inbox->mutex);
        if (inbox->open) inbox->finished.push_back(Finished{id, std::move(result)});
    };
}

// Keeps the selector scheduled only while requests are pending, so an idle client costs nothing
// per frame.
void HttpClient::updateSelector() {
    Scheduler* scheduler = Director::shared()->scheduler();
    bool want = !pending_.empty();
    if (want && !selectorOn_) {
        scheduler->schedule(this, [this](float) { deliver(); }, 0, Scheduler::kRepeatForever, 0, false,
                            kDeliveryKey);
        selectorOn_ = true;
    } else if (!want && selectorOn_) {
        scheduler->unschedule(this, kDeliveryKey);
        selectorOn_ = false;
    }
}

void HttpClient::deliver() {
    std::deque<Finished> done;
    {
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        // The swap keeps the lock short. Callbacks must run without it: an inline send() made from
        // one locks the same mutex to store its answer.
        done.swap(inbox_->finished);
    }
    // Kept alive through the callbacks, which may purge the client.
    retain();
    for (Finished& f : done) {
        auto it = pending_.find(f.id);
        if (it == pending_.end()) continue;  // dropped by a purge
        HttpRequest* request = it->second;
        pending_.erase(it);
        HttpResult& r = f.result;
        // A completed exchange with status 404 and no text gets "HTTP status 404"; an unfinished
        // one keeps the transport's own text.
        if (r.finished && r.status != 200 && r.error.empty()) r.error = "HTTP status " + std::to_string(r.status);
        auto* response = new HttpResponse(request, r.finished, r.status, std::move(r.body), std::move(r.error));
        if (HttpRequest::Callback fn = request->callback()) fn(this, response);
        // Drops the creating count, so a callback that wants to keep the response must retain it.
        response->release();
        request->release();
    }
    updateSelector();
    release();
}

}  // namespace eng
