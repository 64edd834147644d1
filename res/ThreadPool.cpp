/*
 * Runs queued requests on worker threads and brings their results back to the main thread.
 * AddRequest queues a request and resumes the per-frame update; update gives it to an idle worker
 * and posts that worker's semaphore; ThreadRun does the work and marks the worker idle again. A
 * later update that finds an idle worker still holding a request takes the job as finished and
 * delivers it. The queue and the thread list have no lock, so they belong to the main thread.
 */
#include "res/ThreadPool.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include <cerrno>
#include <cstdio>
#include <exception>

namespace {
CThreadPool* g_pool = nullptr;
}

CThreadReqInfo::CThreadReqInfo() { sem_init(&semaphore, 0, 0); }

CThreadReqInfo::~CThreadReqInfo() { sem_destroy(&semaphore); }

CThreadPool* CThreadPool::shared() {
    if (!g_pool) g_pool = new CThreadPool();
    return g_pool;
}

void CThreadPool::purge() {
    if (!g_pool) return;
    CThreadPool* pool = g_pool;
    // Cleared first, so a shared() call during the teardown makes a new pool instead of returning
    // this one.
    g_pool = nullptr;
    pool->ReleaseThread();
    pool->m_pending.clear();
    if (pool->m_pScheduler) {
        pool->m_pScheduler->unscheduleUpdate(pool);
        pool->m_pScheduler->release();
        pool->m_pScheduler = nullptr;
    }
    pool->release();
}

CThreadPool::CThreadPool() {
    m_pScheduler = eng::Director::shared()->scheduler();
    m_pScheduler->retain();
    m_pScheduler->scheduleUpdate(this, 0, true);
}

CThreadPool::~CThreadPool() { ReleaseThread(); }

void* CThreadPool::threadEntry(void* info) {
    auto* threadInfo = static_cast<CThreadReqInfo*>(info);
    // Linux allows thread names of 15 characters, so the ThreadReq_ prefix leaves room for five
    // digits.
    pthread_setname_np(pthread_self(), threadInfo->name.c_str());
    ThreadRun(threadInfo);
    return nullptr;
}

bool CThreadPool::AllocThread(int n) {
    while (static_cast<int>(m_threads.size()) < n) {
        // Held by pointer because the worker keeps this address while m_threads may grow and move
        // its elements.
        auto info = std::make_unique<CThreadReqInfo>();
        char name[32];
        std::snprintf(name, sizeof name, "ThreadReq_%d", m_nNextThreadNumber++);
        info->name = name;
        int error = EAGAIN;
        for (int attempt = 0; attempt < kStartAttempts && error != 0; ++attempt)
            error = pthread_create(&info->thread, nullptr, &CThreadPool::threadEntry, info.get());
        if (error != 0) {
            eng::log("CThreadPool: cannot start thread %s (error %d)", name, error);
            return false;
        }
        m_threads.push_back(std::move(info));
    }
    return true;
}

void CThreadPool::AddRequest(CThreadRequest* request) {
    if (!request) return;
    if (m_threads.empty()) AllocThread(1);
    m_pending.pushBack(request);
    m_bBusy = true;
    setPaused(false);
}

ThreadState CThreadPool::stateOf(CThreadReqInfo& info) {
    std::lock_guard<std::mutex> lock(info.stateMutex);
    return info.state;
}

int CThreadPool::GetIdleThreadCount() {
    int idle = 0;
    for (auto& info : m_threads)
        if (stateOf(*info) == kThreadIdle) ++idle;
    return idle;
}

