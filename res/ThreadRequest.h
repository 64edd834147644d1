// Base of the requests that the request thread pool runs off the main thread: an id from a
// process-wide counter, the success and failure callbacks the pool calls on the main thread,
// and the work itself (OnProcess, then OnFinish, both on a worker thread).
#pragma once

#include "engine/base/Object.h"

#include <atomic>

class CThreadRequest;

// Called on the main thread, in the pool's per-frame update, once the request has run.
using ThreadRequestCallback = void (*)(CThreadRequest* request);

class CThreadRequest : public eng::Object {
public:
    // GetReqResult values.
    static constexpr int kResultNone = 0;
    static constexpr int kResultSucceeded = 1;
    static constexpr int kResultFailed = 2;

    CThreadRequest();

    int GetRequestID() const { return m_nRequestID; }

    void SetSuccessCallback(ThreadRequestCallback callback) { m_pfnSuccess = callback; }
    void SetFailureCallback(ThreadRequestCallback callback) { m_pfnFailure = callback; }
    ThreadRequestCallback GetSuccessCallback() const { return m_pfnSuccess; }
    ThreadRequestCallback GetFailureCallback() const { return m_pfnFailure; }

    // The work, on a worker thread. Neither may touch reference counts or other objects of
    // the main thread.
    virtual void OnProcess() {}
    // Runs on the worker thread right after OnProcess.
    virtual void OnFinish() {}
    // 1 succeeded, 2 failed; 0 for a request that does not say.
    virtual int GetReqResult() { return kResultNone; }

    // Asks a running request to give up as soon as it can (the pool's shut-down); safe from
    // any thread.
    void Cancel() { m_bCancelled.store(true); }
    bool IsCancelled() const { return m_bCancelled.load(); }

private:
    int m_nRequestID;
    ThreadRequestCallback m_pfnSuccess = nullptr;
    ThreadRequestCallback m_pfnFailure = nullptr;
    std::atomic<bool> m_bCancelled{false};
};
