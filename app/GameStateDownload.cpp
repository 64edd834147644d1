/*
 * The downloader is polled once per frame, and differences from the remembered state and count
 * become event commands. OnActive zeroes both before starting, so an earlier visit leaves no stale
 * values. The commands carry no numbers; the getters hold them.
 */
#include "app/GameStateDownload.h"

#include "events/GameEventSystem.h"

void CGameStateDownload::OnActive() {
    m_downloadedCount = 0;
    m_downloaderState = 0;
    StartDownloader();
}

void CGameStateDownload::OnShutdown() { StopDownloader(); }

void CGameStateDownload::StartDownloader() {
    m_running = true;
    if (m_downloader) m_downloader->Start();
}

void CGameStateDownload::StopDownloader() {
    m_running = false;
    if (m_downloader) m_downloader->Stop();
}

int CGameStateDownload::GetDownloadResTotalNum() { return m_downloader ? m_downloader->GetDownloadResTotalNum() : 0; }

int CGameStateDownload::Update(float) {
    if (!m_running || !m_downloader) return 0;
    CGameEventSystem* events = CGameEventSystem::SharedManager();
    const int state = m_downloader->GetState();
    if (state != m_downloaderState) {
        // A state change is the only news of its frame.
        if (m_downloaderState == kDownloadingFiles) m_downloadedCount = 0;
        m_downloaderState = state;
        events->PushCommand(GED_DOWNLOADER_STATE_CHANGED);
        return 0;
    }
    if (state == kDownloadingFiles) {
        const int finished = m_downloader->GetDownloadResFinishNum();
        // Only a difference counts: going from 2 to 5 finished files within one frame raises one
        // command, not three.
        if (finished != m_downloadedCount) {
            m_downloadedCount = finished;
            events->PushCommand(GED_DOWNLOAD_RES_NUM_CHANGED);
        }
    }
    if (m_downloader->IsDownloadFailed()) {
        // Clearing the flag makes later updates return at the top, so one failure is reported once
        // until StartDownloader sets it again.
        m_running = false;
        events->PushCommand(GED_DOWNLOAD_ERROR);
    }
    return 0;
}
