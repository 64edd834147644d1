/*
 * Keeps one shared copy of each skeleton by name and passes file work to the shared serializer.
 * Loading derives the name from the path, returns a cached skeleton if there is one, and otherwise
 * creates, fills and refreshes a new one. The save functions look the skeleton up by name and hand
 * it on, null included, to the serializer, which returns 0 for null.
 */
#include "skeleton/SkeletonDataCache.h"

#include "engine/res/FileUtils.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "skeleton/SkeletonKeyFrameData.h"

namespace {

CSkeletonDataCache* g_cache = nullptr;

CSkeletonDataSerializerImpl* serializer() { return CSkeletonDataSerializerImpl::sharedSkeletonDataSerializerImpl(); }

}  // namespace

CSkeletonDataCache* CSkeletonDataCache::sharedSkeletonDataCache() {
    if (!g_cache) g_cache = new CSkeletonDataCache();
    return g_cache;
}

// Pointers to the old cache are invalid afterwards; the next sharedSkeletonDataCache call makes an
// empty one.
void CSkeletonDataCache::purgeSharedCache() {
    delete g_cache;
    g_cache = nullptr;
}

CSkeletonKeyFrameData* CSkeletonDataCache::LoadSkeletonParts(const char* path, std::string& name) {
    m_strLastError.clear();
    name = CSkeletonDataSerializerImpl::GetNameFromPath(path, kExtension);
    if (name.empty()) {
        m_strLastError = std::string(path ? path : "") + ": not a skeleton file name (no " + kExtension + ")";
        return nullptr;
    }
    // A hit returns before the file is touched, so a changed file is read again only after its
    // skeleton has been removed.
    if (CSkeletonKeyFrameData* cached = m_skeletons.at(name)) return cached;
    // The skeleton enters the cache before the read, which is why a failed read still leaves an
    // entry.
    CSkeletonKeyFrameData* skeleton = CreateSkeletonData(name.c_str());
    const std::string fullPath = eng::FileUtils::shared()->fullPathFromRelativePath(path);
    if (!serializer()->ReadSkeletonParts(skeleton, fullPath.c_str(), name.c_str()))
        m_strLastError = serializer()->GetLastError();
    // Runs after a failed read too, so the nodes that did arrive are also refreshed.
    skeleton->RefreshNodeTierInfo();
    return skeleton;
}

CSkeletonKeyFrameData* CSkeletonDataCache::GetSkeletonData(const char* name) const {
    return name ? m_skeletons.at(name) : nullptr;
}

CSkeletonKeyFrameData* CSkeletonDataCache::CreateSkeletonData(const char* name) {
    if (!name) return nullptr;
    if (CSkeletonKeyFrameData* cached = m_skeletons.at(name)) return cached;
    CSkeletonKeyFrameData* skeleton = CSkeletonKeyFrameData::create(name);
    m_skeletons.insert(name, skeleton);
    return skeleton;
}

void CSkeletonDataCache::RemoveSketetonData(const char* name) {
    if (name) m_skeletons.erase(name);
}

void CSkeletonDataCache::RemoveAllSketetonData() { m_skeletons.clear(); }

int CSkeletonDataCache::SaveSkeletonTree(const char* name, const char* path) {
    return serializer()->WriteSkeletonTree(GetSkeletonData(name), path);
}

int CSkeletonDataCache::SaveSkeletonAction(const char* name, const char* path) {
    return serializer()->WriteSkeletonAction(GetSkeletonData(name), path);
}

// The skeleton's name doubles as the skin name, matching the skin that LoadSkeletonParts fills.
int CSkeletonDataCache::SaveSkeletonSkin(const char* name, const char* path) {
    return serializer()->WriteSkeletonSkin(GetSkeletonData(name), path, name);
}

int CSkeletonDataCache::SaveSkeletonParts(const char* name, const char* path) {
    return serializer()->WriteSkeletonParts(GetSkeletonData(name), path, name);
}

void CSkeletonDataCache::ClearUnusedRes() {
    for (const auto& [name, skeleton] : m_skeletons) {
        // A count of 1 is the cache's own reference; a higher one means that something else still
        // holds the skeleton and may need its pictures.
        if (skeleton->retainCount() == 1) skeleton->ReleaseKeyFrameRes();
    }
}
