// Parsing, cutting and rasterising a 2,000-character bulletin with 40 colour runs, next to
// the same characters as one plain run (goal: the rich path within 2x the plain one). Both
// on the fixed rasteriser, and on the desktop's TrueType font when the SDL backend is built.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Services.h"
#include "engine/text/FixedRasterizer.h"
#include "ui/MultiStringParser.h"
#if CARDCORE_BENCH_SDL
#include "engine/backend/sdl/SdlServices.h"
#endif

namespace {

constexpr int kRuns = 40;
constexpr int kCharactersPerRun = 50;  // 2,000 in all
constexpr float kFontSize = 24;
constexpr float kLineWidth = 600;

// A run of Latin words and Chinese characters, kCharactersPerRun characters long.
std::string runText(int run) {
    static const char* const kPieces[] = {"gold ", "card ", "arena ", "\xE5\x85\xAC\xE5\x91\x8A",  // 公告
                                          "team ", "\xE6\xB4\xBB\xE5\x8A\xA8 ", "reward "};          // 活动
    std::string text;
    int characters = 0;
    for (int i = run; characters < kCharactersPerRun; ++i) {
        const char* piece = kPieces[i % 7];
        for (const char* p = piece; *p && characters < kCharactersPerRun; ++characters) {
            int length = (static_cast<unsigned char>(*p) >= 0xE0) ? 3 : 1;
            text.append(p, length);
            p += length;
        }
    }
    return text;
}

std::string bulletin(bool rich) {
    static const char* const kColours[] = {"#cFF0000", "#c00FF00#s000000", "#cFFFF00#l0000FF", "#cFFFFFF"};
    std::string text;
    for (int run = 0; run < kRuns; ++run) text += (rich ? kColours[run % 4] : "") + runText(run);
    return text;
}

void cutAll(benchmark::State& state, bool rich) {
    const std::string text = bulletin(rich);
    CCMultiStringParser parser;
    int lines = 0;
    for (auto _ : state) {
        parser.parseString(text, "Arial", kFontSize, kLineWidth);
        while (parser.cutMultiString()) {
            benchmark::DoNotOptimize(parser.lineData());
            ++lines;
        }
    }
    state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kRuns * kCharactersPerRun);
}

struct Rasterizer {
    explicit Rasterizer(bool trueType) {
        if (!trueType) {
            text = std::make_unique<eng::FixedRasterizer>();
        } else {
#if CARDCORE_BENCH_SDL
            text = eng::sdl::makeTextRasterizer();
#endif
        }
        eng::Services services;
        services.text = text.get();
        eng::installServices(services);
    }
    ~Rasterizer() { eng::installServices(eng::Services{}); }
    std::unique_ptr<eng::TextRasterizer> text;
};

void BM_Fixed_Rich(benchmark::State& state) {
    Rasterizer fixed(false);
    cutAll(state, true);
}
void BM_Fixed_Plain(benchmark::State& state) {
    Rasterizer fixed(false);
    cutAll(state, false);
}
BENCHMARK(BM_Fixed_Rich)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fixed_Plain)->Unit(benchmark::kMillisecond);

#if CARDCORE_BENCH_SDL
void BM_TrueType_Rich(benchmark::State& state) {
    Rasterizer trueType(true);
    cutAll(state, true);
}
void BM_TrueType_Plain(benchmark::State& state) {
    Rasterizer trueType(true);
    cutAll(state, false);
}
BENCHMARK(BM_TrueType_Rich)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrueType_Plain)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