void CThreadPool::ThreadRun(CThreadReqInfo* info) {
    for (;;) {
        while (sem_wait(&info->semaphore) != 0 && errno == EINTR) {
        }
        {
            std::lock_guard<std::mutex> lock(info->stateMutex);
            // Checked before the request, so a job handed over but not yet begun is not run at
            // shutdown. The break frees this lock before the one after the loop is taken.
            if (info->quit) break;
            info->state = kThreadBusy;
        }
        ThreadOutcome outcome = kOutcomeFailed;
        {
            // Held for the whole run; update avoids blocking on it by checking for the idle state
            // first.
            std::lock_guard<std::mutex> lock(info->requestMutex);
            CThreadRequest* request = info->request;
            if (request) {
                try {
                    request->OnProcess();
                    request->OnFinish();
                    outcome = request->GetReqResult() == CThreadRequest::kResultSucceeded ? kOutcomeSucceeded
                                                                                          : kOutcomeFailed;
                } catch (...) {
                    outcome = kOutcomeThrew;
                }
            }
        }
        // Outcome and idle state change under one lock, after the request lock is freed, so
        // whoever sees idle also sees the outcome.
        std::lock_guard<std::mutex> lock(info->stateMutex);
        info->outcome = outcome;
        info->state = kThreadIdle;
    }
    std::lock_guard<std::mutex> lock(info->stateMutex);
    info->state = kThreadEnded;
}

void CThreadPool::deliver(CThreadReqInfo& info) {
    CThreadRequest* request;
    ThreadOutcome outcome;
    {
        std::lock_guard<std::mutex> lock(info.requestMutex);
        request = info.request;
        info.request = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(info.stateMutex);
        outcome = info.outcome;
    }
    if (outcome == kOutcomeThrew)
        eng::log("CThreadPool: request %d threw on %s", request->GetRequestID(), info.name.c_str());
    // A result of 0 goes to the failure callback, as does any value but 1 and any throw.
    ThreadRequestCallback callback = (outcome != kOutcomeThrew && request->GetReqResult() ==
                                      CThreadRequest::kResultSucceeded)
                                         ? request->GetSuccessCallback()
                                         : request->GetFailureCallback();
    if (callback) callback(request);
    // Drops the reference update took; a callback that keeps the request must retain it.
    request->release();
}

void CThreadPool::update(float) {
    bool busy = false;
    // Indexes, not iterators: a callback may add requests or threads.
    for (std::size_t i = 0; i < m_threads.size(); ++i) {
        CThreadReqInfo& info = *m_threads[i];
        ThreadState state = stateOf(info);
        if (state == kThreadIdle) {
            bool holdsRequest;
            {
                std::lock_guard<std::mutex> lock(info.requestMutex);
                holdsRequest = info.request != nullptr;
            }
            if (holdsRequest) deliver(info);
            if (!m_pending.empty()) {
                CThreadRequest* next = m_pending[0];
                // Retained before the erase drops the queue's reference; deliver or ReleaseThread
                // gives this one back.
                next->retain();
                m_pending.erase(0);
                {
                    std::lock_guard<std::mutex> lock(info.requestMutex);
                    info.request = next;
                }
                {
                    std::lock_guard<std::mutex> lock(info.stateMutex);
                    // Set here and not left to the worker: if the next update still saw idle with
                    // a request, it would deliver a job that has not run.
                    info.state = kThreadBusy;
                    info.outcome = kOutcomeNone;
                }
                sem_post(&info.semaphore);
                busy = true;
            }
        } else if (state == kThreadBusy) {
            busy = true;
        }
    }
    // Covers requests left over when the workers are all taken, and those a callback queued after
    // the idle workers were passed.
    if (!m_pending.empty()) busy = true;
    m_bBusy = busy;
    if (!busy) setPaused(true);
}

void CThreadPool::setPaused(bool paused) {
    if (paused == m_bPaused || !m_pScheduler) return;
    m_bPaused = paused;
    if (paused)
        m_pScheduler->pauseTarget(this);
    else
        m_pScheduler->resumeTarget(this);
}

void CThreadPool::ReleaseThread() {
    // Signals all workers before joining any, so their running jobs wind down together.
    for (auto& info : m_threads) {
        {
            std::lock_guard<std::mutex> lock(info->stateMutex);
            info->quit = true;
        }
        // The request pointer only changes on this thread, so reading it here is safe.
        if (info->request) info->request->Cancel();
        sem_post(&info->semaphore);
    }
    for (auto& info : m_threads) {
        pthread_join(info->thread, nullptr);
        // Finished requests not yet delivered end here too, without a callback.
        if (info->request) {
            info->request->release();
            info->request = nullptr;
        }
    }
    m_threads.clear();
}
