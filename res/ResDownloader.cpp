// The resource downloader's state machine, its steps and the completion of each request.
#include "res/ResDownloader.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/res/FileUtils.h"
#include "res/CurlRequest.h"
#include "res/DownloadedFiles.h"
#include "res/ResPathManager.h"
#include "res/ResReqFile.h"
#include "res/TextureSetManager.h"
#include "res/ThreadPool.h"
#include "res/codec/FileBytes.h"

namespace {

CResDownloader* g_downloader = nullptr;

constexpr unsigned kWrittenFileMode = 0644;
constexpr int kMaxVersionDigits = 9;
constexpr const char* kPlistMark = ".plist";
// writeFileReplacing's temporary names: the target's name, this, six characters.
constexpr const char* kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporaryTailLength = 6;

bool isHttps(const std::string& url) { return strncasecmp(url.c_str(), "https://", 8) == 0; }

// A URL path segment: unreserved characters stay, every other byte is %XX; "/" stays in a
// directory.
std::string percentEncoded(const std::string& text, bool keepSlash) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || (keepSlash && c == '/')) {
            out += c;
        } else {
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0F];
        }
    }
    return out;
}

// The server directory of a manifest row as a URL part: empty, or a relative path ending
// with "/" that cannot climb out of the base address. False for any other text.
bool serverDirectory(const char* text, std::string* directory) {
    std::string dir = text ? text : "";
    if (!dir.empty() && (dir[0] == '/' || dir.find("..") != std::string::npos || dir.find('\\') != std::string::npos))
        return false;
    for (char c : dir) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    if (!dir.empty() && dir.back() != '/') dir += '/';
    *directory = percentEncoded(dir, true);
    return true;
}

std::string readSmallFile(const std::string& path, std::size_t maxSize) {
    std::vector<unsigned char> bytes;
    std::string ignored;
    if (!cc::readFileBytes(path, &bytes, maxSize, &ignored)) return "";
    return std::string(bytes.begin(), bytes.end());
}

std::string bytesOf(const CCurlRequest* request) {
    return std::string(reinterpret_cast<const char*>(request->GetRecvBuffer()), request->GetRecvBufferSize());
}

// Why an attempt failed, for the log (never the address, which may carry credentials).
std::string failureOf(CCurlRequest* request) {
    if (auto* file = dynamic_cast<CResReqFile*>(request); file && request->IsRequestSucceed())
        return file->GetSaveError();
    if (request->GetResultCode() == CCurlRequest::kResultHttpStatus)
        return "HTTP status " + std::to_string(request->GetHttpStatus());
    std::string text = "error " + std::to_string(request->GetResultCode());
    if (*request->GetErrorText()) text += std::string(": ") + request->GetErrorText();
    return text;
}

}  // namespace

CResDownloader* CResDownloader::shared() {
    if (!g_downloader) g_downloader = new CResDownloader();
    return g_downloader;
}

void CResDownloader::purge() {
    if (!g_downloader) return;
    CResDownloader* downloader = g_downloader;
    g_downloader = nullptr;
    downloader->Stop();
    downloader->release();
}

CResDownloader::CResDownloader()
    : m_nConnectTimeout(CCurlRequest::kDefaultConnectTimeout), m_nTotalTimeout(CCurlRequest::kDefaultTotalTimeout) {}

CResDownloader::~CResDownloader() { DropRequests(); }

bool CResDownloader::ParseVersionText(const std::string& text, int* version) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (line.size() > kMaxVersionDigits) return false;
    for (char c : line)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    *version = std::stoi(line);
    return true;
}

// ---------------------------------------------------------------------------
// Start-up, start and stop

void CResDownloader::Init(const char* baseAddress) {
    m_bInited = true;
    m_strBaseAddress = baseAddress ? baseAddress : "";
    m_strDownloadPath = cc::ResDownloadDirectory();
    int patch = 0;
    if (!ParseVersionText(readSmallFile(m_strDownloadPath + kVersionFile, kMaxVersionSize), &patch)) patch = 0;
    m_nPatchVersion = patch;
    // The package's own version, never a downloaded "version.txt" the registry may map.
    std::vector<unsigned char> packaged;
    int package = 0;
    if (!cc::ReadPackagedResource(kVersionFile, packaged) ||
        !ParseVersionText(std::string(packaged.begin(), packaged.end()), &package))
        package = 0;
    m_nPackageVersion = package;
    if (m_nPatchVersion != 0 && m_nPatchVersion < m_nPackageVersion) RemoveOutdatedPatch();
    RemoveStaleTemporaries();
    if (access((m_strDownloadPath + kPendingListFile).c_str(), F_OK) == 0)
        eng::log("resource downloader: an earlier download did not complete; version %d is kept until one does",
                 m_nPatchVersion);
}

