// The answer to an HttpRequest: always delivered, finished or not. succeed() = the transport
// finished and the status is 200; the body comes whatever the status (maybe empty).
#pragma once

#include "engine/base/Object.h"

#include <string>

namespace eng {

class HttpRequest;

class HttpResponse : public Object {
public:
    // Holds one count on the request.
    HttpResponse(HttpRequest* request, bool finished, long status, std::string body, std::string error);
    ~HttpResponse() override;

    HttpRequest* request() const { return request_; }
    bool succeed() const { return finished_ && status_ == 200; }
    bool finished() const { return finished_; }
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    const std::string& errorText() const { return error_; }

private:
    HttpRequest* request_;
    bool finished_;
    long status_;
    std::string body_;
    std::string error_;
};

}  // namespace eng
