// CResDownloader: brings the resources in the download directory up to date with the
// resource server. A state machine run by its per-frame update: the version check, the
// manifest compare and the file downloads (at most five at once) on the request thread
// pool. The manifest and the version are written only once every changed file is whole.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "res/LoadTable.h"

class CCurlRequest;
class CThreadRequest;

namespace eng {
class Scheduler;
}

enum ResDownloadState {
    ResDownloadState_Idle = 0,
    ResDownloadState_Version = 1,  // checking the version
    ResDownloadState_Config = 2,   // fetching the manifest
    ResDownloadState_Files = 3,    // downloading the changed files
    ResDownloadState_Done = 4,
};

// One request of the current step.
struct ResDownloadInfo {
    enum State { kWaiting = 0, kRunning = 1, kDone = 2 };
    std::string fileName;
    int state = kWaiting;
    int index = 0;  // in the step's request list
};

class CResDownloader : public eng::Node {
public:
    static constexpr int kFileThreads = 5;
    // Consecutive failed attempts of a step; the one that reaches it is not retried.
    static constexpr int kMaxConsecutiveFailures = 5;
    // Bounds on what the resource server may send.
    static constexpr std::size_t kMaxVersionSize = 64;
    static constexpr std::size_t kMaxManifestSize = 4 << 20;
    static constexpr int kMaxManifestRows = 20000;
    static constexpr std::size_t kMaxFileSize = 32 << 20;

    static constexpr const char* kVersionFile = "version.txt";
    static constexpr const char* kManifestFile = "ResConfig.tab";
    // The files still to download, while a download runs.
    static constexpr const char* kPendingListFile = "ndrcf.txt";

    static CResDownloader* shared();
    static void purge();

    // Keeps the base address (http:// or https://, ending with "/"; empty: no resource
    // server, and Start has nothing to do), reads the patch version and drops a patch older
    // than the packaged resources.
    void Init(const char* baseAddress);
    // A PEM file of the certificates that may vouch for an https server; empty: the system's.
    void SetCaFile(const std::string& path) { m_strCaFile = path; }
    void SetRequestTimeOut(int connectSeconds, int totalSeconds);

    void Start();
    void Stop();
    void update(float dt) override;
    void ProcessRequest();

    const std::string& GetResDownloadPath() const { return m_strDownloadPath; }
    const std::string& GetBaseAddress() const { return m_strBaseAddress; }
    int GetDownloadResFinishNum() const { return m_nFinishedCount; }
    int GetDownloadResTotalNum() const { return static_cast<int>(m_requests.size()); }
    // The pool is idle and fewer requests of the step finished than were made, or the
    // step's result could not be written.
    bool IsDownloadFailed();
    bool IsAllReqFinished() const { return m_nFinishedCount >= GetDownloadResTotalNum(); }
    bool IsInited() const { return m_bInited; }

    int GetState() const { return m_nState; }
    int GetNextState() const { return m_nNextState; }
    void SetState(int state) { m_nState = state; }
    void SetNextState(int state) { m_nNextState = state; }
    int GetServerVersion() const { return m_nServerVersion; }
    int GetPatchVersion() const { return m_nPatchVersion; }
    int GetPackageVersion() const { return m_nPackageVersion; }

    // The steps and their answers.
    void RequestResVersion();
    void HandleResVersion();
    void RequestResConfig();
    void HandleResConfig();
    // Fills the changed rows: server rows the local manifest lacks or stamps otherwise.
    bool CheckDifferentTabRes();
    void RequestResDownlaod();
    void HandleResDownload();
    // Starts waiting requests: as many as there are idle threads, at least one.
    void RequestWaitingRes();

    // The success and failure callback of every request the downloader makes.
    static void ResponseCallback(CThreadRequest* request);

    // The decimal version on the first line of the text; false when it holds none.
    static bool ParseVersionText(const std::string& text, int* version);

private:
    CResDownloader();
    ~CResDownloader() override;

    void OnResponse(CCurlRequest* request);
    bool AcceptAnswer(CCurlRequest* request, std::string* why);
    CCurlRequest* AddStepRequest(CCurlRequest* request, const std::string& fileName, std::size_t maxSize);
    void StartRequest(ResDownloadInfo& info);
    void DropRequests();
    void Schedule();
    void RemoveOutdatedPatch();
    void RemoveStaleTemporaries();
    void RegisterDownloadedFiles();
    bool WriteDownloadFile(const char* name, const std::string& bytes);

    std::string m_strBaseAddress;
    std::string m_strDownloadPath;
    std::string m_strCaFile;
    int m_nConnectTimeout;
    int m_nTotalTimeout;
    bool m_bInited = false;
    bool m_bScheduled = false;
    eng::Scheduler* m_pScheduler = nullptr;  // retained while scheduled
    int m_nState = ResDownloadState_Idle;
    int m_nNextState = ResDownloadState_Idle;

    int m_nServerVersion = 0;
    std::string m_versionAnswer;
    int m_nPatchVersion = 0;
    int m_nPackageVersion = 0;
    std::string m_manifestAnswer;
    LoadTable m_serverManifest;
    std::vector<int> m_changedRows;

    eng::RefVector<CCurlRequest> m_requests;
    std::map<int, ResDownloadInfo> m_downloadInfos;  // by request id
    int m_nFinishedCount = 0;
    int m_nFailureCount = 0;
    bool m_bStepFailed = false;
};
