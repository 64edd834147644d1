#include "res/codec/VXCompress.h"

#include "engine/base/Log.h"
#include "engine/base/ByteOrder.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <vector>

namespace {

constexpr unsigned int kLengthTrailer = 4;

}  // namespace

bool VXLzoCompress::init() {
    // The static local makes lzo_init() run once; later calls return the remembered result.
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

unsigned int VXLzoCompress::getMaxCompressBufferSize(unsigned int length) {
    // lzo1x-1 expands incompressible input by at most length / 16 + 64 + 3, plus the trailer.
    return length > cc::kCodecMaxLength ? 0 : length + length / 16 + 71;
}

bool VXLzoCompress::compressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                   unsigned int capacity, unsigned int* outLength) {
    // lzo1x_1_compress() is not told the capacity, so the worst case must fit beforehand: 1600
    // bytes need 1600 + 100 + 71 = 1771. The length test is needed too, since the bound is 0 for
    // an overlong input and would let a tiny buffer pass.
    if (length > cc::kCodecMaxLength || capacity < getMaxCompressBufferSize(length)) return false;
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    lzo_uint produced = 0;
    int r = lzo1x_1_compress(data, length, out, &produced, work.data());
    if (r != LZO_E_OK) {
        eng::log("internal error - compression failed: %d", r);
        return false;
    }
    eng::log("compressed %d bytes into %d bytes", int(length), int(produced));
    eng::storeLittleEndian<uint32_t>(length, out + produced);
    *outLength = unsigned(produced) + kLengthTrailer;
    return true;
}

bool VXLzoCompress::decompressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                     unsigned int outLength) {
    // A stream that does not decode is bad input, not an internal error: the caller, who
    // knows where the bytes came from, reports it.
    if (length < kLengthTrailer || eng::loadLittleEndian<uint32_t>(data + length - kLengthTrailer) != outLength) {
        return false;
    }
    lzo_uint produced = outLength;
    // The safe decoder checks every read against the input and every write against outLength.
    int r = lzo1x_decompress_safe(data, length - kLengthTrailer, out, &produced, nullptr);
    if (r != LZO_E_OK || produced != outLength) return false;
    eng::log("decompressed %d bytes back into %d bytes", int(length - kLengthTrailer), int(produced));
    return true;
}

bool VXLzoCompress::storedLength(const unsigned char* data, unsigned int length, unsigned int* outLength) {
    if (length < kLengthTrailer) return false;
    unsigned int stored = eng::loadLittleEndian<uint32_t>(data + length - kLengthTrailer);
    // Refuses a length that compressBuffer() could not have accepted, before a caller sizes a
    // buffer by it.
    if (stored > cc::kCodecMaxLength) return false;
    *outLength = stored;
    return true;
}