void CResDownloader::SetRequestTimeOut(int connectSeconds, int totalSeconds) {
    m_nConnectTimeout = connectSeconds;
    m_nTotalTimeout = totalSeconds;
}

// The files an older patch downloaded are the rows of its manifest; they go with it, and
// so does the trust in its scripts.
void CResDownloader::RemoveOutdatedPatch() {
    eng::log("resource downloader: patch version %d is older than the packaged version %d; removing it",
             m_nPatchVersion, m_nPackageVersion);
    LoadTable manifest;
    if (manifest.ReadFileFromBuffer(readSmallFile(m_strDownloadPath + kManifestFile, kMaxManifestSize))) {
        for (int line = 0; line < manifest.GetRowCount(); ++line) {
            const char* name = manifest.GetFieldDataByLine(line)->GetString(kResConfigNameColumn);
            if (name && !cc::OwnedResFileNameReason(name)) unlink((m_strDownloadPath + name).c_str());
        }
    }
    for (const char* file : {kManifestFile, kVersionFile, kPendingListFile}) unlink((m_strDownloadPath + file).c_str());
    cc::SetDownloadedScriptsAllowed(false);
    m_nPatchVersion = 0;
}

// A download killed while writing leaves its temporary file; nothing else writes there yet.
void CResDownloader::RemoveStaleTemporaries() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_strDownloadPath, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t infix = name.rfind(kTemporaryInfix);
        if (infix == std::string::npos || infix == 0 ||
            name.size() != infix + std::strlen(kTemporaryInfix) + kTemporaryTailLength)
            continue;
        if (entry.is_regular_file(error)) unlink(entry.path().c_str());
    }
}

void CResDownloader::Start() {
    if (!m_bInited) return;
    if (m_nState == ResDownloadState_Idle || m_nState == ResDownloadState_Done) {
        if (m_strBaseAddress.empty()) {
            eng::log("resource downloader: no resource server is set; the resources stay as they are");
            m_nNextState = ResDownloadState_Done;
        } else {
            m_nNextState = ResDownloadState_Version;
        }
    } else {
        // A step that gave up starts over with its waiting requests.
        m_nFailureCount = 0;
        m_bStepFailed = false;
        for (auto& [id, info] : m_downloadInfos)
            if (info.state == ResDownloadInfo::kWaiting) StartRequest(info);
    }
    Schedule();
}

void CResDownloader::Stop() {
    DropRequests();
    m_versionAnswer.clear();
    m_manifestAnswer.clear();
    m_serverManifest.Clear();
    m_changedRows.clear();
    m_nFinishedCount = 0;
    m_nFailureCount = 0;
    m_bStepFailed = false;
    m_nState = ResDownloadState_Idle;
    m_nNextState = ResDownloadState_Idle;
    if (m_bScheduled) {
        m_pScheduler->unscheduleUpdate(this);
        m_pScheduler->release();
        m_pScheduler = nullptr;
        m_bScheduled = false;
    }
}

void CResDownloader::Schedule() {
    if (m_bScheduled) return;
    m_pScheduler = eng::Director::shared()->scheduler();
    m_pScheduler->retain();
    m_pScheduler->scheduleUpdate(this, 0, false);
    m_bScheduled = true;
}

// Requests still in the pool give up; their callbacks find no info and are ignored.
void CResDownloader::DropRequests() {
    for (std::size_t i = 0; i < m_requests.size(); ++i) m_requests[i]->Cancel();
    m_requests.clear();
    m_downloadInfos.clear();
}

// ---------------------------------------------------------------------------
// The per-frame step

void CResDownloader::update(float) { ProcessRequest(); }

void CResDownloader::ProcessRequest() {
    if (m_nNextState != m_nState) {
        m_nFinishedCount = 0;
        m_nFailureCount = 0;
        m_bStepFailed = false;
        DropRequests();
        m_nState = m_nNextState;
        switch (m_nState) {
            case ResDownloadState_Version: RequestResVersion(); break;
            case ResDownloadState_Config: RequestResConfig(); break;
            case ResDownloadState_Files: RequestResDownlaod(); break;
            default: break;
        }
    }
    const bool working = m_nState >= ResDownloadState_Version && m_nState <= ResDownloadState_Files;
    if (!working || m_nNextState != m_nState || m_bStepFailed || !IsAllReqFinished()) return;
    switch (m_nState) {
        case ResDownloadState_Version: HandleResVersion(); break;
        case ResDownloadState_Config: HandleResConfig(); break;
        case ResDownloadState_Files: HandleResDownload(); break;
        default: break;
    }
}

bool CResDownloader::IsDownloadFailed() {
    if (m_bStepFailed) return true;
    return CThreadPool::shared()->IsIdle() && m_nFinishedCount < GetDownloadResTotalNum();
}

// ---------------------------------------------------------------------------
// Requests

