#include "res/codec/VXCompress.h"

#include "engine/base/ByteOrder.h"

#include <LzmaDec.h>
#include <LzmaEnc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void* lzmaAlloc(void*, size_t size) { return std::malloc(size); }
void lzmaFree(void*, void* address) { std::free(address); }
ISzAlloc g_lzmaAlloc = {lzmaAlloc, lzmaFree};

}  // namespace

unsigned int VXLzmaCompress::getMaxCompressBufferSize(unsigned int length) {
    return length > cc::kCodecMaxLength ? 0 : length + length / 3 + 133;
}

bool VXLzmaCompress::compressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                    unsigned int capacity, unsigned int* outLength) {
    if (length > cc::kCodecMaxLength || capacity < LZMA_PROPS_SIZE) return false;
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.dictSize = kDictionarySize;
    SizeT propsSize = LZMA_PROPS_SIZE;
    SizeT produced = capacity - LZMA_PROPS_SIZE;
    SRes r = LzmaEncode(out + LZMA_PROPS_SIZE, &produced, data, length, &props, out, &propsSize, 0, nullptr,
                        &g_lzmaAlloc, &g_lzmaAlloc);
    if (r != SZ_OK || propsSize != LZMA_PROPS_SIZE) return false;
    *outLength = unsigned(produced + LZMA_PROPS_SIZE);
    return true;
}

bool VXLzmaCompress::decompressBuffer(const unsigned char* data, unsigned int length, unsigned char* out,
                                      unsigned int outLength) {
    if (length < LZMA_PROPS_SIZE) return false;
    // The properties name the dictionary size, which the decoder allocates. No match can
    // reach back past the output, so a dictionary larger than the output (at least 4 KiB)
    // is never needed: a damaged header cannot make us allocate gigabytes.
    unsigned char props[LZMA_PROPS_SIZE];
    std::memcpy(props, data, LZMA_PROPS_SIZE);
    uint32_t dictionary = eng::loadLittleEndian<uint32_t>(props + 1);
    dictionary = std::min(dictionary, std::max<uint32_t>(outLength, 1u << 12));
    eng::storeLittleEndian(dictionary, props + 1);
    CLzmaDec state;
    LzmaDec_Construct(&state);
    if (LzmaDec_Allocate(&state, props, LZMA_PROPS_SIZE, &g_lzmaAlloc) != SZ_OK) return false;
    LzmaDec_Init(&state);
    unsigned char none = 0;
    if (outLength == 0) out = &none;  // the SDK copies to its output even for zero bytes
    size_t inPos = LZMA_PROPS_SIZE;
    size_t outPos = 0;
    bool ok = false;
    // Steps of at most kDecodeStep input and output bytes, until the output is full or
    // the stream ends. The step that fills the output must also end the stream there, so
    // a stream holding more than outLength bytes is refused.
    for (;;) {
        SizeT inStep = std::min<size_t>(kDecodeStep, length - inPos);
        SizeT outStep = std::min<size_t>(kDecodeStep, outLength - outPos);
        const bool filling = outPos + outStep == outLength;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        SRes r = LzmaDec_DecodeToBuf(&state, out + outPos, &outStep, data + inPos, &inStep,
                                     filling ? LZMA_FINISH_END : LZMA_FINISH_ANY, &status);
        inPos += inStep;
        outPos += outStep;
        if (r != SZ_OK) break;
        if (outPos == outLength) {
            ok = status == LZMA_STATUS_MAYBE_FINISHED_WITHOUT_MARK || status == LZMA_STATUS_FINISHED_WITH_MARK;
            break;
        }
        if (status == LZMA_STATUS_FINISHED_WITH_MARK) break;  // ended early
        if (inStep == 0 && outStep == 0) break;               // input exhausted: the stream is short
    }
    LzmaDec_Free(&state, &g_lzmaAlloc);
    return ok && outPos == outLength;
}
