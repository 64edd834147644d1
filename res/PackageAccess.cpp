// The package slot table and the plain package API over the package library.
#include "res/PackageAccess.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/base/Log.h"
#include "res/keys/KeyMaterial.h"
#include "res/package/vxpk.h"

namespace {

// A slot is in use exactly when number equals its own position in the table; -1 marks it free,
// since 0 is a valid slot number. A used slot may still have a null package, when the open failed.
struct PackageSlot {
    int number;
    int keyIndex;
    char path[kPackagePathSize];
    vxpk_package* package;
};

struct SlotTable {
    PackageSlot slots[kPackageSlots];
    SlotTable() {
        for (PackageSlot& s : slots) free(s);
    }
    // Only resets the fields and closes nothing, so the package must be closed first or its
    // pointer is lost.
    static void free(PackageSlot& s) {
        s.number = -1;
        s.keyIndex = -1;
        s.path[0] = 0;
        s.package = nullptr;
    }
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

// Turns a caller's slot number into its record, or null when the number is out of range or the
// slot is free. A non-null result does not promise an open package.
PackageSlot* usedSlot(int slot) {
    if (slot < 0 || slot >= kPackageSlots) return nullptr;
    PackageSlot& s = table().slots[slot];
    return s.number == slot ? &s : nullptr;
}

// Wraps any index, negative ones too, into 0..n-1. The remainder of a negative number is negative
// in C++, hence the added n: -1 gives -1 % n = -1, then n - 1.
int reduceKeyIndex(int keyIndex) {
    int n = cc::KeyMaterial::kPackageEntries;
    return ((keyIndex % n) + n) % n;
}

// Opens the package at `path` with the key of `keyIndex`; null when that fails.
vxpk_package* openWithIndex(const char* path, int keyIndex) {
    uint32_t key[4];
    if (!getPackagekey(keyIndex, key)) return nullptr;
    vxpk_package* package = vxpk_package_open(path, key);
    std::memset(key, 0, sizeof key);
    return package;
}

// Closes the package whether or not the save worked, so the caller must not touch the pointer
// afterwards.
bool saveAndClose(vxpk_package* package, const char* path) {
    int rc = vxpk_package_save(package, path, 1);
    if (rc != VXPK_SUCCESS) eng::log("package: cannot save %s: %s", path, vxpk_error_to_str(rc));
    vxpk_package_close(package);
    return rc == VXPK_SUCCESS;
}

bool readEntity(vxpk_package* package, const char* name, unsigned char* buffer, uint32_t* size) {
    if (!package || !name) return false;
    vxpk_entity* e = vxpk_package_get_entity(package, name);
    if (!e) return false;
    // The loaded table vouches for the sizes; the stored bytes must also be in the file
    // before anyone sizes a buffer by them.
    if (!vxpk_entity_is_ready(e)) {
        eng::log("package: cannot decode %s: %s", name, vxpk_error_to_str(VXPK_ERR_ENTITY_NOT_READY));
        return false;
    }
    // The size is set before the buffer is looked at, so a call with a null buffer asks for the
    // size alone. The size is output only: the buffer must already have room for the whole
    // unpacked entity.
    if (size) *size = e->unpacked_size;
    if (buffer && !vxpk_entity_read(e, buffer)) {
        eng::log("package: cannot decode %s: %s", name, vxpk_error_to_str(vxpk_last_error()));
        return false;
    }
    return true;
}

// Adds the file as a new entity with the given flags; false when the name exists.
bool addEntity(vxpk_package* package, const char* name, const char* sourcePath, uint32_t flags) {
    if (!package || !name || !sourcePath) return false;
    vxpk_entity* e = nullptr;
    int rc = vxpk_package_add_file(package, sourcePath, name, &e);
    if (rc != VXPK_SUCCESS) {
        eng::log("package: cannot add %s: %s", name, vxpk_error_to_str(rc));
        return false;
    }
    vxpk_entity_set_flag(e, flags);
    return true;
}

}  // namespace

bool getPackagekey(int keyIndex, uint32_t key[4]) {
    const cc::KeyMaterial* keys = cc::keyMaterial();
    int index = reduceKeyIndex(keyIndex);
    for (int t = 0; t < cc::KeyMaterial::kPackageTables; ++t) {
        const char* entry = keys ? keys->packageKeyEntry(t, index) : nullptr;
        // Entries may hold any 32-bit value, so parse wider than int and keep the low word.
        key[t] = entry ? uint32_t(std::strtoll(entry, nullptr, 10)) : 0;
        if (!entry) {
            // Erases the words taken from earlier tables, so a failure leaves four zeros and not
            // part of a key.
            std::memset(key, 0, 4 * sizeof key[0]);
            return false;
        }
    }
    return true;
}

// Returns the slot already holding this path and key index, or else takes the first free one; -1
// means an unusable path or a full table. Opens are not counted: callers that share a slot lose it
// together at the first close.
int packageOpen(const char* path, int keyIndex) {
    // A length equal to the array size is refused too, which leaves room for the terminating zero
    // in the strcpy below.
    if (!path || std::strlen(path) >= size_t(kPackagePathSize)) return -1;
    for (PackageSlot& s : table().slots) {
        if (s.number >= 0 && s.keyIndex == keyIndex && std::strcmp(s.path, path) == 0) return s.number;
    }
    for (int i = 0; i < kPackageSlots; ++i) {
        PackageSlot& s = table().slots[i];
        if (s.number >= 0) continue;
        s.number = i;
        s.keyIndex = keyIndex;
        std::strcpy(s.path, path);
        // A failed open keeps the slot and still returns its number. Reads and changes on it then
        // return false until packageClose or packageDiscard frees it.
        s.package = openWithIndex(path, keyIndex);
        if (!s.package) eng::log("package: cannot open %s: %s", path, vxpk_error_to_str(vxpk_last_error()));
        return i;
    }
    return -1;
}

bool packageHaveFile(int slot, const char* name) {
    PackageSlot* s = usedSlot(slot);
    return s && s->package && name && vxpk_package_get_entity(s->package, name);
}

bool packageReadFile(int slot, const char* name, unsigned char* buffer, uint32_t* size) {
    PackageSlot* s = usedSlot(slot);
    return s && readEntity(s->package, name, buffer, size);
}

// Changes the open package only; packageClose writes the result to the file, and packageDiscard
// drops it.
bool packageDeleteFile(int slot, const char* name) {
    PackageSlot* s = usedSlot(slot);
    if (!s || !s->package || !name) return false;
    vxpk_entity* e = vxpk_package_get_entity(s->package, name);
    return e && vxpk_package_remove_entity(s->package, e) == VXPK_SUCCESS;
}

bool packageWriteFile(int slot, const char* name, const char* sourcePath) {
    PackageSlot* s = usedSlot(slot);
    return s && addEntity(s->package, name, sourcePath, 0);
}

// Saves even when nothing was changed, and frees the slot even when the save fails. False
// therefore means a free slot, a package that never opened, or a failed save.
bool packageClose(int slot) {
    PackageSlot* s = usedSlot(slot);
    if (!s) return false;
    bool saved = s->package && saveAndClose(s->package, s->path);
    SlotTable::free(*s);
    return saved;
}

int packageCreate(const char* path, int* keyIndex) {
    if (!path || !keyIndex) return 0;
    if (*keyIndex == -1) {
        // The chosen index goes back through keyIndex, because the caller needs it to open the
        // package again. lrand48 is never negative, so the remainder is a valid entry.
        srand48(long(std::time(nullptr)));
        *keyIndex = int(lrand48() % cc::KeyMaterial::kPackageEntries);
    }
    uint32_t key[4];
    if (!getPackagekey(*keyIndex, key)) return 0;
    vxpk_package* package = nullptr;
    int rc = vxpk_package_alloc(&package, key);
    std::memset(key, 0, sizeof key);
    if (rc != VXPK_SUCCESS) return 0;
    rc = vxpk_package_save(package, path, 0);
    vxpk_package_close(package);
    if (rc != VXPK_SUCCESS) eng::log("package: cannot create %s: %s", path, vxpk_error_to_str(rc));
    return rc == VXPK_SUCCESS ? 1 : 0;
}

bool packageOpenFile(const char* path, const char* name, int keyIndex, unsigned char* buffer, uint32_t* size) {
    vxpk_package* package = path ? openWithIndex(path, keyIndex) : nullptr;
    if (!package) return false;
    bool ok = readEntity(package, name, buffer, size);
    vxpk_package_close(package);
    return ok;
}

// Stricter than packageHaveFile: going through readEntity, it also requires the entity to be
// ready, not just listed.
bool packageIsExistFile(const char* path, const char* name, int keyIndex) {
    return packageOpenFile(path, name, keyIndex, nullptr, nullptr);
}

bool packageRemoveFile(const char* path, const char* name, int keyIndex) {
    vxpk_package* package = path ? openWithIndex(path, keyIndex) : nullptr;
    if (!package) return false;
    vxpk_entity* e = name ? vxpk_package_get_entity(package, name) : nullptr;
    if (!e) {
        // Closed without saving, so a missing name leaves the file as it was.
        vxpk_package_close(package);
        return false;
    }
    vxpk_package_remove_entity(package, e);
    return saveAndClose(package, path);
}

bool packageAddFile(const char* path, const char* name, const char* sourcePath, bool compress, bool encrypt,
                    int keyIndex) {
    vxpk_package* package = path ? openWithIndex(path, keyIndex) : nullptr;
    if (!package) return false;
    if (!addEntity(package, name, sourcePath, cc::packageFlags(compress, encrypt))) {
        vxpk_package_close(package);
        return false;
    }
    return saveAndClose(package, path);
}

namespace cc {

// With both options off the result is 0, the same flags packageWriteFile passes.
uint32_t packageFlags(bool compress, bool encrypt) {
    uint32_t flags = 0;
    if (compress || encrypt) flags |= VXPK_FLAG_CIPHER_AFTER_COMPRESS;
    if (compress) flags |= VXPK_FLAG_ZLIB;
    if (encrypt) flags |= VXPK_FLAG_XXTEA;
    return flags;
}

bool packageDiscard(int slot) {
    PackageSlot* s = usedSlot(slot);
    if (!s) return false;
    if (s->package) vxpk_package_close(s->package);
    SlotTable::free(*s);
    return true;
}

void packageCloseAllWithoutSaving() {
    for (PackageSlot& s : table().slots) {
        if (s.package) vxpk_package_close(s.package);
        SlotTable::free(s);
    }
}

}  // namespace cc
