// CCResPathManager: the resource path registry (file name -> directory) that the file
// loader consults, the resource mode and package settings the loader follows, the local
// resource manifest "ResConfig.tab", and the enciphering of resource data.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/res/SaxParser.h"
#include "res/FileData.h"
#include "res/LoadTable.h"
#include "res/PackageFileSource.h"

namespace cc {
struct ResourceEncryptConfig;
}

// The columns of the resource manifest "ResConfig.tab", one row per resource file.
enum ResConfigColumn {
    kResConfigIdColumn = 0,           // int
    kResConfigNameColumn = 1,         // text: the file name
    kResConfigTextStampColumn = 2,    // text; 32 hexadecimal digits are the file's MD5
    kResConfigNumberStampColumn = 3,  // int
    kResConfigDirectoryColumn = 4,    // text: the path below the server's base address, with "/"
};

struct ResInfo {
    std::string fileName;
    std::string directory;  // ends with "/" (or is empty)
};

class CCResPathManager : public eng::Object, public eng::SaxDelegate {
public:
    enum ResMode {
        RES_MODE_PACKAGE = 0,
        RES_MODE_DIRECTORY = 1,
    };

    static CCResPathManager* sharedManager();
    static void purgeManager();

    // Package mode keeps the package name and key index, directory mode the path
    // configuration file. Also installs the game's file loader in the engine.
    void SetResMode(bool usePackage, const char* resDirFile, const char* packageName, int keyIndex);
    // Fills the registry for the current mode (see ResPathManager.cpp). False when the
    // path configuration of directory mode cannot be read.
    bool Init();
    // Empties the registry, the manifest and the texture sets.
    void Clear();

    // Registers every file the platform lists in the directory.
    void AddResPath(const char* directory);
    void AddResInfo(const ResInfo& info);
    // Registry entries stay valid until the registry changes.
    const ResInfo* GetResInfoByName(const char* name) const;
    const ResInfo* GetResInfoByIndex(int index) const;
    int GetResInfoCount() const { return int(m_resInfos.size()); }
    // The directory registered for a file name, or null.
    const char* GetResPath(const char* name) const;
    bool IsResExist(const char* name) const { return GetResPath(name) != nullptr; }
    std::string GetResFullPathByFileName(const char* name) const;

    bool LoadResConfigTab();
    // The manifest row of a file name, or null.
    const LoadTable::Row* GetResConfigByName(const char* name) const;
    const LoadTable& GetResConfigTable() const { return m_resConfig; }
    // The packaged resources' version from "version.txt"; 0 when missing.
    int GetPackageResVersion() const;

    // The built-in encryption configuration whose id is `index`, or null.
    static const cc::ResourceEncryptConfig* GetEncryptConfig(int index);
    // Enciphered or deciphered copies; an empty holder without a configuration, for empty
    // input or when the cipher fails.
    static CCFileTempData GetEncryptedFileData(const unsigned char* data, unsigned int length, int index);
    static CCFileTempData GetDecryptedFileData(const unsigned char* data, unsigned int length, int index);
    // Reads the file through the file loader first; empty for a missing or empty file.
    static CCFileTempData GetDecryptedFileData(const char* file, int index);

    int GetResMode() const { return m_resMode; }
    bool IsPackageMode() const { return m_resMode == RES_MODE_PACKAGE; }
    const std::string& GetPackageName() const { return m_packageName; }
    int GetKeyIndex() const { return m_keyIndex; }
    const std::string& GetResDirFile() const { return m_resDirFile; }
    bool IsInited() const { return m_bInited; }
    const std::string& GetBasePath() const { return m_basePath; }
    void SetUseBasePath(bool use) { m_bUseBasePath = use; }

    // The file loader this manager installs.
    cc::PackageFileSource& GetFileSource() { return m_fileSource; }

    // The path configuration's elements.
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    static constexpr int kReservedResInfos = 1000;

private:
    CCResPathManager();
    ~CCResPathManager() override;

    std::string NormaliseDirectory(const char* directory) const;

    std::vector<ResInfo> m_resInfos;
    std::unordered_map<std::string, size_t> m_resIndex;
    std::string m_basePath;
    bool m_bUseBasePath = true;
    bool m_bInited = false;
    int m_resMode = RES_MODE_DIRECTORY;
    std::string m_packageName;
    int m_keyIndex = 0;
    std::string m_resDirFile;
    LoadTable m_resConfig;
    std::unordered_map<std::string, int> m_resConfigIndex;
    cc::PackageFileSource m_fileSource;
};
