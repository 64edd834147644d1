// What the client trusts of the files the resource downloader puts in the download
// directory (the writable directory itself): the names a manifest row may never take, the
// digest the local manifest gives a downloaded file, whether downloaded scripts may run,
// and the packaged copy that a refused downloaded file gives way to.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cc {

// A plain file name: not empty, no "/" or "\", not "." or "..", no control characters.
bool IsPlainResFileName(const std::string& name);

// Why a manifest row may not name this file (the client's own files in the download
// directory, names with a directory part or ".."), or null when it may.
const char* OwnedResFileNameReason(const std::string& name);

// A manifest text stamp of 32 hexadecimal digits read as the file's MD5, in upper case as
// md5Text writes it; "" for any other stamp.
std::string ResStampDigest(const char* stamp);

// The download directory, with its trailing "/".
std::string ResDownloadDirectory();

// Whether the file loader reads this name (by its base name) from the download directory.
bool IsDownloadedResource(const std::string& name);

// The digest the local manifest gives the name's base name; "" when it gives none.
std::string DownloadedResourceDigest(const std::string& name);

// Whether the manifest in the download directory came over https. Only then may scripts
// from there run. Kept in the settings file (the user-defaults store).
bool DownloadedScriptsAllowed();
void SetDownloadedScriptsAllowed(bool allowed);

// The copy of the name's base name that the package (or the application archive) holds,
// passing over the download directory; false when there is none.
bool ReadPackagedResource(const std::string& name, std::vector<unsigned char>& out);

// A game table read from `fullPath` may be used unless it lies in the download directory
// and its bytes do not match the digest its local manifest row gives ("ResConfig.tab"
// itself is the manifest and is taken as it is).
bool IsDownloadedTableAccepted(const std::string& fullPath, const unsigned char* data, std::size_t size);

}  // namespace cc
