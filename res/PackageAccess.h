// The package slot table: up to 20 open packages addressed by slot number, the plain
// package API on top of the package library, the one-shot operations of the packing
// tools, and the package key built from the key material by key index.
#pragma once

#include <cstdint>

// Number of package slots, and the longest package path a slot holds (NUL included).
constexpr int kPackageSlots = 20;
constexpr int kPackagePathSize = 1024;

// Builds the package key of `keyIndex` (reduced mod 512) from the loaded key material.
// False, with a zero key, when no key material is loaded.
bool getPackagekey(int keyIndex, uint32_t key[4]);

// Slot API. packageOpen returns a slot number, or -1 for a bad path or a full table; a slot
// whose package failed to open stays in use and reports every entity as absent.
int packageOpen(const char* path, int keyIndex);
bool packageHaveFile(int slot, const char* name);
// With a buffer (of at least the unpacked size) reads the entity into it; in every case
// stores the unpacked size. False when the entity is absent or cannot be decoded.
bool packageReadFile(int slot, const char* name, unsigned char* buffer, uint32_t* size);
bool packageDeleteFile(int slot, const char* name);
bool packageWriteFile(int slot, const char* name, const char* sourcePath);
// Saves the package over its path (when it has one open), closes it and frees the slot.
bool packageClose(int slot);

// One-shot operations: open by path, act, save when something changed, close.
// A key index of -1 is replaced by a random one in 0-511 and handed back.
int packageCreate(const char* path, int* keyIndex);
bool packageOpenFile(const char* path, const char* name, int keyIndex, unsigned char* buffer, uint32_t* size);
bool packageIsExistFile(const char* path, const char* name, int keyIndex);
bool packageRemoveFile(const char* path, const char* name, int keyIndex);
bool packageAddFile(const char* path, const char* name, const char* sourcePath, bool compress, bool encrypt,
                    int keyIndex);

namespace cc {

// Flags of an entity added by the packing tools.
uint32_t packageFlags(bool compress, bool encrypt);

// Closes the slot's package without saving and frees the slot; false for a bad or free slot.
bool packageDiscard(int slot);
// Frees every slot without saving (tests and shutdown).
void packageCloseAllWithoutSaving();

}  // namespace cc