CCurlRequest* CResDownloader::AddStepRequest(CCurlRequest* request, const std::string& fileName, std::size_t maxSize) {
    request->SetMaxReceiveSize(maxSize);
    request->SetCaFile(m_strCaFile);
    request->SetTimeOut(m_nConnectTimeout, m_nTotalTimeout);
    request->SetSuccessCallback(&CResDownloader::ResponseCallback);
    request->SetFailureCallback(&CResDownloader::ResponseCallback);
    ResDownloadInfo info;
    info.fileName = fileName;
    info.index = static_cast<int>(m_requests.size());
    m_requests.pushBack(request);
    m_downloadInfos[request->GetRequestID()] = info;
    return request;
}

void CResDownloader::StartRequest(ResDownloadInfo& info) {
    info.state = ResDownloadInfo::kRunning;
    CThreadPool::shared()->AddRequest(m_requests[static_cast<std::size_t>(info.index)]);
}

void CResDownloader::RequestWaitingRes() {
    int starts = std::max(1, CThreadPool::shared()->GetIdleThreadCount());
    // In request order: by index, not by id.
    std::vector<ResDownloadInfo*> waiting;
    for (auto& [id, info] : m_downloadInfos)
        if (info.state == ResDownloadInfo::kWaiting) waiting.push_back(&info);
    std::sort(waiting.begin(), waiting.end(),
              [](const ResDownloadInfo* a, const ResDownloadInfo* b) { return a->index < b->index; });
    for (ResDownloadInfo* info : waiting) {
        if (starts-- <= 0) break;
        StartRequest(*info);
    }
}

void CResDownloader::ResponseCallback(CThreadRequest* request) {
    if (g_downloader) g_downloader->OnResponse(static_cast<CCurlRequest*>(request));
}

void CResDownloader::OnResponse(CCurlRequest* request) {
    auto found = m_downloadInfos.find(request->GetRequestID());
    // A request of an earlier step, or of before Stop.
    if (found == m_downloadInfos.end()) return;
    ResDownloadInfo& info = found->second;
    std::string why;
    bool succeeded = request->GetReqResult() == CThreadRequest::kResultSucceeded;
    if (!succeeded)
        why = failureOf(request);
    else
        succeeded = AcceptAnswer(request, &why);
    if (succeeded) {
        ++m_nFinishedCount;
        m_nFailureCount = 0;
        info.state = ResDownloadInfo::kDone;
        RequestWaitingRes();
        return;
    }
    info.state = ResDownloadInfo::kWaiting;
    ++m_nFailureCount;
    eng::log("resource downloader: %s failed (%s), attempt %d of %d", info.fileName.c_str(), why.c_str(),
             m_nFailureCount, kMaxConsecutiveFailures);
    if (m_nFailureCount < kMaxConsecutiveFailures) StartRequest(info);
}

