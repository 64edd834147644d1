// The resource path registry, the resource settings, the local manifest and the
// enciphering of resource data.
#include "res/ResPathManager.h"

#include <cstdlib>
#include <cstring>

#include "common/BuildConstants.h"
#include "common/PlatformFiles.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "res/TextureSetManager.h"
#include "res/codec/VXCryptModule.h"
#include "res/keys/KeyMaterial.h"

namespace {

CCResPathManager* g_manager = nullptr;

constexpr const char* kResConfigFile = "ResConfig.tab";
constexpr const char* kVersionFile = "version.txt";
constexpr const char* kPlistMark = ".plist";

bool hasDirectoryPart(const char* name) { return std::strpbrk(name, "/\\") != nullptr; }

// Enciphers or deciphers through a module slot set to the configuration.
CCFileTempData runCipher(const cc::ResourceEncryptConfig& config, const unsigned char* data, unsigned int length,
                         bool encrypt) {
    CCFileTempData result;
    if (!initVxCryptModule()) return result;
    const int slot = addCrypt(config.algorithm, config.compressor);
    // A negative slot means none was given, so the test before setCrypt keeps it from being used.
    if (slot >= 0 && setCrypt(config.algorithm, config.compressor, config.keyParameter, slot)) {
        unsigned int size = 0;
        // This pass only asks for the output size, since the buffer must be allocated here before
        // the second pass can fill it.
        const int sized = encrypt ? getEncryptedBufferSize(data, length, &size, slot)
                                  : getDecryptedBufferSize(data, length, &size, slot);
        if (sized && size > 0) {
            auto* buffer = new unsigned char[size];
            unsigned int produced = size;
            const int done = encrypt ? encryptBuffer(data, length, buffer, &produced, slot)
                                     : decryptBuffer(data, length, buffer, &produced, slot);
            if (done) {
                // The holder takes over the buffer, with the length the cipher reported and not
                // the size allocated; a failed run frees the buffer here instead.
                result = CCFileTempData(buffer, produced);
            } else {
                delete[] buffer;
            }
        }
    }
    // The slot is given back even when setCrypt or the cipher failed, and before the module it
    // belongs to is destroyed.
    if (slot >= 0) removeCrypt(slot);
    destroyVxCryptModule();
    return result;
}

}  // namespace

CCResPathManager* CCResPathManager::sharedManager() {
    if (!g_manager) g_manager = new CCResPathManager();
    return g_manager;
}

void CCResPathManager::purgeManager() {
    if (!g_manager) return;
    CCResPathManager* manager = g_manager;
    g_manager = nullptr;
    manager->release();
}

CCResPathManager::CCResPathManager() : m_packageName(cc::kPackageName) { m_resInfos.reserve(kReservedResInfos); }

CCResPathManager::~CCResPathManager() {
    // The engine must not keep a loader that is about to go.
    eng::FileUtils* files = eng::FileUtils::shared();
    // A loader installed by someone else in the meantime is left in place; only this manager's
    // own, a member that dies with it, is taken out.
    if (files->fileSource() == &m_fileSource) files->setFileSource(nullptr);
}

// Each mode writes only its own settings and leaves those of the other as they were. The registry
// is not refilled here: that takes a call to Init, which reads the mode.
void CCResPathManager::SetResMode(bool usePackage, const char* resDirFile, const char* packageName, int keyIndex) {
    if (usePackage) {
        m_resMode = RES_MODE_PACKAGE;
        m_packageName = packageName ? packageName : "";
        m_keyIndex = keyIndex;
    } else {
        m_resMode = RES_MODE_DIRECTORY;
        m_resDirFile = resDirFile ? resDirFile : "";
    }
    eng::FileUtils::shared()->setFileSource(&m_fileSource);
}

bool CCResPathManager::Init() {
    Clear();
    // Set before the path configuration is read, so IsInited tells that Init has run, not that it
    // succeeded.
    m_bInited = true;
    if (IsPackageMode()) {
        // Downloaded resources live in the writable directory itself.
        AddResPath(eng::FileUtils::shared()->writablePath().c_str());
        CCTextrueSetManager::sharedManager()->ImportTexturePListConfig();
        LoadResConfigTab();
        return true;
    }
    eng::SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegate(this);
    if (!parser.parseFile(m_resDirFile)) {
        eng::log("resource paths: cannot read the path configuration %s %s", m_resDirFile.c_str(),
                 parser.error().c_str());
        return false;
    }
    return true;
}

