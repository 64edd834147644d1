/*
 * Builds autoreleased requests and swaps callback targets by reference counting.
 */
#include "engine/net/HttpRequest.h"

namespace eng {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

HttpRequest::~HttpRequest() { safeRelease(target_); }

void HttpRequest::setCallback(Object* target, Callback fn) {
    // Retain comes first because target may already be target_, holding its last count.
    safeRetain(target);
    safeRelease(target_);
    target_ = target;
    callback_ = std::move(fn);
}

}  // namespace eng