// The version and the manifest must be what they say; a file was checked as it was saved.
bool CResDownloader::AcceptAnswer(CCurlRequest* request, std::string* why) {
    if (m_nState == ResDownloadState_Version) {
        int version = 0;
        if (ParseVersionText(bytesOf(request), &version)) return true;
        *why = "the answer is not a version number";
        return false;
    }
    if (m_nState == ResDownloadState_Config) {
        LoadTable manifest;
        if (!manifest.ReadFileFromBuffer(bytesOf(request))) {
            *why = "the answer is not a table";
            return false;
        }
        if (manifest.GetRowCount() > kMaxManifestRows) {
            *why = "the manifest has more than " + std::to_string(kMaxManifestRows) + " rows";
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Steps

void CResDownloader::RequestResVersion() {
    CThreadPool::shared()->AllocThread(1);
    CCurlRequest* request = CCurlRequest::Create();
    request->SetUrl(m_strBaseAddress + kVersionFile);
    StartRequest(m_downloadInfos[AddStepRequest(request, kVersionFile, kMaxVersionSize)->GetRequestID()]);
}

void CResDownloader::HandleResVersion() {
    m_versionAnswer = bytesOf(m_requests[0]);
    ParseVersionText(m_versionAnswer, &m_nServerVersion);
    const int local = std::max(m_nPackageVersion, m_nPatchVersion);
    m_nNextState = local == m_nServerVersion ? ResDownloadState_Done : ResDownloadState_Config;
}

void CResDownloader::RequestResConfig() {
    CThreadPool::shared()->AllocThread(1);
    CCurlRequest* request = CCurlRequest::Create();
    request->SetUrl(m_strBaseAddress + kManifestFile);
    StartRequest(m_downloadInfos[AddStepRequest(request, kManifestFile, kMaxManifestSize)->GetRequestID()]);
}

void CResDownloader::HandleResConfig() {
    m_manifestAnswer = bytesOf(m_requests[0]);
    m_serverManifest.ReadFileFromBuffer(m_manifestAnswer);
    m_nNextState = CheckDifferentTabRes() ? ResDownloadState_Files : ResDownloadState_Done;
}

bool CResDownloader::CheckDifferentTabRes() {
    m_changedRows.clear();
    const CCResPathManager* paths = CCResPathManager::sharedManager();
    for (int line = 0; line < m_serverManifest.GetRowCount(); ++line) {
        const LoadTable::Row* row = m_serverManifest.GetFieldDataByLine(line);
        const char* name = row->GetString(kResConfigNameColumn);
        const LoadTable::Row* local = name ? paths->GetResConfigByName(name) : nullptr;
        bool changed = local == nullptr;
        if (local) {
            const char* text = row->GetString(kResConfigTextStampColumn);
            const char* localText = local->GetString(kResConfigTextStampColumn);
            changed = row->GetInt(kResConfigNumberStampColumn) != local->GetInt(kResConfigNumberStampColumn) ||
                      std::strcmp(text ? text : "", localText ? localText : "") != 0;
        }
        if (changed) m_changedRows.push_back(line);
    }
    return !m_changedRows.empty();
}

void CResDownloader::RequestResDownlaod() {
    CThreadPool::shared()->AllocThread(kFileThreads);
    std::set<std::string> named;
    std::string pending;
    for (int line : m_changedRows) {
        const LoadTable::Row* row = m_serverManifest.GetFieldDataByLine(line);
        const char* text = row->GetString(kResConfigNameColumn);
        const std::string name = text ? text : "";
        std::string directory;
        if (!cc::IsPlainResFileName(name)) {
            eng::log("resource downloader: manifest row %d has no plain file name; skipped", line + 1);
            continue;
        }
        if (const char* reason = cc::OwnedResFileNameReason(name)) {
            eng::log("resource downloader: manifest row %d names %s (%s); refused", line + 1, name.c_str(), reason);
            continue;
        }
        if (!named.insert(name).second) {
            eng::log("resource downloader: manifest row %d names %s again; skipped", line + 1, name.c_str());
            continue;
        }
        if (!serverDirectory(row->GetString(kResConfigDirectoryColumn), &directory)) {
            eng::log("resource downloader: manifest row %d has a server directory outside the base address; refused",
                     line + 1);
            continue;
        }
        CResReqFile* request = CResReqFile::create();
        request->SetUrl(m_strBaseAddress + directory + percentEncoded(name, false));
        request->SetFileSavePath(m_strDownloadPath + name);
        request->SetExpectedDigest(cc::ResStampDigest(row->GetString(kResConfigTextStampColumn)));
        AddStepRequest(request, name, kMaxFileSize);
        pending += name + "\n";
    }
    if (!m_requests.empty()) WriteDownloadFile(kPendingListFile, pending);
    for (std::size_t i = 0; i < m_requests.size() && i < static_cast<std::size_t>(kFileThreads); ++i)
        StartRequest(m_downloadInfos[m_requests[i]->GetRequestID()]);
}

bool CResDownloader::WriteDownloadFile(const char* name, const std::string& bytes) {
    std::string error;
    if (cc::writeFileReplacing(m_strDownloadPath + name, bytes.data(), bytes.size(), kWrittenFileMode, &error))
        return true;
    eng::log("resource downloader: %s", error.c_str());
    return false;
}

void CResDownloader::HandleResDownload() {
    // Scripts are trusted again only once the new manifest is in place.
    cc::SetDownloadedScriptsAllowed(false);
    // The manifest first: a version without its manifest would skip the next compare.
    if (!WriteDownloadFile(kManifestFile, m_manifestAnswer) || !WriteDownloadFile(kVersionFile, m_versionAnswer)) {
        m_bStepFailed = true;
        return;
    }
    unlink((m_strDownloadPath + kPendingListFile).c_str());
    cc::SetDownloadedScriptsAllowed(isHttps(m_strBaseAddress));
    m_nPatchVersion = m_nServerVersion;
    RegisterDownloadedFiles();
    m_nNextState = ResDownloadState_Done;
}

// The files of this download are used from now on, not only after the next start.
void CResDownloader::RegisterDownloadedFiles() {
    CCResPathManager* paths = CCResPathManager::sharedManager();
    for (std::size_t i = 0; i < m_requests.size(); ++i) {
        const std::string& name = m_downloadInfos[m_requests[i]->GetRequestID()].fileName;
        paths->AddResInfo({name, m_strDownloadPath});
        if (name.find(kPlistMark) != std::string::npos)
            CCTextrueSetManager::sharedManager()->AnalysisTextrueSet((m_strDownloadPath + name).c_str(), true);
    }
    paths->AddResInfo({kManifestFile, m_strDownloadPath});
    paths->AddResInfo({kVersionFile, m_strDownloadPath});
    paths->LoadResConfigTab();
}
