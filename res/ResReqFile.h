// CResReqFile: an HTTP GET whose answer is saved to a file on the worker thread. The file
// is written under a temporary name and renamed into place, so it is either the old file
// or the whole new one; with an expected digest, bytes that do not match it are not saved
// and fail the request, as does a file that cannot be written.
#pragma once

#include "res/CurlRequest.h"

#include <string>

class CResReqFile : public CCurlRequest {
public:
    // How saving the answer went.
    enum SaveResult { kSaveNone = 0, kSaved = 1, kSaveDigestMismatch = 2, kSaveWriteFailed = 3 };

    // An autoreleased GET request without a URL or save path.
    static CResReqFile* create();

    void SetFileSavePath(const std::string& path) { m_strSavePath = path; }
    const std::string& GetFileSavePath() const { return m_strSavePath; }
    // The MD5 the answer must have, as 32 upper-case hexadecimal digits; empty: any bytes.
    void SetExpectedDigest(const std::string& digest) { m_strExpectedDigest = digest; }

    void OnProcess() override;
    // Saves a successful answer (an empty one as an empty file).
    void OnFinish() override;
    // Succeeded only when the answer came and was saved.
    int GetReqResult() override;

    SaveResult GetSaveResult() const { return m_nSaveResult; }
    // Why saving failed; empty otherwise.
    const std::string& GetSaveError() const { return m_strSaveError; }

private:
    CResReqFile() = default;

    std::string m_strSavePath;
    std::string m_strExpectedDigest;
    SaveResult m_nSaveResult = kSaveNone;
    std::string m_strSaveError;
};
