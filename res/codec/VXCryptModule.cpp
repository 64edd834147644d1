/*
 * Keeps keyed cipher objects in numbered slots and offers them through C functions. A slot is
 * filled only after its object has been created, initialised and keyed, so an object found in a
 * slot is ready for use. The C functions forward to one shared module, which exists between the
 * first initVxCryptModule and the matching last destroyVxCryptModule; outside that span they
 * refuse. File operations run the same size query and buffer call that a C caller would make.
 */
#include "res/codec/VXCryptModule.h"

#include "res/codec/FileBytes.h"

#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

VXCryptModule::VXCryptModule() {
    // Seeded from the clock like srand48, but private, so other users of the 48-bit
    // generator are not disturbed.
    const unsigned long seed = static_cast<unsigned long>(std::time(nullptr));
    // The state is laid out as srand48 does it, lowest word first: a seed of 0x12345678 puts
    // 0x5678 in the middle word and 0x1234 in the top one.
    random_[0] = 0x330E;
    random_[1] = static_cast<unsigned short>(seed);
    random_[2] = static_cast<unsigned short>(seed >> 16);
}

std::unique_ptr<VXCrypt> VXCryptModule::createCrypt(int algorithm, int compressor) {
    // Refused before anything is built, since the VXCrypt constructor accepts an unknown id and
    // simply goes without a compressor.
    if (compressor < VXCrypt::COMPRESS_NONE || compressor > VXCrypt::COMPRESS_BZ2) return nullptr;
    std::unique_ptr<VXCrypt> made;
    switch (algorithm) {
        case CRYPT_DES: made = std::make_unique<VXDesCrypt>(compressor); break;
        case CRYPT_AES: made = std::make_unique<VXAesCrypt>(compressor); break;
        case CRYPT_RC4: made = std::make_unique<VXRc4Crypt>(compressor); break;
        case CRYPT_RSA: made = std::make_unique<VXRsaCrypt>(compressor); break;
        case CRYPT_MD5: made = std::make_unique<VXMd5Crypt>(compressor); break;
        default: return nullptr;
    }
    // A compressor that could not be made (its library failed to start) leaves none.
    if (made->compressorId() != compressor || !made->init()) return nullptr;
    return made;
}

// Empties the slot first, so the old object is gone even if the new one fails. The fields are set
// only once the new object has its key.
bool VXCryptModule::fill(Slot& slot, int algorithm, int compressor, int keyParameter) {
    slot = Slot();
    std::unique_ptr<VXCrypt> made = createCrypt(algorithm, compressor);
    // The division drops the remainder, so parameters 46, 47 and 48 all select key index 10.
    // Parameters below 14 give a negative index, which setKey has to reduce into its table.
    if (!made || !made->setKey(keyIndexFromParameter(keyParameter))) return false;
    slot.keyParameter = keyParameter;
    slot.algorithm = algorithm;
    slot.crypt = std::move(made);
    return true;
}

int VXCryptModule::addCrypt(int algorithm, int compressor) {
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[i].keyParameter != -1) continue;
        // nrand48 returns no negative numbers, so a random parameter cannot equal the -1 of a free
        // slot. A failed fill ends the search; later slots are not tried.
        return fill(slots_[i], algorithm, compressor, static_cast<int>(nrand48(random_))) ? i : -1;
    }
    return -1;
}

bool VXCryptModule::setCrypt(int algorithm, int compressor, int keyParameter, int slot) {
    if (slot < 0 || slot >= kSlots) return false;
    // A bad algorithm id is refused before the slot is touched, while a bad compressor id gets as
    // far as fill, which empties the slot.
    if (algorithm < CRYPT_DES || algorithm > CRYPT_MD5) return false;
    Slot& s = slots_[slot];
    // Keeping the object also keeps its running state: an RC4 slot set again with the same values
    // continues its key streams. Removing the slot first forces a fresh start.
    if (s.crypt && s.algorithm == algorithm && s.keyParameter == keyParameter &&
        s.crypt->compressorId() == compressor) {
        return true;
    }
    return fill(s, algorithm, compressor, keyParameter);
}

bool VXCryptModule::getCrypt(int* algorithm, int* compressor, int* keyParameter, int slot) const {
    // This lookup also checks the range, which makes the indexing below valid. Each output pointer
    // may be null if the caller does not want that value.
    const VXCrypt* c = crypt(slot);
    if (!c) return false;
    if (algorithm) *algorithm = slots_[slot].algorithm;
    if (compressor) *compressor = c->compressorId();
    if (keyParameter) *keyParameter = slots_[slot].keyParameter;
    return true;
}

bool VXCryptModule::removeCrypt(int slot) {
    if (!crypt(slot)) return false;
    // Assigning an empty Slot destroys the object, so pointers obtained earlier from crypt for
    // this slot must no longer be used.
    slots_[slot] = Slot();
    return true;
}

// The slot keeps ownership; the pointer is good until the slot is refilled or removed, or the
// module is destroyed.
VXCrypt* VXCryptModule::crypt(int slot) const {
    if (slot < 0 || slot >= kSlots) return nullptr;
    return slots_[slot].crypt.get();
}

// ---------------------------------------------------------------------------- C interface

