// Entity reads from a package (plain, zlib, XXTEA, zlib+XXTEA) of 4 KiB, 64 KiB and 1 MiB
// script text, next to the former read path of a zlib entity (the file's size asked, a
// buffer allocated for the stored bytes, the read, the cipher, zlib's uncompress), a raw
// zlib uncompress, a raw libdeflate inflate and a memcpy of the same bytes. Throughput
// counts unpacked bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "res/package/tea.h"
#include "res/package/vxpk.h"

namespace {

// Measures how fast entities come out of a package, with several baselines for the same text. A
// lazily built fixture writes generated text to a temporary folder, packs it under this key as
// twelve entities (three sizes, four kinds) and reopens the saved package with the same key. The
// entity benchmarks look up their entity by kind and size, while the raw ones generate the text
// themselves and never touch the fixture. The size argument therefore serves both as text length
// and as part of an entity name.
const uint32_t kKey[4] = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};

// Script-like text that compresses about as well as real window scripts (roughly 4:1):
// statements built from a vocabulary of identifiers with varying numbers and strings.
std::vector<uint8_t> scriptText(size_t size) {
    static const char* words[] = {"local", "function", "if", "then", "end", "return", "for", "in", "pairs",
                                  "card", "team", "index", "gold", "label", "window", "GetCardInfo", "SetText",
                                  "ShowWindow", "RequestSoldCard", "GetEventParam", "nil", "true", "false",
                                  "self", "count", "level", "star", "exp", "name", "tostring", "tonumber"};
    std::vector<uint8_t> out;
    uint32_t state = 12345;
    // A linear congruential generator modulo 2^32. Its low bits repeat after very short periods,
    // and the callers take small remainders such as % 4 and % 8, so the lowest eight bits are
    // shifted away first.
    auto next = [&] { return (state = state * 1103515245u + 12345u) >> 8; };
    while (out.size() < size) {
        // Indents by 0, 2, 4 or 6 spaces; the line then gets 3 to 8 words.
        std::string line(next() % 4 * 2, ' ');
        for (uint32_t n = 3 + next() % 6; n > 0; --n) {
            line += words[next() % (sizeof words / sizeof *words)];
            uint32_t pick = next() % 8;
            if (pick == 0) line += std::to_string(next() % 100000);
            // With the word "card", pick 0 gives "card42 " (the number was added just above), pick
            // 1 gives card("42"), pick 2 gives "card = ", and 3 to 7 give the word and a space.
            line += pick == 1 ? "(\"" + std::to_string(next() % 997) + "\")" : pick == 2 ? " = " : " ";
        }
        line += "\n";
        out.insert(out.end(), line.begin(), line.end());
    }
    // The loop stops only after a whole line, so the text usually overshoots; cutting it to the
    // exact length may end it in the middle of a line.
    out.resize(size);
    return out;
}

// One package with every kind of entity at both sizes, built once.
struct Fixture {
    std::string dir;
    vxpk_package* package = nullptr;

    Fixture() {
        // Must be a writable array, since mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/package-bench.XXXXXX";
        dir = mkdtemp(pattern);
        vxpk_package* building = nullptr;
        vxpk_package_alloc(&building, kKey);
        for (size_t size : {size_t(4) << 10, size_t(64) << 10, size_t(1) << 20}) {
            std::string src = dir + "/src" + std::to_string(size);
            std::vector<uint8_t> text = scriptText(size);
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the package library is given its path.
            std::ofstream(src, std::ios::binary).write(reinterpret_cast<const char*>(text.data()), std::streamsize(size));
            // The last flag value is the bitwise OR of the two before it: 0x101000 | 0x100010 =
            // 0x101010.
            for (auto [kind, flags] : {std::pair{"plain", 0u}, {"zlib", 0x101000u}, {"xxtea", 0x100010u},
                                       {"zlib_xxtea", 0x101010u}}) {
                vxpk_entity* e = nullptr;
                // The entity name is kind plus size in bytes, for example "zlib65536". The readers
                // build the same string from their size argument, so both sides must change
                // together.
                vxpk_package_add_file(building, src.c_str(), (std::string(kind) + std::to_string(size)).c_str(), &e);
                vxpk_entity_set_flag(e, flags);
            }
        }
        std::string path = dir + "/bench.dat";
        vxpk_package_save(building, path.c_str(), 1);
        // The package under construction is closed and the saved file opened afresh, so the
        // benchmarks read from the finished file.
        vxpk_package_close(building);
        package = vxpk_package_open(path.c_str(), kKey);
    }
    ~Fixture() {
        vxpk_package_close(package);
        std::filesystem::remove_all(dir);
    }
};

Fixture& fixture() {
    // Built on first use and kept until the program exits. The library may call a benchmark
    // function several times while it settles the iteration count, and this keeps the package from
    // being rebuilt each time.
    static Fixture f;
    return f;
}

void readEntity(benchmark::State& state, const char* kind) {
    std::string name = std::string(kind) + std::to_string(state.range(0));
    vxpk_entity* e = vxpk_package_get_entity(fixture().package, name.c_str());
    if (!e) {
        state.SkipWithError("fixture package is missing the entity");
        return;
    }
    // Allocated once to the full unpacked size, so the loop times the entity read without the cost
    // of an output buffer.
    std::vector<uint8_t> out(e->unpacked_size);
    for (auto _ : state) {
        if (!vxpk_entity_read(e, out.data())) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(e->unpacked_size));
    state.counters["stored"] = double(e->stored_size);
}

