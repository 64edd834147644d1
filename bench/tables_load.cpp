// The game tables of the large resource set (26 tables, about 13 MB): reading their bytes
// with the file loader next to one plain read() each, and parsing them with the table
// reader next to a plain C reader of the same rules that keeps every text without pooling
// it. Throughput counts table bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/res/FileUtils.h"
#include "res/LoadTable.h"

namespace {

// Measures reading and parsing of the tables separately and then together. The .tab files are read
// once into memory, and that shared set gives the benchmarks their file paths, their ready-made
// texts and the byte total behind the throughput. Each benchmark first asks haveTables, which also
// triggers that loading, so it stays outside the timed loop. PlainTable is the baseline parser;
// like LoadTable, it is built afresh for each text, so allocating and freeing its storage is part
// of the measured time.
struct LargeSetTables {
    LargeSetTables() {
        const std::filesystem::path dir = std::filesystem::path(CARDCORE_LARGE_SET) / "game";
        std::error_code error;
        // With the error code passed in, a directory that can't be opened gives an empty range
        // instead of an exception; texts then stays empty and haveTables skips the benchmark.
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (entry.path().extension() != ".tab") continue;
            paths.push_back(entry.path().string());
            std::size_t size = 0;
            // The loader hands over an array the caller must free with delete[], so the bytes are
            // copied into texts first.
            unsigned char* data = eng::FileUtils::readDiskFile(paths.back(), &size);
            texts.emplace_back(reinterpret_cast<const char*>(data), size);
            delete[] data;
            bytes += int64_t(size);
        }
    }
    // Both vectors grow together, so paths[i] and texts[i] belong to the same file.
    std::vector<std::string> paths, texts;
    int64_t bytes = 0;
};

const LargeSetTables& tables() {
    // Built on the first call and kept for the whole process, so later benchmarks reuse the loaded
    // texts.
    static LargeSetTables set;
    return set;
}

bool haveTables(benchmark::State& state) {
    if (!tables().texts.empty()) return true;
    state.SkipWithError("no large resource set: `make bench` builds it");
    return false;
}

// The plain reader: a byte loop over lines and tab-separated fields, integers as atoi
// reads them, reals with strtod, every text copied with its zero into one block.
struct PlainTable {
    // One letter for each recognised column of the header: i, f or s. Data rows are read in this
    // order.
    std::vector<char> types;
    // Cells of all rows end to end, 32 bits each: an integer, the bits of a float, or for a text
    // the offset just past its terminating zero in texts.
    std::vector<int32_t> cells;
    std::vector<char> texts;

    void read(const char* data, size_t size) {
        const char* end = data + size;
        bool header = false;
        for (const char* at = data; at < end;) {
            const char* stop = at;
            while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
            const char* line = at;
            const size_t length = size_t(stop - at);
            at = stop;
            while (at < end && (*at == '\r' || *at == '\n')) ++at;
            // A # in the first or second character marks a comment line. Such lines are passed
            // over before the header test, so comments may stand above the header.
            if (length == 0 || line[0] == '#' || (length > 1 && line[1] == '#')) continue;
            // The first line that is neither empty nor a comment names the column types and
            // produces no cells.
            if (!header) {
                header = true;
                for (const char* f = line; f < line + length;) {
                    const char* t = f;
                    while (t < line + length && *t != '\t') ++t;
                    if (t - f == 3 && std::memcmp(f, "INT", 3) == 0) types.push_back('i');
                    if (t - f == 5 && std::memcmp(f, "FLOAT", 5) == 0) types.push_back('f');
                    if (t - f == 6 && std::memcmp(f, "STRING", 6) == 0) types.push_back('s');
                    f = t + 1;
                }
                continue;
            }
            const char* f = line;
            for (char type : types) {
                const char* t = f;
                while (t < line + length && *t != '\t') ++t;
                char field[64];
                // Numbers are cut to 63 characters to leave room for the zero; texts bypass this
                // buffer and keep their full length.
                size_t n = std::min(size_t(t - f), sizeof field - 1);
                if (type == 's') {
                    texts.insert(texts.end(), f, t);
                    texts.push_back(0);
                    // With "ab" and then "c" as the first two texts, the cells are 3 and 5: each
                    // text starts where the one before it ended.
                    cells.push_back(int32_t(texts.size()));
                } else {
                    // atoi and strtod need a terminated string, and a field in the file ends at a
                    // tab or line break instead.
                    std::memcpy(field, f, n);
                    field[n] = 0;
                    cells.push_back(type == 'i' ? std::atoi(field) : std::bit_cast<int32_t>(float(std::strtod(field, nullptr))));
                }
                // A short row ends here with fewer cells than types. A row "5" and a tab under two
                // INT columns still gives two cells, 5 and 0, because the tab opens an empty last
                // field.
                if (t >= line + length) break;
                f = t + 1;
            }
        }
    }
};

