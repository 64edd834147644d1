/*
 * The SDL backend is run for real with a small application, its last picture is written to an
 * image file, and that file is loaded again to look at size and pixels. Argument parsing is
 * covered alongside, since it fills the same options that the run takes. Expected positions have
 * to be converted, because the scene counts y from the bottom and the image from the top.
 */
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlServices.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace eng;

// A scene of a red box (a pixel-buffer label) at the left and a white text at the right.
struct ShotApp : Application {
    // Builds the scene when the backend starts the application; returning true reports a
    // successful launch.
    bool applicationDidFinishLaunching() override {
        Director* director = Director::shared();
        director->setOpenGLView(GLView::shared());
        Scene* scene = Scene::create();
        // The buffer starts as zeros, so setting the first and fourth byte of each pixel gives
        // opaque red with green and blue at 0.
        std::vector<uint8_t> red(20 * 20 * 4);
        for (std::size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
        Label* box = Label::createWithPixels(red.data(), 20, 20);
        box->setAnchorPoint({0, 0});
        box->setPosition(10, 10);  // GL points: bottom-left origin
        scene->addChild(box);
        Label* text = Label::create("HI", "Arial", 24);
        text->setAnchorPoint({0, 0});
        text->setPosition(60, 40);
        scene->addChild(text);
        director->runWithScene(scene);
        return true;
    }
};

struct Pixel {
    uint8_t r, g, b;
};

// Expects a surface with 4 bytes a pixel in R, G, B, A order and doesn't check the coordinates.
// Rows are stepped by pitch, which may be larger than the width times 4.
Pixel pixelAt(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// Checks colours at known places rather than comparing a whole picture, because the text depends
// on the font found.
TEST(SdlBackend, ScreenshotWithoutAWindow) {
    // The process number keeps runs at the same time from writing to the same picture.
    std::string path = (std::filesystem::temp_directory_path() / ("cardcore-shot-" + std::to_string(getpid()) + ".png")).string();
    sdl::Options options;
    options.width = 128;
    options.height = 96;
    options.shot = path;
    options.frames = 2;
    {
        // The inner scope destroys the application before the picture is examined.
        ShotApp app;
        ASSERT_EQ(sdl::run(app, options), 0);
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may return another pixel layout, such as one without alpha; RGBA32 gives the byte
    // order that pixelAt() reads on any platform.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 128);
    ASSERT_EQ(shot->h, 96);
    // The box spans GL (10..30, 10..30): pixels x 10..30, y 96 − 30 .. 96 − 10.
    Pixel inside = pixelAt(shot, 20, 76);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 50);
    // Row 10 is GL height 86, above both the box, which ends at 30, and the band searched for
    // text, which ends at 70.
    Pixel outside = pixelAt(shot, 100, 10);
    EXPECT_LT(outside.r + outside.g + outside.b, 30) << "the clear colour is black";
    // The text: some bright pixel in its band (fonts differ, so only that).
    int bright = 0;
    // Text placed at GL y 40 is looked for up to 70, which is rows 26 to 55 from the top.
    for (int y = 96 - 40 - 30; y < 96 - 40; ++y)
        for (int x = 60; x < 110; ++x) {
            Pixel p = pixelAt(shot, x, y);
            if (p.r > 150 && p.g > 150 && p.b > 150) ++bright;
        }
    EXPECT_GT(bright, 10);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

// The zoom applies to the saved picture: 128 x 96 at 0.5 gives 64 x 48. The options come through
// the argument parser here, unlike above.
TEST(SdlBackend, ZoomScalesTheShot) {
    std::string path = (std::filesystem::temp_directory_path() / ("cardcore-zoom-" + std::to_string(getpid()) + ".png")).string();
    char* argv[] = {const_cast<char*>("runner"), const_cast<char*>("--size"), const_cast<char*>("128x96"),
                    const_cast<char*>("--zoom"),  const_cast<char*>("0.5"),  const_cast<char*>("--shot"),
                    path.data()};
    sdl::Options options;
    std::string error;
    // The array has no null at its end, so the count must match its seven entries, the program
    // name included.
    ASSERT_TRUE(sdl::parseArgs(7, argv, options, error)) << error;
    {
        ShotApp app;
        ASSERT_EQ(sdl::run(app, options), 0);
    }
    // No conversion is needed, as only the size is read.
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 64);
    EXPECT_EQ(shot->h, 48);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

// Each faulty command line must be refused with its exact message. "--shot" stands last in its row
// and so lacks a value, while "--bogus" is an unknown name.
TEST(SdlBackend, ArgumentErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--size", "720"}, "--size takes WIDTHxHEIGHT"},
        {{"--zoom", "0"}, "--zoom takes a positive number"},
        {{"--frames", "-2"}, "--frames takes a positive count"},
        {{"--shot"}, "--shot needs a value"},
        {{"--bogus"}, "unknown argument --bogus"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("runner")};
        // The pointers refer to strings inside the case table, which outlives the parse.
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        sdl::Options options;
        std::string error;
        EXPECT_FALSE(sdl::parseArgs(static_cast<int>(argv.size()), argv.data(), options, error));
        EXPECT_EQ(error, c.error);
    }
    char* good[] = {const_cast<char*>("runner"), const_cast<char*>("--size"), const_cast<char*>("720x1280"),
                    const_cast<char*>("--assets"), const_cast<char*>("/tmp/a"), const_cast<char*>("--modal-boxes")};
    sdl::Options options;
    std::string error;
    // Six entries, with "--modal-boxes" standing alone as a switch that takes no value.
    ASSERT_TRUE(sdl::parseArgs(6, good, options, error));
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_EQ(options.assets, "/tmp/a");
    EXPECT_TRUE(options.modalBoxes);
}

}  // namespace
