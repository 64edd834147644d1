// An HTTP transport for tests: answers by URL (on(url, {ok, status, body})), a failure for
// any URL it does not know, and a log of every request (method, URL, body). Answers come at
// once, or, after hold(), one at a time with releaseNext(); the client still delivers them
// through its selector.
#pragma once

#include "engine/net/HttpTransport.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace eng::testing {

class FakeHttpTransport : public HttpTransport {
public:
    struct Answer {
        bool ok = true;  // false: the transport fails (no status)
        long status = 200;
        std::string body;
    };
    struct Logged {
        std::string method;  // "GET" or "POST"
        std::string url;
        std::string body;
    };

    void on(const std::string& url, Answer answer) { answers_[url] = std::move(answer); }
    void hold() { holding_ = true; }
    // Answers the oldest held request; false when none waits.
    bool releaseNext();
    // Answers every held request and stops holding.
    void releaseAll();
    std::size_t heldCount() const { return held_.size(); }

    void perform(const HttpCall& call, Done done) override;

    std::vector<Logged> requests;

private:
    HttpResult answerFor(const std::string& url) const;

    std::map<std::string, Answer> answers_;
    bool holding_ = false;
    std::deque<std::pair<std::string, Done>> held_;
};

}  // namespace eng::testing