// The read of a zlib entity as the package library did it before it kept its buffers and
// inflated with libdeflate: the stored bytes into a new buffer, the file size checked with
// fstat, XXTEA undone when present, then zlib.
void formerZlibRead(benchmark::State& state, const char* kind) {
    std::string name = std::string(kind) + std::to_string(state.range(0));
    vxpk_package* package = fixture().package;
    vxpk_entity* e = vxpk_package_get_entity(package, name.c_str());
    if (!e) {
        state.SkipWithError("fixture package is missing the entity");
        return;
    }
    std::vector<uint8_t> out(e->unpacked_size);
    for (auto _ : state) {
        struct stat st;
        // Widened to 64 bits before the addition, so that offset plus size cannot wrap in 32 bits.
        if (fstat(package->fd, &st) != 0 || uint64_t(st.st_size) < e->data_offset + uint64_t(e->stored_size))
            state.SkipWithError("stat failed");
        // The allocation and the free stay inside the loop because they are part of the cost being
        // compared.
        auto* stored = static_cast<uint8_t*>(malloc(e->stored_size));
        if (pread(package->fd, stored, e->stored_size, off_t(package->base_offset) + e->data_offset) !=
            ssize_t(e->stored_size))
            state.SkipWithError("read failed");
        // Decodes in place, destroying the stored form, so every iteration has to read the bytes
        // again.
        if (e->flags & VXPK_FLAG_XXTEA) xxtea_decode_buffer(stored, e->stored_size, package->key, 1);
        // Holds the capacity going in and the unpacked length coming out, so it is set again for
        // each call.
        uLongf length = uLongf(out.size());
        if (uncompress(out.data(), &length, stored, e->stored_size) != Z_OK) state.SkipWithError("inflate failed");
        free(stored);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(e->unpacked_size));
}

void rawLibdeflate(benchmark::State& state) {
    std::vector<uint8_t> text = scriptText(size_t(state.range(0)));
    uLongf packedSize = compressBound(uLong(text.size()));
    std::vector<uint8_t> packed(packedSize), out(text.size());
    // zlib's compress produces a zlib-wrapped stream, which is why the loop calls the zlib variant
    // of libdeflate's decompressor. packedSize enters as the buffer's capacity and leaves as the
    // stream's true length; the vector itself keeps its larger size.
    compress(packed.data(), &packedSize, text.data(), uLong(text.size()));
    // One decompressor serves all iterations, so its allocation is not timed.
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        libdeflate_zlib_decompress(d, packed.data(), packedSize, out.data(), out.size(), nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    libdeflate_free_decompressor(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Inflates from memory to memory with zlib. The gap between this and formerZlibRead for "zlib" is
// the price of the stat, the allocation and the file read.
void rawUncompress(benchmark::State& state) {
    std::vector<uint8_t> text = scriptText(size_t(state.range(0)));
    uLongf packedSize = compressBound(uLong(text.size()));
    std::vector<uint8_t> packed(packedSize), out(text.size());
    compress(packed.data(), &packedSize, text.data(), uLong(text.size()));
    for (auto _ : state) {
        uLongf length = uLongf(out.size());
        uncompress(out.data(), &length, packed.data(), packedSize);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void rawMemcpy(benchmark::State& state) {
    std::vector<uint8_t> text = scriptText(size_t(state.range(0))), out(text.size());
    for (auto _ : state) {
        std::memcpy(out.data(), text.data(), text.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The sizes have to match those the fixture packs; with another value the lookup finds no entity
// and the benchmark is skipped with an error.
constexpr int64_t k4K = 4 << 10, k64K = 64 << 10, k1M = 1 << 20;
BENCHMARK_CAPTURE(readEntity, plain, "plain")->Arg(k4K)->Arg(k64K)->Arg(k1M);
BENCHMARK_CAPTURE(readEntity, zlib, "zlib")->Arg(k4K)->Arg(k64K)->Arg(k1M);
BENCHMARK_CAPTURE(readEntity, xxtea, "xxtea")->Arg(k4K)->Arg(k64K)->Arg(k1M);
BENCHMARK_CAPTURE(readEntity, zlib_xxtea, "zlib_xxtea")->Arg(k4K)->Arg(k64K)->Arg(k1M);
// Only the two zlib kinds fit here, because formerZlibRead runs uncompress on whatever it has
// read.
BENCHMARK_CAPTURE(formerZlibRead, zlib, "zlib")->Arg(k4K)->Arg(k1M);
BENCHMARK_CAPTURE(formerZlibRead, zlib_xxtea, "zlib_xxtea")->Arg(k4K)->Arg(k1M);
BENCHMARK(rawUncompress)->Arg(k4K)->Arg(k64K)->Arg(k1M);
BENCHMARK(rawLibdeflate)->Arg(k4K)->Arg(k64K)->Arg(k1M);
BENCHMARK(rawMemcpy)->Arg(k64K)->Arg(k1M);

}  // namespace