namespace {

// Non-null exactly while g_references is above zero.
VXCryptModule* g_module = nullptr;
int g_references = 0;

// A missing module, a slot out of range and a free slot all give null, so callers need a single
// test.
VXCrypt* slotCrypt(int slot) { return g_module ? g_module->crypt(slot) : nullptr; }

// Reads, transforms and writes a whole file through one slot.
int transformFile(const char* sourcePath, const char* targetPath, int slot, bool encrypt) {
    VXCrypt* crypt = slotCrypt(slot);
    if (!crypt || !sourcePath || !targetPath) return 0;
    try {
        std::vector<unsigned char> in;
        std::string error;
        if (!cc::readFileBytes(sourcePath, &in, cc::kCodecMaxLength, &error)) return 0;
        unsigned int length = unsigned(in.size());
        unsigned int size = encrypt ? crypt->getEncryptedBufferSize(in.data(), length)
                                    : crypt->getDecryptedBufferSize(in.data(), length);
        // Zero is a refusal, not an empty result: even the frame of an empty input has its 4-byte
        // trailer.
        if (size == 0) return 0;
        std::vector<unsigned char> out(size);
        unsigned int produced = 0;
        bool ok = encrypt ? crypt->encryptBuffer(in.data(), length, out.data(), size, &produced)
                          : crypt->decryptBuffer(in.data(), length, out.data(), size, &produced);
        if (!ok) return 0;
        // Writes `produced` bytes, since the size asked for when decrypting can exceed the plain
        // text. This is the only write, so an earlier failure leaves the target alone.
        return cc::writeFileReplacing(targetPath, out.data(), produced, 0644, &error) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        // Turns an allocation failure into a result, so that it does not reach C callers as an
        // exception.
        return 0;
    }
}

}  // namespace

extern "C" {

int initVxCryptModule(void) {
    if (!g_module) {
        g_module = new (std::nothrow) VXCryptModule();
        if (!g_module) return 0;
    }
    // The count is at least 1 here, which leaves 0 to mean that creation failed.
    return ++g_references;
}

void destroyVxCryptModule(void) {
    // Surplus destroy calls do nothing, so the count cannot go negative.
    if (g_references == 0) return;
    if (--g_references == 0) {
        // Frees every slot's object along with the module.
        delete g_module;
        g_module = nullptr;
    }
}

// Failure is -1 because 0 is a valid slot number.
int addCrypt(int algorithm, int compressor) { return g_module ? g_module->addCrypt(algorithm, compressor) : -1; }

int setCrypt(int algorithm, int compressor, int keyParameter, int slot) {
    // The && binds tighter than the ?:, so a missing module gives 0 as well.
    return g_module && g_module->setCrypt(algorithm, compressor, keyParameter, slot) ? 1 : 0;
}

int getCrypt(int* algorithm, int* compressor, int* keyParameter, int slot) {
    return g_module && g_module->getCrypt(algorithm, compressor, keyParameter, slot) ? 1 : 0;
}

int removeCrypt(int slot) { return g_module && g_module->removeCrypt(slot) ? 1 : 0; }

int getEncryptedBufferSize(const unsigned char* data, unsigned int length, unsigned int* size, int slot) {
    VXCrypt* crypt = slotCrypt(slot);
    // Null data is accepted only together with a zero length, as an empty input.
    if (!crypt || !size || (!data && length)) return 0;
    *size = crypt->getEncryptedBufferSize(data, length);
    return *size ? 1 : 0;
}

int encryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out, unsigned int* outLength,
                  int slot) {
    VXCrypt* crypt = slotCrypt(slot);
    if (!crypt || !outLength || !out || (!data && length)) return 0;
    unsigned int produced = 0;
    // The capacity is passed by value and *outLength is changed only on success, so a failed call
    // leaves the caller's value in place.
    if (!crypt->encryptBuffer(data, length, out, *outLength, &produced)) return 0;
    *outLength = produced;
    return 1;
}

int getDecryptedBufferSize(const unsigned char* data, unsigned int length, unsigned int* size, int slot) {
    VXCrypt* crypt = slotCrypt(slot);
    // Data is required even for a zero length, because an empty buffer cannot be a frame.
    if (!crypt || !size || !data) return 0;
    *size = crypt->getDecryptedBufferSize(data, length);
    return *size ? 1 : 0;
}

// The slot needs the algorithm, compressor and key parameter used to encrypt, as the trailer
// records only the plain length. RC4 frames must also be deciphered in the order they were made,
// because the key stream runs on between calls.
int decryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out, unsigned int* outLength,
                  int slot) {
    VXCrypt* crypt = slotCrypt(slot);
    if (!crypt || !outLength || !out || !data) return 0;
    unsigned int produced = 0;
    // On success a capacity of 132 for a 100-byte text comes back as 100.
    if (!crypt->decryptBuffer(data, length, out, *outLength, &produced)) return 0;
    *outLength = produced;
    return 1;
}

// The whole file becomes a single frame, held in memory together with its source.
int encryptFile(const char* sourcePath, const char* targetPath, int slot) {
    return transformFile(sourcePath, targetPath, slot, true);
}

int decryptFile(const char* sourcePath, const char* targetPath, int slot) {
    return transformFile(sourcePath, targetPath, slot, false);
}

}  // extern "C"
