// The cipher algorithms of the compression and cipher module: a common base that owns an
// optional compressor and frames its output, and one class per algorithm (triple DES,
// AES-128, RC4, RSA-1024, MD5) over OpenSSL. Keys come from the loaded key material.
#pragma once

#include "res/codec/VXCompress.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct evp_cipher_ctx_st;
struct evp_cipher_st;

namespace cc {
class KeyMaterial;
}
struct evp_pkey_st;

class VXCrypt {
public:
    enum compressAlgorithmEnum {
        COMPRESS_NONE = 0,
        COMPRESS_QLZ = 1,
        COMPRESS_LZMA = 2,
        COMPRESS_LZO = 3,
        COMPRESS_ZLIB = 4,
        COMPRESS_BZ2 = 5,
    };

    // Takes no compressor for COMPRESS_NONE or an unknown id (compressorId() then says 0).
    explicit VXCrypt(int compressor);
    virtual ~VXCrypt();
    VXCrypt(const VXCrypt&) = delete;
    VXCrypt& operator=(const VXCrypt&) = delete;

    virtual bool init();
    // Selects key `keyIndex` from this algorithm's table (reduced into the table's range);
    // false when no key material is loaded.
    virtual bool setKey(int keyIndex) = 0;
    virtual int getKey() const { return keyIndex_; }
    // Appends a new key table for this algorithm, in the key-file format.
    virtual bool generateKey(std::string* keyFileLines) = 0;
    // Enciphers `length` bytes into `out` (`capacity` bytes, at least
    // getEncryptedBufferSize); stores the frame length in *outLength.
    virtual bool encryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                               unsigned int capacity, unsigned int* outLength);
    // Exact length of the frame encryptBuffer makes of this input; 0 when it cannot.
    virtual unsigned int getEncryptedBufferSize(const unsigned char* data, unsigned int length);
    // Deciphers a frame into `out` (`capacity` bytes, at least getDecryptedBufferSize).
    // A frame whose lengths do not add up gives false and no output.
    virtual bool decryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                               unsigned int capacity, unsigned int* outLength);
    // The larger of the frame length and its trailer; 0 for a frame that is not well formed.
    virtual unsigned int getDecryptedBufferSize(const unsigned char* data, unsigned int length);

    int compressorId() const { return compressorId_; }
    VXCompress* compressor() const { return compressor_.get(); }
    bool hasKey() const { return keyed_; }

protected:
    // The cipher over the (possibly compressed) body, without the 4-byte trailer.
    virtual uint64_t cipheredSize(uint64_t bodyLength) const = 0;
    virtual bool cipher(const unsigned char* body, unsigned int length, unsigned char* out) = 0;
    // Checks the layout of the ciphered part of a frame (whole blocks, a sane tail length)
    // and gives the most body bytes it can decode to.
    virtual bool decipheredBound(const unsigned char* frame, unsigned int cipheredLength,
                                 unsigned int* maxBodyLength) const = 0;
    // Deciphers into `body` (room for the bound); stores the body length.
    virtual bool decipher(const unsigned char* frame, unsigned int cipheredLength, unsigned char* body,
                          unsigned int* bodyLength) = 0;

    // Key index reduced into a table of `tableSize` entries (never negative).
    static int reduceIndex(int keyIndex, int tableSize);

    int keyIndex_ = 0;
    bool keyed_ = false;

private:
    bool prepareBody(const unsigned char* data, unsigned int length, std::vector<unsigned char>* compressed,
                     const unsigned char** body, unsigned int* bodyLength);
    bool checkFrame(const unsigned char* data, unsigned int length, unsigned int* plainLength,
                    unsigned int* maxBodyLength) const;

    int compressorId_;
    std::unique_ptr<VXCompress> compressor_;
};

// What each stream or chunk cipher below declares: the constructor (taking the compressor
// id), the key operations, and the four steps VXCrypt frames.
#define VXCRYPT_KEYED_CIPHER_OPERATIONS                                                             \
public:                                                                                             \
    using VXCrypt::VXCrypt;                                                                         \
    bool setKey(int keyIndex) override;                                                             \
    bool generateKey(std::string* keyFileLines) override;                                           \
                                                                                                    \
protected:                                                                                          \
    uint64_t cipheredSize(uint64_t bodyLength) const override;                                      \
    bool cipher(const unsigned char* body, unsigned int length, unsigned char* out) override;       \
    bool decipheredBound(const unsigned char* frame, unsigned int cipheredLength,                   \
                         unsigned int* maxBodyLength) const override;                               \
    bool decipher(const unsigned char* frame, unsigned int cipheredLength, unsigned char* body,     \
                  unsigned int* bodyLength) override;

