// CSkeletonDataCache: the loaded skeletons by name (a file's base name without ".sdp"). A
// skeleton is read once and shared by every sprite that plays it; ClearUnusedRes lets go of
// the pictures of skeletons that nothing else holds.
#pragma once

#include <string>

#include "engine/base/RefVector.h"

class CSkeletonKeyFrameData;

class CSkeletonDataCache {
public:
    static constexpr const char* kExtension = ".sdp";

    static CSkeletonDataCache* sharedSkeletonDataCache();
    static void purgeSharedCache();

    // The cached skeleton named after the path, or the file read into a new one (its pictures
    // under the skin of the same name, the tree refreshed). Null, and nothing cached, for a
    // path without ".sdp". A file that cannot be read or parsed leaves what was read before
    // the failure cached (GetLastError says what went wrong).
    CSkeletonKeyFrameData* LoadSkeletonParts(const char* path, std::string& name);
    const std::string& GetLastError() const { return m_strLastError; }

    CSkeletonKeyFrameData* GetSkeletonData(const char* name) const;
    // The cached one, or a new empty skeleton stored under the name.
    CSkeletonKeyFrameData* CreateSkeletonData(const char* name);
    void RemoveSketetonData(const char* name);
    void RemoveAllSketetonData();

    // Write the cached skeleton (whole, or one section) with the serializer; 0 when it is not
    // cached or the write fails.
    int SaveSkeletonTree(const char* name, const char* path);
    int SaveSkeletonAction(const char* name, const char* path);
    int SaveSkeletonSkin(const char* name, const char* path);
    int SaveSkeletonParts(const char* name, const char* path);

    // For every skeleton that only the cache holds, drops its resolved sprite frames; the
    // skeletons stay cached.
    void ClearUnusedRes();

    std::size_t GetSkeletonCount() const { return m_skeletons.size(); }

private:
    CSkeletonDataCache() = default;

    eng::RefMap<std::string, CSkeletonKeyFrameData> m_skeletons;
    std::string m_strLastError;
};
