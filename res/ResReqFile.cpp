/*
 * Checks a fetched answer against its digest and saves it, and counts the request as succeeded
 * only when the saving worked too. OnProcess resets the outcome before the transfer, OnFinish sets
 * it and GetReqResult reads it.
 */
#include "res/ResReqFile.h"

#include "common/Md5.h"
#include "res/codec/FileBytes.h"

namespace {
constexpr unsigned kSavedFileMode = 0644;
}

CResReqFile* CResReqFile::create() {
    auto* request = new CResReqFile();
    request->autorelease();
    return request;
}

void CResReqFile::OnProcess() {
    // A request run a second time must not report the first run's outcome.
    m_nSaveResult = kSaveNone;
    m_strSaveError.clear();
    CCurlRequest::OnProcess();
}

void CResReqFile::OnFinish() {
    if (!IsRequestSucceed()) return;
    if (!m_strExpectedDigest.empty() &&
        cc::md5Text(GetRecvBuffer(), GetRecvBufferSize()) != m_strExpectedDigest) {
        m_nSaveResult = kSaveDigestMismatch;
        m_strSaveError = "the bytes do not match the manifest's digest";
        return;
    }
    std::string error;
    if (cc::writeFileReplacing(m_strSavePath, GetRecvBuffer(), GetRecvBufferSize(), kSavedFileMode, &error)) {
        m_nSaveResult = kSaved;
    } else {
        m_nSaveResult = kSaveWriteFailed;
        m_strSaveError = error;
    }
}

int CResReqFile::GetReqResult() {
    return IsRequestSucceed() && m_nSaveResult == kSaved ? kResultSucceeded : kResultFailed;
}
