// An HTTP request for the engine's client: URL, GET or POST, body bytes, extra headers, a tag
// and the completion callback. A callback bound to a target retains the target until the
// request is destroyed, so the object waiting for the answer outlives it.
#pragma once

#include "engine/base/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class HttpClient;
class HttpResponse;

class HttpRequest : public Object {
public:
    enum class Method { Get, Post };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();
    ~HttpRequest() override;

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& url() const { return url_; }
    void setMethod(Method method) { method_ = method; }
    Method method() const { return method_; }
    // Sent as is, with its length (no terminator).
    void setBody(const char* data, std::size_t length) { body_.assign(data, length); }
    void setBody(const std::string& body) { body_ = body; }
    const std::string& body() const { return body_; }
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& headers() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& tag() const { return tag_; }

    // The member function runs on the target when the answer has come; the target is
    // retained until this request is destroyed.
    template <class T>
    void setResponseCallback(T* target, void (T::*selector)(HttpClient*, HttpResponse*)) {
        setCallback(target, [target, selector](HttpClient* c, HttpResponse* r) { (target->*selector)(c, r); });
    }
    // A callback without a target to keep alive.
    void setResponseCallback(Callback fn) { setCallback(nullptr, std::move(fn)); }
    const Callback& callback() const { return callback_; }
    Object* callbackTarget() const { return target_; }

private:
    HttpRequest() = default;
    void setCallback(Object* target, Callback fn);

    std::string url_;
    Method method_ = Method::Get;
    std::string body_;
    std::vector<std::string> headers_;
    std::string tag_;
    Callback callback_;
    Object* target_ = nullptr;
};

}  // namespace eng
