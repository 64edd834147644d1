/*
 * Runs one HTTP request synchronously: perform blocks the calling thread until libcurl finishes,
 * then hands the result to `done`. Each path through it calls `done` once, on that same thread.
 */
#include "engine/backend/curl/CurlTransport.h"

#include "engine/backend/curl/CurlLibrary.h"

namespace eng {
namespace {

// libcurl may call this many times per response, each with the next piece. Returning any other
// count than it passed would abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

CurlTransport::CurlTransport() = default;

CurlTransport::~CurlTransport() = default;

void CurlTransport::perform(const HttpCall& call, Done done) {
    HttpResult result;
    const CurlLibrary* lib = curlLibrary(&result.error);
    if (!lib) {
        done(std::move(result));
        return;
    }
    CURL* curl = lib->easy_init();
    if (!curl) {
        result.error = "curl_easy_init failed";
        done(std::move(result));
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : call.headers) headers = lib->slist_append(headers, h.c_str());
    lib->easy_setopt(curl, CURLOPT_URL, call.url.c_str());
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout_);
    lib->easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeout_);
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // The buffer must outlive the transfer, as libcurl writes into it during easy_perform.
    lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    if (headers) lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (call.post) {
        lib->easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy this body, so `call` must stay unchanged until easy_perform
        // returns. The explicit size lets it contain zero bytes.
        lib->easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.data());
        lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
    }
    CURLcode code = lib->easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // `finished` means a response arrived, not that it succeeded: a 404 also lands here, with
        // status 404.
        result.finished = true;
        result.status = status;
    } else {
        result.error = errorText[0] ? errorText : lib->easy_strerror(code);
    }
    // The handle refers to the header list during the transfer, so the list is freed only
    // afterwards.
    if (headers) lib->slist_free_all(headers);
    lib->easy_cleanup(curl);
    done(std::move(result));
}

}  // namespace eng
