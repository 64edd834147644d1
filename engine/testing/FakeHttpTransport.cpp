/*
 * Logs each request and answers it from a table of URLs, at once or when released. Held requests
 * keep only URL and callback, so an answer registered or changed before the release still counts.
 */
#include "engine/testing/FakeHttpTransport.h"

namespace eng::testing {

HttpResult FakeHttpTransport::answerFor(const std::string& url) const {
    auto it = answers_.find(url);
    if (it == answers_.end()) return HttpResult{false, 0, {}, "no answer for " + url};
    const Answer& a = it->second;
    if (!a.ok) return HttpResult{false, 0, {}, "transport failure"};
    return HttpResult{true, a.status, a.body, {}};
}

void FakeHttpTransport::perform(const HttpCall& call, Done done) {
    requests.push_back(Logged{call.post ? "POST" : "GET", call.url, call.body});
    if (holding_) {
        held_.emplace_back(call.url, std::move(done));
        return;
    }
    done(answerFor(call.url));
}

bool FakeHttpTransport::releaseNext() {
    if (held_.empty()) return false;
    auto [url, done] = std::move(held_.front());
    // Removed before the callback runs, so a callback that releases or sends again finds the queue
    // consistent.
    held_.pop_front();
    done(answerFor(url));
    return true;
}

void FakeHttpTransport::releaseAll() {
    // Cleared first, so requests made by the callbacks are answered directly and do not extend the
    // loop.
    holding_ = false;
    while (releaseNext()) {
    }
}

}  // namespace eng::testing
