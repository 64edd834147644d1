// The HTTP seam. perform() runs on the client's worker thread (or inline, on the render
// thread, when the client is told so) and reports through `done` exactly once, possibly
// later. A call is plain data: the transport never touches engine objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct HttpCall {
    bool post = false;
    std::string url;
    std::string body;
    std::vector<std::string> headers;
};

struct HttpResult {
    bool finished = false;  // the exchange completed (whatever the status)
    long status = 0;
    std::string body;
    std::string error;  // why it did not finish, or empty
};

class HttpTransport {
public:
    using Done = std::function<void(HttpResult)>;
    virtual ~HttpTransport() = default;
    virtual void perform(const HttpCall& call, Done done) = 0;
};

// Fails every request; the default when no transport is installed.
class NullHttpTransport : public HttpTransport {
public:
    void perform(const HttpCall& call, Done done) override {
        (void)call;
        done(HttpResult{false, 0, {}, "no HTTP transport"});
    }
};

}  // namespace eng
