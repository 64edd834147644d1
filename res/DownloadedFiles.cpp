/*
 * Decides which names the downloader may write and which downloaded content may be used. A
 * manifest name is screened against the client's own files, and a table read from the download
 * directory is hashed and compared with the digest in its manifest row. Lookups go by base name
 * through the shared CCResPathManager, so the answers follow the manifest it currently holds. The
 * permission for downloaded scripts lives in the user defaults instead and outlasts a restart once
 * flushed.
 */
#include "res/DownloadedFiles.h"

#include <cctype>
#include <cstring>

#include "common/BuildConstants.h"
#include "common/Md5.h"
#include "engine/base/Hex.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/UserDefaults.h"
#include "res/FileName.h"
#include "res/ResPathManager.h"

namespace cc {
namespace {

// The settings-file key that says the download directory's manifest came over https.
constexpr const char* kScriptsAllowedKey = "ResDownloadManifestOverHttps";
constexpr const char* kManifestFile = "ResConfig.tab";
constexpr const char* kTableExtension = ".tab";
constexpr std::size_t kDigestLength = 32;

// Files of the client's own in the download directory, besides the package and its marker.
constexpr const char* kOwnedNames[] = {
    "tips.xml",                     // the cached official tips
    "ndrcf.txt",                    // the downloader's list of files still to fetch
    "version.txt",                  // the patch version
    kManifestFile,                  // the manifest of the downloaded state
    eng::UserDefaults::kFileName,   // the settings file
};

// Temporary names of the client's own replace-on-success writes.
constexpr const char* kTemporarySuffixes[] = {".tmp", ".part"};
constexpr const char* kTemporaryInfix = ".tmp-";

bool endsWith(const std::string& text, const char* suffix) {
    // The length test must come first: the unsigned subtraction would wrap for a shorter text, and
    // compare would throw on that position.
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool isHexDigits(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (eng::hexValue(c) < 0) return false;
    return true;
}

// "<key index>flag.txt", the marker of a package working copy, for any key index.
bool isPackageMarker(const std::string& name) {
    static const char kMarker[] = "flag.txt";
    // The bare "flag.txt" has no key index and does not count as a marker.
    if (!endsWith(name, kMarker) || name.size() == sizeof kMarker - 1) return false;
    // Checks just the part before the suffix: in "12flag.txt", 10 characters long, i runs over 0
    // and 1. "a1flag.txt" fails at its first character.
    for (std::size_t i = 0; i + sizeof kMarker - 1 < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

bool IsPlainResFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters. The cast lets UTF-8 names through.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

const char* OwnedResFileNameReason(const std::string& name) {
    if (!IsPlainResFileName(name)) return "not a plain file name";
    // Stricter than the plain-name test, which refuses ".." only as the whole name: "a..b" is
    // refused here.
    if (name.find("..") != std::string::npos) return "a name with \"..\"";
    // Both the package name now in use and the built-in one are reserved, as they may differ.
    if (name == CCResPathManager::sharedManager()->GetPackageName() || name == kPackageName)
        return "the resource package";
    if (isPackageMarker(name)) return "the package's marker";
    for (const char* owned : kOwnedNames)
        if (name == owned) return "a file of the client's own";
    // Matches exactly 32 hexadecimal digits without an extension, so "<32 digits>.png" is not
    // caught here.
    if (isHexDigits(name, kDigestLength)) return "an account document's name";
    for (const char* suffix : kTemporarySuffixes)
        if (endsWith(name, suffix)) return "a temporary file's name";
    // Looks anywhere in the name, since further characters may follow the infix, as in
    // "a.tab.tmp-7".
    if (name.find(kTemporaryInfix) != std::string::npos) return "a temporary file's name";
    return nullptr;
}

std::string ResStampDigest(const char* stamp) {
    if (!stamp) return "";
    std::string digest = stamp;
    if (!isHexDigits(digest, kDigestLength)) return "";
    // Digests are compared as plain text, so a stamp in lower case would otherwise never equal
    // md5Text's output.
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digest;
}

std::string ResDownloadDirectory() { return eng::FileUtils::shared()->writablePath(); }

bool IsDownloadedResource(const std::string& name) {
    const char* directory = CCResPathManager::sharedManager()->GetResPath(fileBaseName(name).c_str());
    // The null test must come first, because comparing a std::string with a null pointer is
    // undefined. The match is exact, trailing "/" included.
    return directory && ResDownloadDirectory() == directory;
}

std::string DownloadedResourceDigest(const std::string& name) {
    const LoadTable::Row* row = CCResPathManager::sharedManager()->GetResConfigByName(fileBaseName(name).c_str());
    return row ? ResStampDigest(row->GetString(kResConfigTextStampColumn)) : "";
}

// A missing key reads as false, so downloaded scripts stay barred until a caller has allowed them.
bool DownloadedScriptsAllowed() { return eng::UserDefaults::shared()->getBoolForKey(kScriptsAllowedKey, false); }

void SetDownloadedScriptsAllowed(bool allowed) {
    eng::UserDefaults* settings = eng::UserDefaults::shared();
    settings->setBoolForKey(kScriptsAllowedKey, allowed);
    // Flushed at once so the choice reaches the file. A failed write is only logged; the caller is
    // not told.
    if (!settings->flush()) eng::log("resource downloader: cannot write %s", settings->filePath().c_str());
}

bool ReadPackagedResource(const std::string& name, std::vector<unsigned char>& out) {
    out.clear();
    const std::string base = fileBaseName(name);
    eng::FileUtils* files = eng::FileUtils::shared();
    // Compares addresses: the question is whether the path manager's own source is the one
    // installed in FileUtils.
    eng::FileSource* source = &CCResPathManager::sharedManager()->GetFileSource();
    // Without the game's loader nothing is read from the download directory anyway.
    if (files->fileSource() != source) return files->readFile(base, out);
    // A bare name (never an absolute path) is read from the package or the archive.
    std::size_t size = 0;
    unsigned char* data = source->getFileData(base, "rb", &size);
    if (!data) return false;
    out.assign(data, data + size);
    // The loader hands over a new[] buffer, so it is released here once its bytes are copied.
    delete[] data;
    return true;
}

bool IsDownloadedTableAccepted(const std::string& fullPath, const unsigned char* data, std::size_t size) {
    const std::string base = fileBaseName(fullPath);
    if (!endsWith(base, kTableExtension) || base == kManifestFile) return true;
    // Compares whole paths. With the download directory "/w/", "/w/Card.tab" goes on to the digest
    // check, while "/pkg/Card.tab" is accepted here.
    if (fullPath != ResDownloadDirectory() + base) return true;
    const std::string digest = DownloadedResourceDigest(base);
    // Empty when the manifest has no row for the table or its stamp is not 32 hexadecimal digits.
    // Without a digest there is nothing to check against, so the table is refused.
    if (digest.empty()) {
        eng::log("downloaded table %s refused: its manifest row gives no digest", base.c_str());
        return false;
    }
    if (md5Text(data, size) != digest) {
        eng::log("downloaded table %s refused: its bytes do not match the manifest's digest", base.c_str());
        return false;
    }
    return true;
}

}  // namespace cc
