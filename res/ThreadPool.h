// The request thread pool: worker threads that run CThreadRequests off the main thread and
// a per-frame update on the main thread that hands queued requests to idle workers and calls
// the finished ones' success or failure callbacks.
#pragma once

#include "engine/base/Object.h"
#include "engine/base/RefVector.h"
#include "res/ThreadRequest.h"

#include <pthread.h>
#include <semaphore.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {
class Scheduler;
}

enum ThreadState { kThreadIdle = 1, kThreadBusy = 2, kThreadEnded = 3 };
enum ThreadOutcome { kOutcomeNone = 0, kOutcomeSucceeded = 1, kOutcomeFailed = 2, kOutcomeThrew = 3 };

// One worker thread's state. The request mutex guards the current request while it runs;
// the state mutex guards the state, the outcome and the quit flag.
struct CThreadReqInfo {
    CThreadReqInfo();
    ~CThreadReqInfo();
    CThreadReqInfo(const CThreadReqInfo&) = delete;
    CThreadReqInfo& operator=(const CThreadReqInfo&) = delete;

    sem_t semaphore;
    std::mutex requestMutex;
    std::mutex stateMutex;
    CThreadRequest* request = nullptr;  // retained; set and dropped on the main thread
    ThreadState state = kThreadIdle;
    ThreadOutcome outcome = kOutcomeNone;
    bool quit = false;
    std::string name;
    pthread_t thread{};
};

class CThreadPool : public eng::Object {
public:
    static constexpr int kStartAttempts = 3;

    // Created on first use and scheduled for its per-frame update, paused while idle.
    static CThreadPool* shared();
    // Stops the workers (a running request is cancelled and waited for) and drops the pool.
    static void purge();

    // Starts threads until there are n; false when one could not be started.
    bool AllocThread(int n);
    // Queues the request (retained) and resumes the update; starts a thread if there is none.
    void AddRequest(CThreadRequest* request);

    void update(float dt) override;

    // No request queued, running or waiting for its callback.
    bool IsIdle() const { return !m_bBusy; }
    int GetThreadNum() const { return static_cast<int>(m_threads.size()); }
    int GetIdleThreadCount();
    std::size_t GetQueuedCount() const { return m_pending.size(); }

    // Sets every thread's quit flag, wakes it, waits for it and drops it.
    void ReleaseThread();

    // The worker thread's loop.
    static void ThreadRun(CThreadReqInfo* info);

private:
    CThreadPool();
    ~CThreadPool() override;

    static void* threadEntry(void* info);
    static ThreadState stateOf(CThreadReqInfo& info);
    void deliver(CThreadReqInfo& info);
    void setPaused(bool paused);

    eng::Scheduler* m_pScheduler = nullptr;  // retained: the pool may outlive a director
    std::vector<std::unique_ptr<CThreadReqInfo>> m_threads;
    eng::RefVector<CThreadRequest> m_pending;
    bool m_bBusy = false;
    bool m_bPaused = true;
    int m_nNextThreadNumber = 1;
};
