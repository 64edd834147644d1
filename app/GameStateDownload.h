// The Download game state: starts the resource downloader when entered, watches its state
// and progress every frame and reports changes, progress and a failure to the scripts.
#pragma once

#include "app/GameStateBase.h"

namespace cc {

// What the Download state needs of the resource downloader.
class ResDownloaderInterface {
public:
    virtual ~ResDownloaderInterface() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // The downloader's numbered state; 3 while files are being downloaded.
    virtual int GetState() = 0;
    virtual int GetDownloadResFinishNum() = 0;
    virtual int GetDownloadResTotalNum() = 0;
    virtual bool IsDownloadFailed() = 0;
};

}  // namespace cc

class CGameStateDownload : public CGameStateBase {
public:
    // The downloader state during which progress counts are reported.
    static constexpr int kDownloadingFiles = 3;

    int GetType() override { return GameState_Download; }
    int Update(float dt) override;
    void OnActive() override;
    void OnShutdown() override;
    void AppEnterForeground() override {}
    void AppEnterBackground() override {}

    // The downloader the state drives (owned by the caller); without one nothing runs.
    void SetDownloader(cc::ResDownloaderInterface* downloader) { m_downloader = downloader; }

    void StartDownloader();
    void StopDownloader();
    int GetDownloaderState() const { return m_downloaderState; }
    int GetDownloadResNum() const { return m_downloadedCount; }
    int GetDownloadResTotalNum();
    void UpdataDownloaderState() {}
    bool IsRunning() const { return m_running; }

private:
    cc::ResDownloaderInterface* m_downloader = nullptr;
    int m_downloaderState = 0;
    int m_downloadedCount = 0;
    bool m_running = false;
};
