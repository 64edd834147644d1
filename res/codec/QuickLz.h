// QuickLZ level-1 streams: a compressor that produces the exact bytes of the public
// QuickLZ 1.5.0 library at level 1 (streaming buffer 0), and a decoder that checks every
// read against its input and every write against its output.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cc::qlz {

enum class Result {
    Ok = 0,
    Truncated,        // the stream ends before its header or body does
    BadHeader,        // not a level-1 stream, or sizes that disagree
    OutputTooSmall,   // the decompressed size exceeds the caller's buffer
    Corrupt,          // a match refers to nothing or runs past the output
};

// Largest stream compress() can produce for `size` input bytes.
constexpr size_t compressBound(size_t size) { return size + 400; }

// Compresses `size` bytes into `out` (at least compressBound(size) bytes); returns the
// stream length, header included. Incompressible input is stored. The header holds
// 32-bit lengths, so `size` must stay below 4 GiB - 400.
size_t compress(const uint8_t* in, size_t size, uint8_t* out);

// Reads the stream header: total stream length and decompressed length.
Result readHeader(const uint8_t* stream, size_t available, size_t* streamSize, size_t* decompressedSize);

// Decodes one stream of `available` bytes into `out` (capacity bytes). On success stores
// the decompressed length in *written.
Result decompress(const uint8_t* stream, size_t available, uint8_t* out, size_t capacity, size_t* written);

}  // namespace cc::qlz
