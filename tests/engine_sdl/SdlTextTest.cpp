// Text on the desktop: the TrueType font with Chinese and Latin text, the fixed rasteriser
// standing in when the font is missing, and a rich-text line drawn by SDL's software
// renderer with its colours where the parser put them.
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlServices.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Services.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/Recorders.h"
#include "engine/text/FixedRasterizer.h"
#include "ui/MultiStringParser.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace eng;

const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文

struct Pixel {
    uint8_t r, g, b;
};

Pixel pixelAt(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

int brightIn(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int bright = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Pixel p = pixelAt(s, x, y);
            if (p.r > 150 && p.g > 150 && p.b > 150) ++bright;
        }
    return bright;
}

TEST(SdlText, AMissingFontFallsBackToTheFixedRasteriserWithOneLogLine) {
    eng::testing::RecordingLog recorded;
    Services services;
    services.log = &recorded;
    installServices(services);
    std::unique_ptr<TextRasterizer> text = sdl::makeTextRasterizer("/nonexistent/cardcore-font.ttc");
    installServices(Services{});
    ASSERT_NE(dynamic_cast<FixedRasterizer*>(text.get()), nullptr);
    ASSERT_EQ(recorded.lines.size(), 1u);
    EXPECT_NE(recorded.lines[0].find("fixed rasteriser"), std::string::npos) << recorded.lines[0];
    EXPECT_TRUE(text->hasFont("Any Font At All"));
    EXPECT_EQ(text->measure("ab", {"Arial", 20}).width, 20);
}

// The real font: Chinese glyphs are real glyphs (not the missing-glyph box) and wider than
// Latin ones.
TEST(SdlText, TheFontDrawsChineseAndLatinText) {
    std::unique_ptr<TextRasterizer> text = sdl::makeTextRasterizer();
    ASSERT_NE(dynamic_cast<sdl::SdlTextRasterizer*>(text.get()), nullptr)
        << "scripts/setup installs " << sdl::kMainFontFile;
    FontDesc font{"Arial", 32};
    EXPECT_GT(text->measure("\xE4\xB8\xAD", font).width, text->measure("a", font).width);
    TextStyle style;
    Image middle = text->render("\xE4\xB8\xAD", font, style, {0, 0}, Align::Left);  // 中
    Image script = text->render("\xE6\x96\x87", font, style, {0, 0}, Align::Left);  // 文
    Image missing = text->render("\xEE\x80\x80", font, style, {0, 0}, Align::Left);  // U+E000, no glyph
    ASSERT_TRUE(middle.hasPixels());
    ASSERT_TRUE(script.hasPixels());
    EXPECT_NE(middle.rgba, script.rgba);
    EXPECT_NE(middle.rgba, missing.rgba);
}

// Chinese above, Latin below, both white on the black clear colour, and at the top a rich
// line, red Chinese then green Latin, cut by the parser with the real font.
struct TextShotApp : Application {
    bool applicationDidFinishLaunching() override {
        Director* director = Director::shared();
        director->setOpenGLView(GLView::shared());
        Scene* scene = Scene::create();
        Label* chinese = Label::create(kChinese, "Arial", 32);
        chinese->setAnchorPoint({0, 0});
        chinese->setPosition(10, 60);
        scene->addChild(chinese);
        Label* latin = Label::create("Latin", "Arial", 32);
        latin->setAnchorPoint({0, 0});
        latin->setPosition(10, 10);
        scene->addChild(latin);
        CCMultiStringParser* parser = CCMultiStringParser::sharedParser();
        if (parser->parseString("#cFF0000" + kChinese + " #c00FF00green", "Arial", 32, 200) && parser->cutMultiString()) {
            Label* rich = Label::createWithPixels(parser->lineData(), parser->lineWidth(), parser->lineHeight());
            rich->setAnchorPoint({0, 0});
            rich->setPosition(10, 120);
            scene->addChild(rich);
        }
        director->runWithScene(scene);
        return true;
    }
};

TEST(SdlText, AScreenshotShowsChineseAndLatinText) {
    std::string path = (std::filesystem::temp_directory_path() / ("cardcore-text-" + std::to_string(getpid()) + ".png")).string();
    sdl::Options options;
    options.width = 200;
    options.height = 170;
    options.shot = path;
    {
        TextShotApp app;
        ASSERT_EQ(sdl::run(app, options), 0);
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // GL y 60..100 is pixel rows 70..110; GL y 10..50 is rows 120..160.
    EXPECT_GT(brightIn(shot, 10, 70, 90, 110), 40) << "the Chinese line";
    EXPECT_GT(brightIn(shot, 10, 120, 110, 160), 40) << "the Latin line";
    EXPECT_EQ(brightIn(shot, 150, 50, 200, 170), 0) << "nothing beyond the text";
    // The rich line (rows 10..50): every red pixel left of every green one.
    int lastRed = -1, firstGreen = 200, reds = 0, greens = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 0; x < 200; ++x) {
            Pixel p = pixelAt(shot, x, y);
            if (p.r > 150 && p.g < 60 && p.b < 60) ++reds, lastRed = std::max(lastRed, x);
            if (p.g > 150 && p.r < 60 && p.b < 60) ++greens, firstGreen = std::min(firstGreen, x);
        }
    EXPECT_GT(reds, 40);
    EXPECT_GT(greens, 40);
    EXPECT_LT(lastRed, firstGreen);
    SDL_FreeSurface(shot);
    if (!std::getenv("CARDCORE_KEEP_SHOTS")) std::filesystem::remove(path);
}

// The engine's headless kit with SDL's software renderer drawing into a surface.
class SoftwareRendererTest : public eng::testing::EngineFixture {
protected:
    static constexpr int kWidth = 160, kHeight = 40;

    void configureServices(Services& services) override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        sdlRenderer_ = std::make_unique<sdl::SdlRenderer>(sdl_, 1.0f);
        services.renderer = sdlRenderer_.get();
        frameSize = {kWidth, kHeight};
    }
    void TearDown() override {
        CCMultiStringParser::purgeSharedParserCache();
        EngineFixture::TearDown();  // the textures go before the renderer they live in
        sdlRenderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> sdlRenderer_;
};

TEST_F(SoftwareRendererTest, ATwoColourRichTextLineHasEachColourAtItsSpan) {
    // Size 20 on the fixed rasteriser: 10 points a letter, 25 high; "red " spans 0..40,
    // "green" 40..90.
    CCMultiStringParser parser;
    ASSERT_TRUE(parser.parseString("#cFF0000red #c00FF00green", "Arial", 20, 160));
    ASSERT_TRUE(parser.cutMultiString());
    ASSERT_EQ(parser.lineWidth(), 90);
    Label* line = Label::createWithPixels(parser.lineData(), parser.lineWidth(), parser.lineHeight());
    line->setAnchorPoint({0, 0});
    line->setPosition(0, 0);
    scene()->addChild(line);
    frames.step();

    const int row = kHeight - 12;  // the middle of the line (GL y 12)
    std::string spans;
    for (int x = 0; x < kWidth; x += 5) {
        Pixel p = pixelAt(surface_, x + 2, row);  // inside each half-cell
        spans += p.r > 200 && p.g < 50 ? 'r' : p.g > 200 && p.r < 50 ? 'g' : p.r + p.g + p.b < 30 ? '.' : '?';
    }
    EXPECT_EQ(spans, "rrrrrr.." "gggggggggg" + std::string(14, '.'));
}

}  // namespace
