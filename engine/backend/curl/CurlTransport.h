// The libcurl HTTP transport (library engine_curl): one easy handle per request, connect
// time-out 30 s, total 60 s, redirects followed; a POST body goes out with its length.
#pragma once

#include "engine/net/HttpTransport.h"

namespace eng {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    void perform(const HttpCall& call, Done done) override;

    void setTimeouts(long connectSeconds, long totalSeconds) {
        connectTimeout_ = connectSeconds;
        totalTimeout_ = totalSeconds;
    }

private:
    long connectTimeout_ = 30;
    long totalTimeout_ = 60;
};

}  // namespace eng
