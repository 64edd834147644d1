/*
 * Gives whole entries of a zip file as byte vectors through one minizip handle, opened in open and
 * closed in the destructor. That handle carries a single current entry, which hasEntry, read and
 * entryNames all move, so each call positions it afresh and calls on the same object must not
 * overlap. read trusts neither the claimed size nor a clean end of data alone: both must agree
 * before it reports success.
 */
#include "engine/res/ZipArchive.h"

#include "engine/base/Log.h"

#include <minizip/unzip.h>

#include <algorithm>

namespace eng {
namespace {
// A claimed size is only a hint for the first allocation; the data decides.
constexpr std::size_t kMaxReserve = 16u << 20;
constexpr unsigned kChunk = 64u << 10;
}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path) {
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<ZipArchive>(new ZipArchive(zip, path));
}

ZipArchive::~ZipArchive() { unzClose(static_cast<unzFile>(handle_)); }

bool ZipArchive::hasEntry(const std::string& name) {
    return unzLocateFile(static_cast<unzFile>(handle_), name.c_str(), 1) == UNZ_OK;
}

bool ZipArchive::read(const std::string& name, std::vector<unsigned char>& out) {
    unzFile zip = static_cast<unzFile>(handle_);
    out.clear();
    if (unzLocateFile(zip, name.c_str(), 1) != UNZ_OK) return false;
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        log("ZipArchive: cannot open entry %s of %s", name.c_str(), path_.c_str());
        return false;
    }
    // A claim of 3 GB reserves only 16 MB here; the vector grows past that if the data really
    // comes.
    out.reserve(std::min<std::size_t>(info.uncompressed_size, kMaxReserve));
    unsigned char chunk[kChunk];
    bool ok = true;
    for (;;) {
        int n = unzReadCurrentFile(zip, chunk, kChunk);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
        // Stops at the first chunk past the claim: an entry claiming 100 bytes but unpacking to
        // megabytes ends after one chunk of at most 64 KiB.
        if (out.size() > info.uncompressed_size) {
            ok = false;
            break;
        }
    }
    // unzCloseCurrentFile checks the CRC once the whole entry has been read.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    if (ok && out.size() != info.uncompressed_size) ok = false;
    if (!ok) {
        log("ZipArchive: entry %s of %s is damaged", name.c_str(), path_.c_str());
        // A failed read leaves the output empty; an empty entry does too, but returns true.
        out.clear();
    }
    return ok;
}

std::vector<std::string> ZipArchive::entryNames() {
    unzFile zip = static_cast<unzFile>(handle_);
    std::vector<std::string> names;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        char name[1024];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        names.emplace_back(name);
    }
    return names;
}

}  // namespace eng
