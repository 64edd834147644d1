// Loading a generated cards.tab of 5,000 rows x 45 columns (ints, reals and texts that
// repeat like picture names do), next to only reading the same file's bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/res/FileUtils.h"
#include "res/LoadTable.h"

namespace {

constexpr int kRows = 5000;
constexpr int kColumns = 45;

// Column kinds in a card-table-like mix: mostly integers, some reals, about a third texts.
const char* kindOf(int column) {
    // The first match wins, so the order of the tests matters. Columns 1, 4 and so on up to 43 are
    // 15 texts; 2, 9, 23, 30 and 44 are reals, while 16 and 37 also leave remainder 2 by 7 but are
    // already texts. The other 25, column 0 among them, are integers.
    if (column == 0) return "INT";
    if (column % 3 == 1) return "STRING";
    if (column % 7 == 2) return "FLOAT";
    return "INT";
}

std::string generateCards() {
    std::string text = "# generated card table\r\n";
    for (int c = 0; c < kColumns; ++c) text += std::string(c ? "\t" : "") + kindOf(c);
    text += "\r\n";
    // A fixed start value, so repeated runs parse the same table.
    uint32_t state = 2024;
    auto next = [&] { return (state = state * 1103515245u + 12345u) >> 8; };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c) text += '\t';
            // Held as a std::string so that the comparisons below compare text and not pointers.
            const std::string kind = kindOf(c);
            if (c == 0) {
                // Ids run from 10000 to 14999 without duplicates.
                text += std::to_string(10000 + r);
            } else if (kind == "STRING") {
                // Names unique per card, pictures and sources shared by many cards.
                if (c == 1) text += "Card name " + std::to_string(r);
                else text += "card_picture_" + std::to_string(next() % 300) + ".png";
            } else if (kind == "FLOAT") {
                text += std::to_string(next() % 1000) + "." + std::to_string(next() % 100);
            } else {
                text += std::to_string(next() % 100000);
            }
        }
        text += "\r\n";
    }
    return text;
}

// Keeps the generated text in memory beside the file on disk, so parsing can be timed without any
// reading.
struct CardsFile {
    CardsFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-cards-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        path = dir + "/cards.tab";
        text = generateCards();
        // Binary mode keeps the CRLF bytes as they are; the temporary stream closes when the
        // statement ends, so the file is complete before a benchmark reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    ~CardsFile() { std::filesystem::remove_all(dir); }
    std::string dir, path, text;
};

// The benchmarks call this before their loops, so generating the table stays out of the timing.
CardsFile& cards() {
    static CardsFile file;
    return file;
}

void BM_ReadCardsBytes(benchmark::State& state) {
    const std::string& path = cards().path;
    for (auto _ : state) {
        std::size_t size = 0;
        unsigned char* data = eng::FileUtils::readDiskFile(path, &size);
        benchmark::DoNotOptimize(data);
        // The caller frees the array from readDiskFile, so its release is part of the measured
        // time.
        delete[] data;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(cards().text.size()));
}
BENCHMARK(BM_ReadCardsBytes)->Unit(benchmark::kMillisecond);

void BM_ParseCards(benchmark::State& state) {
    const std::string& text = cards().text;
    for (auto _ : state) {
        // A fresh table for each pass, so its construction and destruction are timed along with
        // the parse.
        LoadTable table;
        table.ReadFileFromBuffer(text);
        benchmark::DoNotOptimize(table.GetRowCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseCards)->Unit(benchmark::kMillisecond);

void BM_LoadCardsFile(benchmark::State& state) {
    const std::string& path = cards().path;
    for (auto _ : state) {
        std::size_t size = 0;
        unsigned char* data = eng::FileUtils::readDiskFile(path, &size);
        LoadTable table;
        table.ReadFileFromBuffer(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
        benchmark::DoNotOptimize(table.GetRowCount());
        // The buffer stays alive through the parse and the row count; the table itself is
        // destroyed after it, at the end of the block.
        delete[] data;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(cards().text.size()));
}
BENCHMARK(BM_LoadCardsFile)->Unit(benchmark::kMillisecond);

}  // namespace