// The mode, package name, key index and configuration file name survive, so Init can clear first
// and then fill again from the same settings. Entry pointers handed out earlier are no longer
// valid.
void CCResPathManager::Clear() {
    m_resInfos.clear();
    m_resIndex.clear();
    m_basePath.clear();
    m_resConfig.Clear();
    m_resConfigIndex.clear();
    CCTextrueSetManager::sharedManager()->Clear();
}

// The leading "/", "./" and "../" of a resource directory are dropped, in that order: the
// directories of the path configuration are relative to the resources. A directory inside
// the writable directory (the download directory) is a folder on disk and keeps its
// absolute path, since the loader reads only absolute paths from disk. A directory gets a
// trailing "/" so that directory + file name is a path.
std::string CCResPathManager::NormaliseDirectory(const char* directory) const {
    std::string dir = directory;
    const std::string writable = eng::FileUtils::shared()->writablePath();
    // The second test catches the writable directory given without its last slash: with
    // "/data/files/" as the writable path, "/data/files" is too short for the first test but still
    // counts as on disk.
    const bool onDisk = dir.compare(0, writable.size(), writable) == 0 || dir + "/" == writable;
    if (!onDisk) {
        while (dir.size() > 1 && dir.compare(0, 1, "/") == 0) dir.erase(0, 1);
        while (dir.size() > 2 && dir.compare(0, 2, "./") == 0) dir.erase(0, 2);
        while (dir.size() > 3 && dir.compare(0, 3, "../") == 0) dir.erase(0, 3);
    }
    // An empty directory stays empty, since a lone slash would turn a bare file name into a path
    // from the root. "/../ui" arrives here as "ui" and leaves as "ui/".
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir;
}

void CCResPathManager::AddResPath(const char* directory) {
    if (!directory) return;
    const std::string dir = NormaliseDirectory(directory);
    cc::PlatformFiles* platform = cc::platformFiles();
    std::vector<std::string> names;
    if (!platform || !platform->list(dir, &names)) {
        eng::log("jni error! cannot find list method");
        return;
    }
    for (const std::string& name : names) {
        AddResInfo({name, dir});
        if (name.find(kPlistMark) != std::string::npos)
            CCTextrueSetManager::sharedManager()->AnalysisTextrueSet((dir + name).c_str(), true);
    }
}

// A file name has one entry, and the directory added last wins: "a.png" from "x/" and then from
// "y/" keeps its index but now points to "y/". The order in which directories are added therefore
// decides which file is found.
void CCResPathManager::AddResInfo(const ResInfo& info) {
    auto found = m_resIndex.find(info.fileName);
    if (found != m_resIndex.end()) {
        m_resInfos[found->second].directory = info.directory;
        return;
    }
    m_resIndex.emplace(info.fileName, m_resInfos.size());
    m_resInfos.push_back(info);
}

const ResInfo* CCResPathManager::GetResInfoByName(const char* name) const {
    if (!name) return nullptr;
    auto found = m_resIndex.find(name);
    return found == m_resIndex.end() ? nullptr : &m_resInfos[found->second];
}

const ResInfo* CCResPathManager::GetResInfoByIndex(int index) const {
    if (index < 0 || size_t(index) >= m_resInfos.size()) return nullptr;
    return &m_resInfos[size_t(index)];
}

const char* CCResPathManager::GetResPath(const char* name) const {
    const ResInfo* info = GetResInfoByName(name);
    return info ? info->directory.c_str() : nullptr;
}

// A name with a slash skips the registry and goes to the engine's lookup. A bare name gets its
// registered directory in front, "ui/" and "a.png" giving "ui/a.png", and an unregistered one
// comes back unchanged.
std::string CCResPathManager::GetResFullPathByFileName(const char* name) const {
    if (!name) return std::string();
    if (hasDirectoryPart(name)) return eng::FileUtils::shared()->fullPathFromRelativePath(name);
    const char* directory = GetResPath(name);
    return std::string(directory ? directory : "") + name;
}

