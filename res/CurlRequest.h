// One HTTP GET or POST through libcurl, run by the request thread pool: the answer's bytes
// are collected in memory, and the outcome is a result code (89 before any attempt, 0
// success, 22 for an HTTP status other than 200, otherwise libcurl's error code). Only
// http and https are spoken; https always checks the peer's certificate and host name, and
// a redirect from https goes only to https.
#pragma once

#include "res/ThreadRequest.h"

#include <cstddef>
#include <string>
#include <vector>

class CCurlRequest : public CThreadRequest {
public:
    enum Method { kMethodGet = 0, kMethodPost = 1 };

    static constexpr int kResultNotAttempted = 89;
    static constexpr int kResultOk = 0;
    static constexpr int kResultHttpStatus = 22;
    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultTotalTimeout = 60;
    static constexpr std::size_t kErrorBufferSize = 256;

    // An autoreleased GET request without a URL.
    static CCurlRequest* Create();

    void SetUrl(const std::string& url) { m_strUrl = url; }
    const std::string& GetUrl() const { return m_strUrl; }
    void SetMethod(Method method) { m_nMethod = method; }
    Method GetMethod() const { return m_nMethod; }
    // One header line, e.g. "Content-Type: application/json".
    void AddHeader(const std::string& line) { m_headers.push_back(line); }
    // Copies the text's bytes as the POST body (sent with its length, no terminator).
    void SetPostFields(const std::string& body) { m_postBody.assign(body.begin(), body.end()); }
    // Connect and total time-outs in seconds.
    void SetTimeOut(int connectSeconds, int totalSeconds);
    int GetConnectTimeOut() const { return m_nConnectTimeout; }
    int GetTotalTimeOut() const { return m_nTotalTimeout; }
    // The certificates that may vouch for an https peer (a PEM file); empty: the system's.
    void SetCaFile(const std::string& path) { m_strCaFile = path; }
    // The most bytes an answer may have; a longer one fails the request (libcurl's code 63
    // when the server announces its size, 23 once the bytes pass it). 0: no bound.
    void SetMaxReceiveSize(std::size_t bytes) { m_nMaxReceiveSize = bytes; }

    // Perform the request now, on the calling thread.
    void Get(const std::string& url);
    void Post(const std::string& url);

    void OnProcess() override;
    int GetReqResult() override { return IsRequestSucceed() ? kResultSucceeded : kResultFailed; }

    // libcurl's write callback: hands the bytes to Receive and returns their count, or 0
    // (which ends the transfer) when they would pass the receive bound.
    static std::size_t OnFlush(char* data, std::size_t size, std::size_t count, void* request);
    // False, keeping nothing, when the bytes would pass the receive bound.
    bool Receive(const char* data, std::size_t size);

    const unsigned char* GetRecvBuffer() const { return m_recvBuffer.data(); }
    std::size_t GetRecvBufferSize() const { return m_recvBuffer.size(); }
    std::string GetRecvText() const { return std::string(m_recvBuffer.begin(), m_recvBuffer.end()); }

    bool IsRequestSucceed() const { return m_nResultCode == kResultOk; }
    int GetResultCode() const { return m_nResultCode; }
    long GetHttpStatus() const { return m_nHttpStatus; }
    // libcurl's description of the last failure; empty after a success or a status failure.
    const char* GetErrorText() const { return m_errorBuffer; }

private:
    void Perform();

    std::string m_strUrl;
    Method m_nMethod = kMethodGet;
    std::vector<std::string> m_headers;
    std::vector<unsigned char> m_postBody;
    std::vector<unsigned char> m_recvBuffer;
    int m_nResultCode = kResultNotAttempted;
    long m_nHttpStatus = 0;
    char m_errorBuffer[kErrorBufferSize] = {};
    int m_nConnectTimeout = kDefaultConnectTimeout;
    int m_nTotalTimeout = kDefaultTotalTimeout;
    std::string m_strCaFile;
    std::size_t m_nMaxReceiveSize = 0;
};
