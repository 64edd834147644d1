/*
 * Ties a request to its response: one count taken at construction, given back at destruction, so
 * request() stays usable meanwhile.
 */
#include "engine/net/HttpResponse.h"

#include "engine/net/HttpRequest.h"

namespace eng {

HttpResponse::HttpResponse(HttpRequest* request, bool finished, long status, std::string body, std::string error)
    : request_(request), finished_(finished), status_(status), body_(std::move(body)), error_(std::move(error)) {
    safeRetain(request_);
}

HttpResponse::~HttpResponse() { safeRelease(request_); }

}  // namespace eng