bool CCResPathManager::LoadResConfigTab() {
    m_resConfig.Clear();
    m_resConfigIndex.clear();
    CCFileData file(kResConfigFile, "rt");
    if (!m_resConfig.ReadFileFromBuffer(reinterpret_cast<const char*>(file.getBuffer()),
                                        static_cast<unsigned int>(file.getSize())))
        return false;
    for (int line = 0; line < m_resConfig.GetRowCount(); ++line) {
        const char* fileName = m_resConfig.GetFieldDataByLine(line)->GetString(kResConfigNameColumn);
        // Rows without a file name stay in the table but cannot be found by name; of two rows with
        // the same name the later one wins. Row numbers are kept, so the index must be rebuilt
        // whenever the table changes.
        if (fileName && *fileName) m_resConfigIndex[fileName] = line;
    }
    return true;
}

const LoadTable::Row* CCResPathManager::GetResConfigByName(const char* name) const {
    if (!name) return nullptr;
    auto found = m_resConfigIndex.find(name);
    return found == m_resConfigIndex.end() ? nullptr : m_resConfig.GetFieldDataByLine(found->second);
}

int CCResPathManager::GetPackageResVersion() const {
    CCFileData file(kVersionFile, "rt");
    if (!file.getBuffer() || file.getSize() == 0) return 0;
    // Copied into a string because atoi needs a terminating null, which the string guarantees.
    // Text like "12\n" gives 12; text that does not begin with a number gives 0, just like a
    // missing file.
    std::string text(reinterpret_cast<const char*>(file.getBuffer()), file.getSize());
    return std::atoi(text.c_str());
}

// ---------------------------------------------------------------------------
// Enciphered resource data

const cc::ResourceEncryptConfig* CCResPathManager::GetEncryptConfig(int index) {
    // Without key material no index has a configuration, and enciphering and deciphering both
    // return an empty holder.
    const cc::KeyMaterial* keys = cc::keyMaterial();
    return keys ? keys->encryptConfig(index) : nullptr;
}

CCFileTempData CCResPathManager::GetEncryptedFileData(const unsigned char* data, unsigned int length, int index) {
    const cc::ResourceEncryptConfig* config = GetEncryptConfig(index);
    if (!config || !data || length == 0) return CCFileTempData();
    return runCipher(*config, data, length, true);
}

CCFileTempData CCResPathManager::GetDecryptedFileData(const unsigned char* data, unsigned int length, int index) {
    const cc::ResourceEncryptConfig* config = GetEncryptConfig(index);
    if (!config || !data || length == 0) return CCFileTempData();
    return runCipher(*config, data, length, false);
}

CCFileTempData CCResPathManager::GetDecryptedFileData(const char* file, int index) {
    if (!file) return CCFileTempData();
    CCFileData read(file, "rb");
    if (!read.getBuffer() || read.getSize() == 0) return CCFileTempData();
    return GetDecryptedFileData(read.getBuffer(), static_cast<unsigned int>(read.getSize()), index);
}

// ---------------------------------------------------------------------------
// The path configuration: <BasePath Name="..."/> (the first one counts) and any number of
// <RelativePath Name="..."/>.

void CCResPathManager::startElement(void* ctx, const char* name, const char** atts) {
    (void)ctx;
    const char* value = eng::findAttribute(atts, "Name");
    if (!value) return;
    if (std::strcmp(name, "BasePath") == 0) {
        // An empty Name does not count as the first one: the path stays empty and the next
        // BasePath can still set it.
        if (m_basePath.empty()) m_basePath = value;
    } else if (std::strcmp(name, "RelativePath") == 0) {
        // The two parts are joined without a separator, so the base path must bring its own slash:
        // "res/" and "ui" give "res/ui". As directories are registered during parsing, BasePath
        // must stand before the RelativePath elements that use it.
        const std::string directory =
            m_bUseBasePath ? m_basePath + value : eng::FileUtils::shared()->fullPathFromRelativePath(value);
        AddResPath(directory.c_str());
    }
}

void CCResPathManager::endElement(void* ctx, const char* name) {
    (void)ctx;
    (void)name;
}

void CCResPathManager::textHandler(void* ctx, const char* s, int len) {
    (void)ctx;
    (void)s;
    (void)len;
}
