/*
 * Runs one blocking HTTP exchange on a fresh libcurl handle. Get and Post store the method and URL
 * and run it on the caller's thread; OnProcess runs it with whatever the setters stored before.
 * During the transfer libcurl calls back into the same object: OnFlush passes the answer's bytes
 * to Receive, and progressCallback polls for cancellation. The class takes no lock of its own, so
 * the settings must be in place before the transfer starts and the results read after it ends.
 */
#include "res/CurlRequest.h"

#include "engine/backend/curl/CurlLibrary.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

// A long because easy_setopt takes its value as a variadic argument and reads numeric options as
// long.
constexpr long kMaxRedirects = 5;

// Aborts the transfer once the request has been cancelled.
int progressCallback(void* request, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CCurlRequest*>(request)->IsCancelled() ? 1 : 0;
}

}  // namespace

CCurlRequest* CCurlRequest::Create() {
    // libcurl is loaded and set up here, on the thread that makes requests, before any
    // worker performs one.
    eng::curlLibrary();
    auto* request = new CCurlRequest();
    request->autorelease();
    return request;
}

void CCurlRequest::SetTimeOut(int connectSeconds, int totalSeconds) {
    m_nConnectTimeout = connectSeconds;
    m_nTotalTimeout = totalSeconds;
}

void CCurlRequest::Get(const std::string& url) {
    m_nMethod = kMethodGet;
    m_strUrl = url;
    Perform();
}

void CCurlRequest::Post(const std::string& url) {
    m_nMethod = kMethodPost;
    m_strUrl = url;
    Perform();
}

void CCurlRequest::OnProcess() { Perform(); }

std::size_t CCurlRequest::OnFlush(char* data, std::size_t size, std::size_t count, void* request) {
    std::size_t bytes = size * count;
    // A count other than the one offered makes libcurl stop with its write error, 23, which
    // Perform then stores as the result.
    return static_cast<CCurlRequest*>(request)->Receive(data, bytes) ? bytes : 0;
}

bool CCurlRequest::Receive(const char* data, std::size_t size) {
    // Compares with the room left instead of adding sizes, so nothing can overflow. With a bound
    // of 100 and 80 bytes held, the room is 20: a chunk of 30 is refused, one of 20 still fits.
    // The min keeps the unsigned subtraction from going below zero.
    if (m_nMaxReceiveSize != 0 && size > m_nMaxReceiveSize - std::min(m_nMaxReceiveSize, m_recvBuffer.size()))
        return false;
    m_recvBuffer.insert(m_recvBuffer.end(), data, data + size);
    return true;
}

namespace {

bool isHttps(const std::string& url) {
    static const char kScheme[] = "https://";
    return url.size() >= sizeof kScheme - 1 && strncasecmp(url.c_str(), kScheme, sizeof kScheme - 1) == 0;
}

}  // namespace

// Clears the last attempt's outcome first, so one object can run several times; headers, body and
// limits stay as set. Bytes obtained earlier through GetRecvBuffer are no longer valid after this.
void CCurlRequest::Perform() {
    m_nResultCode = kResultNotAttempted;
    m_nHttpStatus = 0;
    m_errorBuffer[0] = '\0';
    m_recvBuffer.clear();

    std::string loadError;
    const eng::CurlLibrary* lib = eng::curlLibrary(&loadError);
    if (!lib) {
        m_nResultCode = CURLE_FAILED_INIT;
        std::strncpy(m_errorBuffer, loadError.c_str(), sizeof m_errorBuffer - 1);
        // strncpy writes no terminator when the text fills the space, so the last byte is set by
        // hand.
        m_errorBuffer[sizeof m_errorBuffer - 1] = '\0';
        return;
    }
    CURL* handle = lib->easy_init();
    if (!handle) {
        m_nResultCode = CURLE_FAILED_INIT;
        return;
    }
    curl_slist* headerList = nullptr;
    for (const std::string& line : m_headers) {
        // A failed append returns null and leaves the old list as it was. The separate variable
        // keeps that list reachable for slist_free_all.
        curl_slist* grown = lib->slist_append(headerList, line.c_str());
        if (!grown) break;
        headerList = grown;
    }

    // Each option in turn; the first one that fails gives the result and ends the attempt.
    CURLcode code = lib->easy_setopt(handle, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Worker threads must not get libcurl's time-out signals.
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(m_nTotalTimeout));
    if (code == CURLE_OK)
        code = lib->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_nConnectTimeout));
    if (code == CURLE_OK && headerList) code = lib->easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_URL, m_strUrl.c_str());
    // http and https only; an answer asked for over https never arrives in clear.
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    if (code == CURLE_OK)
        code = lib->easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(m_strUrl) ? "https" : "http,https");
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The peer and its host name are always checked; only the trusted certificates may change.
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (code == CURLE_OK && !m_strCaFile.empty()) code = lib->easy_setopt(handle, CURLOPT_CAINFO, m_strCaFile.c_str());
    // Catches a size the server announces up front; Receive enforces the same bound on bytes that
    // arrive unannounced.
    if (code == CURLE_OK && m_nMaxReceiveSize != 0)
        code = lib->easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_nMaxReceiveSize));
    // Redirects are followed for GET alone. A POST answered with 302 ends there and gives
    // kResultHttpStatus, with 302 as the status.
    if (code == CURLE_OK && m_nMethod == kMethodGet) code = lib->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CCurlRequest::OnFlush);
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_WRITEDATA, this);
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &progressCallback);
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    // libcurl leaves progress reports off by default, and progressCallback would then not be
    // called.
    if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    if (code == CURLE_OK && m_nMethod == kMethodPost) {
        code = lib->easy_setopt(handle, CURLOPT_POST, 1L);
        if (code == CURLE_OK)
            code = lib->easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_postBody.size()));
        // An empty body still needs a non-null pointer, or libcurl reads from standard input.
        static const char kEmpty[] = "";
        const void* body = m_postBody.empty() ? static_cast<const void*>(kEmpty) : m_postBody.data();
        // libcurl keeps this pointer without copying the bytes, so m_postBody must not change
        // until easy_perform returns.
        if (code == CURLE_OK) code = lib->easy_setopt(handle, CURLOPT_POSTFIELDS, body);
    }
    if (code == CURLE_OK) code = lib->easy_perform(handle);

    if (code == CURLE_OK) {
        long status = 0;
        if (lib->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) m_nHttpStatus = status;
        // Other 2xx answers count as failures too: a 204 gives 22. The received bytes stay
        // readable either way.
        m_nResultCode = (m_nHttpStatus == 200) ? kResultOk : kResultHttpStatus;
    } else {
        m_nResultCode = code;
    }
    // The handle refers to the list during the transfer, so it is freed only after easy_perform.
    lib->slist_free_all(headerList);
    lib->easy_cleanup(handle);
}
