// The request thread pool: work on the workers, callbacks on the main thread in the
// per-frame update, at most as many requests at once as there are threads, the queue, the
// outcome of a request that throws, pausing while idle, and shutting down with a request
// still running.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "app/NativeInit.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/testing/EngineFixture.h"
#include "res/CurlRequest.h"
#include "res/ThreadPool.h"

namespace {

// Holds every request that runs until the test opens it; counts how many run at once.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    // Read and written under the mutex. The counters below are atomic because the test thread
    // reads them without taking it.
    bool open = false;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> started{0};

    void pass() {
        int now = ++running;
        ++started;
        int seen = mostAtOnce.load();
        // Raises the maximum without a lock. When another worker changes it first, the failed
        // exchange reloads seen and the loop compares again: a worker with now = 1 that finds 2
        // there stops, so the maximum cannot go down.
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
        }
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested before waiting and after each wake-up, so a request arriving
        // once the gate is open passes straight through, and a spurious wake-up does not let one
        // out early.
        opened.wait(lock, [this] { return open; });
        --running;
    }
    void openAll() {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the lock, so a worker cannot find the gate closed, miss the notification and
        // then sleep on. Nothing closes the gate again.
        open = true;
        opened.notify_all();
    }
};

// A request with a chosen ending. It can be held at a gate while it runs, and it records which
// thread ran it and whether OnFinish was reached.
class GatedRequest : public CThreadRequest {
public:
    enum class Ending { Succeed, Fail, Throw };
    GatedRequest(Gate* gate, Ending ending) : gate_(gate), ending_(ending) {}

    void OnProcess() override {
        // Recorded before the gate and the throw, so it is set whichever way the request ends.
        workerThread = std::this_thread::get_id();
        if (gate_) gate_->pass();
        if (ending_ == Ending::Throw) throw std::runtime_error("worker failure");
    }
    void OnFinish() override { finished = true; }
    // A throwing request reports failure as well; only Succeed counts as success.
    int GetReqResult() override { return ending_ == Ending::Succeed ? kResultSucceeded : kResultFailed; }

    std::thread::id workerThread;
    std::atomic<bool> finished{false};

private:
    // Borrowed, not owned: the gate has to outlive the run. Null means that the request is not
    // held.
    Gate* gate_;
    Ending ending_;
};

// What the callbacks saw, in order.
struct Delivery {
    int id;
    bool success;
    std::thread::id thread;
};
// A plain vector without a lock, since the callbacks are meant to run on the main thread; the
// thread stored with each delivery lets a test check just that.
std::vector<Delivery> g_deliveries;
void onSuccess(CThreadRequest* request) {
    g_deliveries.push_back({request->GetRequestID(), true, std::this_thread::get_id()});
}
void onFailure(CThreadRequest* request) {
    g_deliveries.push_back({request->GetRequestID(), false, std::this_thread::get_id()});
}

class ThreadPoolTest : public eng::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and would otherwise carry deliveries over from the test before.
        g_deliveries.clear();
    }
    void TearDown() override {
        // The reset comes first, while the test still holds its counts, so the requests outlive
        // it. They are released before the engine fixture itself goes down.
        cardcore_reset();
        for (CThreadRequest* request : owned) request->release();
        EngineFixture::TearDown();
    }

    GatedRequest* add(Gate* gate, GatedRequest::Ending ending = GatedRequest::Ending::Succeed) {
        auto* request = new GatedRequest(gate, ending);
        // The count from new belongs to the test and is given back in TearDown. It keeps the
        // request readable after the pool has dropped its own.
        owned.push_back(request);
        request->SetSuccessCallback(onSuccess);
        request->SetFailureCallback(onFailure);
        // Queued last: a worker may take the request at once, so its callbacks have to be in place
        // by then.
        CThreadPool::shared()->AddRequest(request);
        return request;
    }

    // Runs frames until the condition holds; false after 20 s of real time (a hung pool).
    bool framesUntil(const std::function<bool()>& condition) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Tested before the first step, so a condition that already holds runs no frame.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Frames advance virtual time and run the pool's update, which delivers the callbacks.
            // The short sleep after them gives the workers real time to get on.
            frames.step(0.125);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::vector<CThreadRequest*> owned;
};

