/*
 * Numbers requests from an atomic counter that starts at 1.
 */
#include "res/ThreadRequest.h"

namespace {
std::atomic<int> g_nextRequestID{1};
}

CThreadRequest::CThreadRequest() : m_nRequestID(g_nextRequestID.fetch_add(1)) {}