void BM_ReadTablesFileLoader(benchmark::State& state) {
    if (!haveTables(state)) return;
    for (auto _ : state) {
        for (const std::string& path : tables().paths) {
            std::size_t size = 0;
            unsigned char* data = eng::FileUtils::readDiskFile(path, &size);
            benchmark::DoNotOptimize(data);
            delete[] data;
        }
    }
    // One iteration covers every table, so the total size is multiplied by the iterations.
    state.SetBytesProcessed(state.iterations() * tables().bytes);
}
BENCHMARK(BM_ReadTablesFileLoader)->Unit(benchmark::kMillisecond);

// The floor of a read: the size known, one buffer, one read() per file.
void BM_ReadTablesOneRead(benchmark::State& state) {
    if (!haveTables(state)) return;
    for (auto _ : state) {
        for (const std::string& path : tables().paths) {
            int fd = ::open(path.c_str(), O_RDONLY);
            struct stat st;
            ::fstat(fd, &st);
            auto* data = new unsigned char[size_t(st.st_size) + 1];
            // Passing the result to DoNotOptimize keeps the otherwise unused read from being
            // discarded.
            benchmark::DoNotOptimize(::read(fd, data, size_t(st.st_size)));
            ::close(fd);
            delete[] data;
        }
    }
    state.SetBytesProcessed(state.iterations() * tables().bytes);
}
BENCHMARK(BM_ReadTablesOneRead)->Unit(benchmark::kMillisecond);

void BM_ParseTablesPlainReader(benchmark::State& state) {
    if (!haveTables(state)) return;
    for (auto _ : state) {
        for (const std::string& text : tables().texts) {
            PlainTable table;
            table.read(text.data(), text.size());
            benchmark::DoNotOptimize(table.cells.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * tables().bytes);
}
BENCHMARK(BM_ParseTablesPlainReader)->Unit(benchmark::kMillisecond);

void BM_ParseTables(benchmark::State& state) {
    if (!haveTables(state)) return;
    for (auto _ : state) {
        for (const std::string& text : tables().texts) {
            LoadTable table;
            table.ReadFileFromBuffer(text);
            benchmark::DoNotOptimize(table.GetRowCount());
        }
    }
    state.SetBytesProcessed(state.iterations() * tables().bytes);
}
BENCHMARK(BM_ParseTables)->Unit(benchmark::kMillisecond);

// What start-up does: each file read through the loader and parsed.
void BM_LoadTables(benchmark::State& state) {
    if (!haveTables(state)) return;
    for (auto _ : state) {
        for (const std::string& path : tables().paths) {
            std::size_t size = 0;
            unsigned char* data = eng::FileUtils::readDiskFile(path, &size);
            LoadTable table;
            table.ReadFileFromBuffer(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
            benchmark::DoNotOptimize(table.GetRowCount());
            // The buffer is freed inside the loop, so its release counts towards the time as well.
            delete[] data;
        }
    }
    state.SetBytesProcessed(state.iterations() * tables().bytes);
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

}  // namespace