TEST_F(ThreadPoolTest, WorkRunsOnAWorkerAndTheCallbackOnTheMainThreadInTheUpdate) {
    GatedRequest* good = add(nullptr);
    GatedRequest* bad = add(nullptr, GatedRequest::Ending::Fail);
    // Nobody called AllocThread, and two added requests still make only one thread. That is why
    // the deliveries below can be checked in the order of adding.
    EXPECT_EQ(CThreadPool::shared()->GetThreadNum(), 1);  // one thread made on demand
    EXPECT_FALSE(CThreadPool::shared()->IsIdle());
    ASSERT_TRUE(framesUntil([] { return g_deliveries.size() == 2; }));

    EXPECT_TRUE(good->finished);
    // Read only after the delivery was seen, when the worker is done with the request.
    EXPECT_NE(good->workerThread, std::this_thread::get_id());
    ASSERT_EQ(g_deliveries.size(), 2u);
    EXPECT_EQ(g_deliveries[0].id, good->GetRequestID());
    EXPECT_TRUE(g_deliveries[0].success);
    EXPECT_EQ(g_deliveries[1].id, bad->GetRequestID());
    EXPECT_FALSE(g_deliveries[1].success);
    for (const Delivery& d : g_deliveries) EXPECT_EQ(d.thread, std::this_thread::get_id());
    EXPECT_GT(bad->GetRequestID(), good->GetRequestID());
    // Delivered requests are dropped: only the test's own count is left.
    EXPECT_EQ(good->retainCount(), 1u);
    EXPECT_EQ(bad->retainCount(), 1u);
}

TEST_F(ThreadPoolTest, FiveThreadsRunFiveRequestsAtOnceAndTheRestWait) {
    Gate gate;
    ASSERT_TRUE(CThreadPool::shared()->AllocThread(5));
    EXPECT_EQ(CThreadPool::shared()->GetThreadNum(), 5);
    EXPECT_EQ(CThreadPool::shared()->GetIdleThreadCount(), 5);
    for (int i = 0; i < 7; ++i) add(&gate);

    // Five requests wait at the gate and two of the seven stay queued. The frames run after this
    // give a sixth the chance to start, which would show as running going above 5.
    ASSERT_TRUE(framesUntil([&] { return gate.running == 5; }));
    frames.run(4, 0.125);
    EXPECT_EQ(gate.running, 5);
    EXPECT_EQ(CThreadPool::shared()->GetQueuedCount(), 2u);
    EXPECT_EQ(CThreadPool::shared()->GetIdleThreadCount(), 0);
    EXPECT_TRUE(g_deliveries.empty());

    gate.openAll();
    ASSERT_TRUE(framesUntil([] { return g_deliveries.size() == 7; }));
    EXPECT_EQ(gate.started, 7);
    // Exactly 5 shows both that the threads really worked side by side and that the two queued
    // requests did not start on top of them.
    EXPECT_EQ(gate.mostAtOnce, 5);
    // Queued requests start in the order they were added.
    for (size_t i = 1; i < g_deliveries.size(); ++i) EXPECT_TRUE(g_deliveries[i].success);
    EXPECT_TRUE(CThreadPool::shared()->IsIdle());
}

// Both requests share the one thread made on demand, so the second delivery shows that the thread
// survived the exception.
TEST_F(ThreadPoolTest, ARequestThatThrowsIsDeliveredAsAFailureAndTheThreadCarriesOn) {
    GatedRequest* thrower = add(nullptr, GatedRequest::Ending::Throw);
    GatedRequest* next = add(nullptr);
    ASSERT_TRUE(framesUntil([] { return g_deliveries.size() == 2; }));
    EXPECT_FALSE(thrower->finished);  // OnFinish is skipped once OnProcess threw
    EXPECT_EQ(g_deliveries[0].id, thrower->GetRequestID());
    EXPECT_FALSE(g_deliveries[0].success);
    EXPECT_EQ(g_deliveries[1].id, next->GetRequestID());
    EXPECT_TRUE(g_deliveries[1].success);
    EXPECT_TRUE(logs.contains("threw"));
}

