/*
 * Fetches the server's /last page and returns the received text.
 */
#include "AccountServer.h"

#include "res/CurlRequest.h"

std::string AccountServer::lastPath() const {
    CCurlRequest* request = CCurlRequest::Create();
    request->Get(url("/last"));
    return request->GetRecvText();
}