// A block cipher in ECB over fixed-size chunks, the framing AES and DES share: whole
// chunks are enciphered as they are; a last partial chunk is zero-padded and followed by
// its length (4 bytes, little-endian, 1 to chunk - 1).
class VXBlockCrypt : public VXCrypt {
public:
    static constexpr unsigned int kMaxChunk = 64;
    static constexpr unsigned int kMaxKeySize = 24;

    // What sets one block cipher apart from another.
    struct Cipher {
        const evp_cipher_st* (*ecb)();  // OpenSSL's ECB mode of the cipher
        unsigned int chunk;             // a multiple of its block size, at most kMaxChunk
        int tableSize;                  // keys in the cipher's table of the key material
        // Copies key `index` (0 to tableSize - 1) of the table; its key length is at most
        // kMaxKeySize.
        void (*copyKey)(const cc::KeyMaterial& keys, int index, unsigned char* key);
        // Appends a new key table for the cipher, in the key-file format.
        bool (*generateKey)(std::string* keyFileLines);
    };

    VXBlockCrypt(int compressor, const Cipher& cipher);
    ~VXBlockCrypt() override;

    bool setKey(int keyIndex) final;
    bool generateKey(std::string* keyFileLines) final;

protected:
    uint64_t cipheredSize(uint64_t bodyLength) const override;
    bool cipher(const unsigned char* body, unsigned int length, unsigned char* out) override;
    bool decipheredBound(const unsigned char* frame, unsigned int cipheredLength,
                         unsigned int* maxBodyLength) const override;
    bool decipher(const unsigned char* frame, unsigned int cipheredLength, unsigned char* body,
                  unsigned int* bodyLength) override;

private:
    // Runs the cipher over whole blocks.
    bool ecb(bool encrypt, const unsigned char* in, unsigned int length, unsigned char* out) const;

    const Cipher& cipher_;
    unsigned char key_[kMaxKeySize] = {};
};

// AES-128 over 16-byte chunks.
class VXAesCrypt : public VXBlockCrypt {
public:
    explicit VXAesCrypt(int compressor);
};

// Three-key triple DES (EDE) over 64-byte chunks (eight DES blocks).
class VXDesCrypt : public VXBlockCrypt {
public:
    explicit VXDesCrypt(int compressor);
};

// RC4 with an 8-byte key. Enciphering and deciphering each keep their own key stream,
// started by setKey and continued from call to call.
class VXRc4Crypt : public VXCrypt {
    VXCRYPT_KEYED_CIPHER_OPERATIONS

public:
    ~VXRc4Crypt() override;

private:
    evp_cipher_ctx_st* encryptStream_ = nullptr;
    evp_cipher_ctx_st* decryptStream_ = nullptr;
};

// RSA-1024 with PKCS #1 v1.5 padding: 117-byte chunks, each enciphered with the public
// key into a 128-byte block; deciphered with the private key.
class VXRsaCrypt : public VXCrypt {
    VXCRYPT_KEYED_CIPHER_OPERATIONS

public:
    static constexpr unsigned int kChunk = 117;
    static constexpr unsigned int kBlock = 128;

    ~VXRsaCrypt() override;

private:
    evp_pkey_st* key_ = nullptr;
};

#undef VXCRYPT_KEYED_CIPHER_OPERATIONS

// MD5: "enciphering" writes the 16-byte digest of the input; deciphering is refused.
class VXMd5Crypt : public VXCrypt {
public:
    static constexpr unsigned int kDigestSize = 16;

    using VXCrypt::VXCrypt;
    bool setKey(int keyIndex) override;
    bool generateKey(std::string* keyFileLines) override;
    bool encryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out, unsigned int capacity,
                       unsigned int* outLength) override;
    unsigned int getEncryptedBufferSize(const unsigned char* data, unsigned int length) override;
    bool decryptBuffer(const unsigned char* data, unsigned int length, unsigned char* out, unsigned int capacity,
                       unsigned int* outLength) override;
    unsigned int getDecryptedBufferSize(const unsigned char* data, unsigned int length) override;

protected:
    uint64_t cipheredSize(uint64_t) const override { return kDigestSize; }
    bool cipher(const unsigned char*, unsigned int, unsigned char*) override { return false; }
    bool decipheredBound(const unsigned char*, unsigned int, unsigned int*) const override { return false; }
    bool decipher(const unsigned char*, unsigned int, unsigned char*, unsigned int*) override { return false; }
};

namespace cc {
// Makes the default and legacy OpenSSL providers available (RC4 lives in the legacy
// one). Safe to call repeatedly; false when a provider cannot be loaded.
bool loadCipherProviders();
}  // namespace cc