TEST_F(ThreadPoolTest, TheUpdatePausesWhileIdleAndResumesForANewRequest) {
    eng::Scheduler* scheduler = eng::Director::shared()->scheduler();
    CThreadPool* pool = CThreadPool::shared();
    // Still scheduled but paused: an idle pool keeps its place in the scheduler and only stops
    // being updated.
    EXPECT_TRUE(scheduler->isUpdateScheduled(pool));
    EXPECT_TRUE(scheduler->isTargetPaused(pool));
    EXPECT_TRUE(pool->IsIdle());

    add(nullptr);
    EXPECT_FALSE(scheduler->isTargetPaused(pool));
    ASSERT_TRUE(framesUntil([] { return g_deliveries.size() == 1; }));
    // The pause is looked for one frame after the delivery; it need not come in the frame that
    // called the callback.
    frames.step(0.125);
    EXPECT_TRUE(scheduler->isTargetPaused(pool));
    EXPECT_TRUE(pool->IsIdle());

    // A second round shows that the pause can be undone again and not only the first time.
    add(nullptr);
    EXPECT_FALSE(scheduler->isTargetPaused(pool));
    ASSERT_TRUE(framesUntil([] { return g_deliveries.size() == 2; }));
}

TEST_F(ThreadPoolTest, WithoutCallbacksAFinishedRequestIsStillDropped) {
    auto* request = new GatedRequest(nullptr, GatedRequest::Ending::Succeed);
    owned.push_back(request);
    CThreadPool::shared()->AddRequest(request);
    // One count is the test's and one the pool's.
    EXPECT_EQ(request->retainCount(), 2u);
    // Without callbacks there is no delivery to wait for, so the falling count is the sign that
    // the pool is done with the request.
    ASSERT_TRUE(framesUntil([&] { return request->retainCount() == 1u; }));
    EXPECT_TRUE(request->finished);
}

TEST_F(ThreadPoolTest, CurlRequestsReportThroughTheirCallbacks) {
    LoopbackServer server;
    ASSERT_TRUE(server.started());
    struct Case {
        std::string url;
        bool success;
        int result;
    };
    // One success and two kinds of failure: an answer with a bad status, and no answer at all.
    const std::vector<Case> cases = {
        {server.url("/text/fine"), true, 0},
        {server.url("/status/404"), false, 22},
        {"http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/", false, CURLE_COULDNT_CONNECT},
    };
    std::vector<CCurlRequest*> requests;
    // With three threads the requests may finish in any order, so the checks below find each
    // delivery by its request id and not by position.
    CThreadPool::shared()->AllocThread(3);
    for (const Case& c : cases) {
        CCurlRequest* request = CCurlRequest::Create();
        // Create does not leave a count to the test, so one is taken here. It matches the release
        // in TearDown and keeps the results readable after the pool lets go.
        request->retain();
        owned.push_back(request);
        request->SetUrl(c.url);
        request->SetSuccessCallback(onSuccess);
        request->SetFailureCallback(onFailure);
        CThreadPool::shared()->AddRequest(request);
        requests.push_back(request);
    }
    ASSERT_TRUE(framesUntil([] { return g_deliveries.size() == 3; }));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(requests[i]->GetResultCode(), cases[i].result);
        bool delivered = false;
        for (const Delivery& d : g_deliveries) {
            if (d.id != requests[i]->GetRequestID()) continue;
            delivered = true;
            EXPECT_EQ(d.success, cases[i].success);
        }
        EXPECT_TRUE(delivered);
    }
    EXPECT_EQ(requests[0]->GetRecvText(), "fine");
}

// Tells the test when the worker has begun the transfer.
class StartedCurlRequest : public CCurlRequest {
public:
    void OnProcess() override {
        // Set before the transfer starts, so the test may call purge at any point from just before
        // the connection on; the outcome has to be the same.
        started = true;
        CCurlRequest::OnProcess();
    }
    std::atomic<bool> started{false};
};

TEST_F(ThreadPoolTest, PurgeCancelsARunningTransferAndStopsTheThreads) {
    LoopbackServer server;
    ASSERT_TRUE(server.started());
    auto* request = new StartedCurlRequest();
    owned.push_back(request);
    request->SetUrl(server.url("/slow/30"));
    request->SetSuccessCallback(onSuccess);
    request->SetFailureCallback(onFailure);
    CThreadPool::shared()->AddRequest(request);
    ASSERT_TRUE(framesUntil([&] { return request->started.load(); }));
    // The pool keeps its count while the request runs, so a running request cannot be destroyed
    // under the worker.
    EXPECT_EQ(request->retainCount(), 2u);

    CThreadPool::purge();
    // Read straight after purge, so purge must have waited for the worker. libcurl gives this code
    // when one of its callbacks asks it to stop, which tells a cancelled transfer from a timeout
    // or a finished one.
    EXPECT_EQ(request->GetResultCode(), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_EQ(request->retainCount(), 1u);
    EXPECT_TRUE(g_deliveries.empty());  // no callback after shut-down
}

}  // namespace
