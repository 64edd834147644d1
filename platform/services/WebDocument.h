// What the web services share: parsing an answer body with the engine's SAX parser, the
// decimal values of element texts, and sending a GET or POST whose completion runs on a
// service object (which the request keeps alive until then).
#pragma once

#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/res/SaxParser.h"

namespace cc::web {

enum class ParseResult {
    NoParser,   // the parser could not be set up: the answer is dropped
    Malformed,  // the callbacks up to the error have run
    Parsed,
};

// Parses the whole body as a UTF-8 document with `delegate` receiving the callbacks.
ParseResult parseDocument(const std::string& body, eng::SaxDelegate* delegate);

// The decimal value of a text as atoi/atol read it: leading blanks, a sign, the digits
// that follow (0 when there are none); values beyond the type's range are clamped.
int intValue(std::string_view text);
long longValue(std::string_view text);

// Sends a request whose completion calls target->selector; the request retains the target.
template <class T>
void send(const std::string& url, eng::HttpRequest::Method method, const std::string& body, const char* tag,
          T* target, void (T::*selector)(eng::HttpClient*, eng::HttpResponse*)) {
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(url);
    request->setMethod(method);
    if (method == eng::HttpRequest::Method::Post) request->setBody(body);
    if (tag) request->setTag(tag);
    request->setResponseCallback(target, selector);
    eng::HttpClient::shared()->send(request);  // the request is autoreleased; send retains it
}

}  // namespace cc::web
