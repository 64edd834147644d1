// A list of 500 pooled items (each a frame picture and three texts, as the sample's card
// list has) scrolled by a finger for 600 frames: flicks up and down, each followed by its
// inertia, the list bouncing off its ends. Each iteration is one whole frame of the
// director (the touches of the frame, the menu's inertia step, drawing into the null
// renderer). The list clips its items (only the rows that show are drawn), and beside it the
// same list unclipped, which draws all 500 rows every frame. Counters: the item interfaces
// the pool built for the first fill, for a second fill after the items were given back, and
// while scrolling; and the heap allocations of a frame (counted after two flicks, the goal
// being none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "FrameBench.h"
#include "engine/core/Director.h"
#include "ui/UIDataCache.h"
#include "ui/UIDataSerializer.h"
#include "ui/UIInterface.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIMenu.h"
#include "ui/UIWidgets.h"

namespace {

constexpr int kItems = 500;
constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 2 * 48;
// The list: 500 x 600 points at (70, 200) of a 640 x 960 window; rows 100 points high.
constexpr float kListX = 70, kListY = 200, kListW = 500, kListH = 600;

std::string tinyPng() {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10\x08\x06\0\0\0", 29);
    return png + std::string(4, '\0');
}

std::string property(const std::string& name, const std::string& value) {
    return "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

std::string node(const std::string& type, const std::string& name, const std::string& inner) {
    return "<UINode Type=\"" + type + "\" Name=\"" + name + "\">" + inner + "</UINode>";
}

std::string window(const std::string& size, const std::string& nodes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UIWindow PlatformSize=\"" + size + "\">" + nodes +
           "</UIWindow>\n";
}

std::string text(const std::string& name, int x) {
    return node("UIText", name,
                property("FontSize", "24") + property("TextDockType", "Left") +
                    property("AbsolutePos", "x:" + std::to_string(x) + " y:30") + property("AbsoluteSize", "w:100 h:40"));
}

struct World {
    World() : dir(folder.path) {
        std::ofstream(dir + "/row.png", std::ios::binary) << tinyPng();
        itemFile = dir + "/Row.xml";
        std::ofstream(itemFile) << window(
            "w:500 h:100",
            node("UICustom", "Root",
                 property("AbsoluteSize", "w:500 h:100") +
                     node("UITexture", "Frame", property("Image", "row.png") + property("AbsoluteSize", "w:480 h:92")) +
                     text("Name", 24) + text("Level", 250) + text("Stars", 360)));
        std::ofstream(dir + "/Cards.xml") << window(
            "w:640 h:960", node("UIList", "Cards",
                                property("AbsolutePos", "x:70 y:200") + property("AbsoluteSize", "w:500 h:600") +
                                    property("SideBarFile", "row.png")));
        // The pictures are found by name, as the game's resource paths find them.
        eng::Scene* scene = bench::startDirector(&clock, dir, dir);
        CUIInterface* ui = CUIInterfaceManager::sharedManager()->LoadUIInterface(dir + "/Cards.xml");
        scene->addChild(ui);
        list = dynamic_cast<CUIList*>(ui->GetUINodeByTag(ui->GetNodeTagByName("Cards")));
        eng::Director::shared()->mainLoop();
    }
    ~World() {
        eng::resetAllForTests();
        CUIInterfaceManager::purgeManager();
        CUIDataCache::purgeDataCache();
        CUIDataSerializerImpl::purgeDataSerializerImpl();
    }

    // Fills the list as the card list window does; the number of item interfaces the pool
    // built for it.
    long fill() {
        CUIInterfaceManager* pool = CUIInterfaceManager::sharedManager();
        const std::size_t before = pool->GetMenuChildNodeNum("Row");
        list->RemoveAllItem();
        for (int i = 0; i < kItems; ++i) {
            CUIInterface* item = list->AddListItemWithUIFile(itemFile);
            static_cast<CUIText*>(item->GetUINodeByTag(item->GetNodeTagByName("Name")))
                ->SetText("Card " + std::to_string(i));
            static_cast<CUIText*>(item->GetUINodeByTag(item->GetNodeTagByName("Level")))
                ->SetText("Lv " + std::to_string(i % 60 + 1));
            static_cast<CUIText*>(item->GetUINodeByTag(item->GetNodeTagByName("Stars")))
                ->SetText(std::string(static_cast<std::size_t>(i % 5 + 1), '*'));
        }
        return static_cast<long>(pool->GetMenuChildNodeNum("Row") - before);
    }

    // The finger of frame `frame`: a flick every 48 frames, 12 moves of 30 points, up four
    // times and then down four times, in view pixels (origin top left).
    void touch(int frame) {
        const int cycle = frame / 48, step = frame % 48;
        const float direction = (cycle / 4) % 2 == 0 ? -1.0f : 1.0f;  // pixels up the screen scroll on
        const float x = kListX + kListW / 2, startY = 960 - (kListY + kListH / 2);
        eng::GLView* view = eng::GLView::shared();
        if (step == 0) view->handleTouchBegan(0, x, startY);
        if (step >= 1 && step <= 12) view->handleTouchMoved(0, x, startY + direction * 30 * static_cast<float>(step));
        if (step == 13) view->handleTouchEnded(0, x, startY + direction * 360);
    }

    bench::FrameClock clock;
    bench::TempFolder folder{"bench-list"};
    std::string dir, itemFile;
    CUIList* list = nullptr;
};

void scrollList(benchmark::State& state, bool clipped) {
    World world;
    if (!world.list) {
        state.SkipWithError("the list did not load");
        return;
    }
    world.list->SetViewCut(clipped);
    const long firstFill = world.fill();
    const long secondFill = world.fill();
    CUIInterfaceManager* pool = CUIInterfaceManager::sharedManager();
    const std::size_t poolBefore = pool->GetMenuChildNodeNum("Row");
    eng::Director* director = eng::Director::shared();
    float highest = 0;
    int frame = 0;
    // Two flicks before the count (the second stops the inertia of the first): the first
    // touches and the first start and stop of the inertia grow the storage that later
    // frames keep using.
    for (; frame < kWarmUpFrames; ++frame) {
        world.touch(frame);
        director->mainLoop();
    }
    const long long before = bench::allocations();
    for (auto _ : state) {
        world.touch(frame++);
        director->mainLoop();
        highest = std::max(highest, world.list->GetMenu()->getPosition().y);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["items_built_first_fill"] = static_cast<double>(firstFill);
    state.counters["items_built_second_fill"] = static_cast<double>(secondFill);
    state.counters["items_built_scrolling"] = static_cast<double>(pool->GetMenuChildNodeNum("Row") - poolBefore);
    state.counters["rows_scrolled"] = highest / 100;
}

void BM_ScrollClippedList(benchmark::State& state) { scrollList(state, true); }
BENCHMARK(BM_ScrollClippedList)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_ScrollUnclippedList(benchmark::State& state) { scrollList(state, false); }
BENCHMARK(BM_ScrollUnclippedList)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
