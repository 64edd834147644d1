/*
 * Runs an HTTP call from start to finish on the calling thread. perform sets up a fresh easy
 * handle, libcurl appends the response to the result's body, and done receives the result before
 * perform returns. A completed transfer sets finished and the status, even for a status such as
 * 404; a failed one sets the error text instead.
 */
#include "engine/backend/curl/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace eng {
namespace {

std::once_flag g_globalInit;

// libcurl treats a return value other than the number of bytes offered as a write error and aborts
// the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

CurlTransport::CurlTransport() {
    std::call_once(g_globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransport::~CurlTransport() = default;

void CurlTransport::perform(const HttpCall& call, Done done) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "curl_easy_init failed";
        done(std::move(result));
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : call.headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout_);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeout_);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (call.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so call.body must stay unchanged until the transfer
        // ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
    }
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.finished = true;
        result.status = status;
    } else {
        // The error buffer can stay empty on failure; the code's general text then stands in.
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    done(std::move(result));
}

}  // namespace eng
