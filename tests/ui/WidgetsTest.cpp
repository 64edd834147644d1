// The widgets as a window shows them, headless: built from definition files, drawn through
// the recording renderer, touched by a finger, their script functions recorded, their
// resources freed and rebuilt as the window leaves and re-enters the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/testing/TestImages.h"
#include "engine/testing/TouchPlayer.h"
#include "ui/FloatLayer.h"
#include "ui/NoteLayer.h"
#include "ui/UITextFieldTTF.h"
#include "ui/UIWidgets.h"

namespace {

using uitest::nodeXml;
using uitest::propertyXml;
using uitest::rectXml;

// Builds small windows from generated definition text, puts them on a headless scene and checks
// the widgets from three sides: the quads the renderer recorded, the script calls the log
// collected, and the widgets' own getters. A test registers its picture files first, because the
// window reads them while it loads; show() then draws one frame and node() finds the widget by
// name. Changes to what is drawn are checked after another frame step, while script calls can be
// read at once. The call log is emptied by each take(), so every expectation covers the calls
// since the one before. ButtonTest adds one ready-made button on top of this.
class WidgetsTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        scripts.start();
    }

    // Loads a window of these root nodes and puts it on the (empty) scene.
    CUIInterface* show(const std::string& name, const std::string& nodes) {
        CUIInterface* ui = loadInterface(name, nodes);
        scene()->addChild(ui);
        // One frame is drawn here, so a test can ask the renderer about the window as soon as
        // show() returns.
        frames.step(0.25);
        return ui;
    }

    // Goes from name to tag to node, then casts. A node of another class comes back as null, which
    // is why most callers assert the result before using it.
    template <class T>
    T* node(CUIInterface* ui, const std::string& name) {
        return dynamic_cast<T*>(ui->GetUINodeByTag(ui->GetNodeTagByName(name)));
    }

    // Takes the window off the scene and puts it back, as hiding and showing it does.
    void leaveAndReenter(CUIInterface* ui) {
        // The scene's reference goes with the removal. This extra one keeps the window alive until
        // addChild has taken a new one, and release() then balances it.
        ui->retain();
        ui->removeFromParentAndCleanup(true);
        // A frame passes without the window, so quads found after the re-entry come from a new
        // draw and are not left over from before.
        frames.step(0.25);
        scene()->addChild(ui);
        ui->release();
        frames.step(0.25);
    }

    // Compares the four numbers one by one with float tolerance, so a failure names the coordinate
    // that is off.
    static void expectRect(eng::Rect actual, eng::Rect expected) {
        EXPECT_FLOAT_EQ(actual.origin.x, expected.origin.x);
        EXPECT_FLOAT_EQ(actual.origin.y, expected.origin.y);
        EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
        EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
    }

    // False when the quad was not drawn at all. The file is looked for inside the texture key, so
    // the key may carry a directory around the name.
    bool textureShows(const std::string& quad, const std::string& file) {
        const auto* drawn = renderer.find(quad);
        return drawn && drawn->textureKey.find(file) != std::string::npos;
    }

    eng::testing::TouchPlayer finger;
    uitest::ScriptCallLog scripts;
};

// --- CUITexture ---

TEST_F(WidgetsTest, APictureIsFittedToItsNodeAndAnUnknownNameKeepsIt) {
    // The picture is 100 x 20 and the node 200 x 40, so the bounds checked below can come from the
    // node's rectangle but not from the picture's own size.
    setArchiveEntry("assets/ui/bar.png", eng::testing::pngHeader(100, 20));
    CUIInterface* ui = show("Pics", nodeXml("UITexture", "Picture",
                                            propertyXml("Image", "ui/bar.png") + rectXml({10, 20, 200, 40})));
    auto* picture = node<CUITexture>(ui, "Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetTextrueName(), "bar.png") << "kept without its directory";
    ASSERT_TRUE(renderer.drawn("Picture"));
    expectRect(renderer.find("Picture")->bounds(), {10, 20, 200, 40});

    // An unknown name changes neither the stored name nor the drawn picture. The empty name
    // further down is different: it clears both.
    picture->SetTextrue("ui/missing.png");
    frames.step(0.25);
    EXPECT_EQ(picture->GetTextrueName(), "bar.png");
    EXPECT_TRUE(textureShows("Picture", "bar.png"));

    picture->SetTextrue("");
    frames.step(0.25);
    EXPECT_EQ(picture->GetTextrueName(), "");
    EXPECT_FALSE(renderer.drawn("Picture"));
}

TEST_F(WidgetsTest, ProgressBarsShowTheirPartOfThePicture) {
    setArchiveEntry("assets/bar.png", eng::testing::pngHeader(100, 20));
    CUIInterface* ui =
        show("Bars", nodeXml("UITexture", "Bar", propertyXml("Image", "bar.png") + rectXml({10, 20, 200, 40})));
    auto* bar = node<CUITexture>(ui, "Bar");

    bar->SetProgressType(ProgressBar_LeftToRight);
    bar->SetProgress(0.25f);
    // 0.25 is set first so that the rejected value has something recognisable to leave in place; a
    // clamp would have given 1.
    bar->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.25f) << "1.5 is ignored";
    frames.step(0.25);
    const auto* left = renderer.find("Bar");
    ASSERT_NE(left, nullptr);
    // A quarter of the 200 wide node is 50. The texture coordinate ends at 0.25 as well, so the
    // picture is cut off and not squeezed.
    expectRect(left->bounds(), {10, 20, 50, 40});
    EXPECT_FLOAT_EQ(left->uv[1].x, 0.25f);

    // Two-ended at 0.5: the left quarter and the right quarter of the picture side by side.
    bar->SetProgressType(ProgressBar_TwoEnded);
    // Each end gets half of the progress: 0.5 / 2 * 200 = 50 points. The left part covers x 10 to
    // 60, the right part starts at 60 and takes its texture from 1 - 0.25 = 0.75 onwards.
    bar->SetProgress(0.5f);
    frames.step(0.25);
    // Looked up again after the new frame; the pointer from the earlier frame is not reused.
    left = renderer.find("Bar");
    const auto* right = renderer.find("Bar.right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    expectRect(left->bounds(), {10, 20, 50, 40});
    expectRect(right->bounds(), {60, 20, 50, 40});
    EXPECT_FLOAT_EQ(left->uv[0].x, 0.0f);
    EXPECT_FLOAT_EQ(left->uv[1].x, 0.25f);
    EXPECT_FLOAT_EQ(right->uv[0].x, 0.75f);
    EXPECT_FLOAT_EQ(right->uv[1].x, 1.0f);

    // Freed as the window leaves (free-all), the bar comes back as it was.
    ui->SetFreeAllOnExit(true);
    leaveAndReenter(ui);
    // The second quad at its old place shows that both the bar type and the progress outlived the
    // freeing, not just the picture name.
    ASSERT_TRUE(renderer.drawn("Bar.right"));
    expectRect(renderer.find("Bar.right")->bounds(), {60, 20, 50, 40});
}

TEST_F(WidgetsTest, APictureFreedOnExitIsShownAgainOnEntry) {
    setArchiveEntry("assets/bg.png", eng::testing::pngHeader(64, 64));
    CUIInterface* ui = show("Bg", nodeXml("UITexture", "Bg", propertyXml("Image", "bg.png") + rectXml({0, 0, 64, 64})));
    ui->SetFreeAllOnExit(true);
    // Spelled out instead of calling leaveAndReenter, because the texture has to be checked while
    // the window is off the scene.
    ui->retain();
    ui->removeFromParentAndCleanup(true);
    // The sprite itself stays and just loses its texture, so GetSprite() can still be followed
    // here.
    EXPECT_EQ(node<CUITexture>(ui, "Bg")->GetSprite()->texture(), nullptr) << "freed";
    scene()->addChild(ui);
    ui->release();
    frames.step(0.25);
    EXPECT_TRUE(textureShows("Bg", "bg.png"));
}

// --- CUISpriteButton ---

class ButtonTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The three state pictures must be in the archive before show() loads the definition that
        // names them.
        for (const char* file : {"normal.png", "down.png", "off.png"})
            setArchiveEntry(std::string("assets/btn/") + file, eng::testing::pngHeader(60, 30));
        ui = show("Buttons", nodeXml("UISpriteButton", "Ok",
                                     propertyXml("NormalImage", "btn/normal.png") +
                                         propertyXml("SelelctImage", "btn/down.png") +
                                         propertyXml("DisableImage", "btn/off.png") + rectXml({100, 100, 120, 60})));
        ok = node<CUISpriteButton>(ui, "Ok");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests below can use the
        // button without checking it again.
        ASSERT_NE(ok, nullptr);
        ok->SetScriptFunction("Activate", "OnOk");
        ok->SetScriptFunction("Select", "OnPress");
        ok->SetScriptFunction("Unselect", "OnLeave");
    }

    // Not owned here: the scene holds the window, and the button lives in it.
    CUIInterface* ui = nullptr;
    CUISpriteButton* ok = nullptr;
};

TEST_F(ButtonTest, ATapSelectsThenActivatesAndTheStatePicturesFollow) {
    expectRect(renderer.find("Ok")->bounds(), {100, 100, 120, 60});
    EXPECT_TRUE(textureShows("Ok", "normal.png"));
    // The button covers x 100 to 220 and y 100 to 160, so (150, 130) is inside and (400, 400),
    // used later, is outside.
    finger.press({150, 130});
    frames.step(0.25);
    EXPECT_TRUE(textureShows("Ok", "down.png"));
    EXPECT_EQ(scripts.take(), "OnPress");
    finger.release();
    // On release the button is unselected first and activated second; a script may rely on that
    // order.
    EXPECT_EQ(scripts.take(), "OnLeave,OnOk");

    // Released elsewhere: unselected, not activated.
    finger.press({150, 130});
    finger.move({400, 400});
    finger.release();
    // OnLeave comes once for the whole gesture, although the finger both moves off the button and
    // is lifted there.
    EXPECT_EQ(scripts.take(), "OnPress,OnLeave");

    ok->Disable();
    frames.step(0.25);
    EXPECT_TRUE(textureShows("Ok", "off.png"));
    finger.tap({150, 130});
    EXPECT_EQ(scripts.take(), "");
}

TEST_F(ButtonTest, TheSamePictureNameDoesNotRebuildTheSprite) {
    // The node's address stands for its identity: the same pointer afterwards means the sprite was
    // not built again.
    eng::Node* before = ok->GetMenuItem()->normalImage();
    ok->SetNormalImage("btn/normal.png");
    EXPECT_EQ(ok->GetMenuItem()->normalImage(), before);
    ok->SetNormalImage("btn/down.png");
    EXPECT_NE(ok->GetMenuItem()->normalImage(), before);
    EXPECT_EQ(ok->GetNormalImageName(), "down.png");
    // Unlike CUITexture, which keeps its old picture when the name is unknown, the button drops
    // the old one.
    ok->SetNormalImage("btn/none.png");
    EXPECT_EQ(ok->GetNormalImageName(), "") << "an unknown picture leaves an empty one";
}

TEST_F(ButtonTest, ResettingAPooledButtonForgetsItsActivateFunction) {
    // The reset takes away the Activate function alone; Select and Unselect stay bound and are
    // still called by the tap.
    ok->ResetNode();
    finger.tap({150, 130});
    EXPECT_EQ(scripts.take(), "OnPress,OnLeave");
}

TEST_F(ButtonTest, AHigherExclusiveLevelKeepsTouchesFromTheButton) {
    // The window's level is below the dispatcher's (1 against 2), so the tap is lost. Raising it
    // to the same level is enough; it need not be higher.
    ui->SetExclusiveLevel(1);
    eng::Director::shared()->touchDispatcher()->setExclusiveLevel(2);
    finger.tap({150, 130});
    EXPECT_EQ(scripts.take(), "");
    ui->SetExclusiveLevel(2);
    finger.tap({150, 130});
    EXPECT_EQ(scripts.take(), "OnPress,OnLeave,OnOk");
}

// --- CUIText ---

TEST_F(WidgetsTest, AReadOnlyTextIgnoresTouchesAndAnEditableOneTakesTyping) {
    // Label gives no ReadOnly property and turns out read-only, so that is the default; Input has
    // to switch it off. One text has a rim and the other a shadow, to show that each property sets
    // its own style.
    const std::string text =
        nodeXml("UIText", "Label", propertyXml("Text", "hello") + propertyXml("TextRim", "r=1, g=2, b=3, width=2") +
                                       rectXml({100, 600, 300, 40})) +
        nodeXml("UIText", "Input",
                propertyXml("ReadOnly", "False") + propertyXml("TextShadow", "r=0, g=0, b=0, width=3, angle=30") +
                    propertyXml("TextDockType", "LeftBottom") + rectXml({100, 500, 300, 40}));
    CUIInterface* ui = show("Texts", text);
    auto* label = node<CUIText>(ui, "Label");
    auto* input = node<CUIText>(ui, "Input");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(renderer.find("Label")->textureKey, "hello");
    EXPECT_TRUE(label->GetTextField()->style().outline);
    EXPECT_FALSE(label->GetTextField()->style().shadow);
    EXPECT_TRUE(input->GetTextField()->style().shadow);
    EXPECT_FLOAT_EQ(input->GetTextField()->style().shadowAngleDeg, 30);

    eng::TouchDispatcher* dispatcher = eng::Director::shared()->touchDispatcher();
    // A read-only text is not registered with the dispatcher at all, so it has no touch to turn
    // down.
    EXPECT_FALSE(dispatcher->isRegistered(label));
    finger.tap({150, 620});
    EXPECT_FALSE(ime.isOpen());

    input->SetPlaceHolder("type here");
    input->SetInputCountLimit(5);
    EXPECT_TRUE(dispatcher->isRegistered(input));
    // Press and release are played apart because they do different things: the press clears the
    // placeholder, the release opens the keyboard.
    finger.press({150, 520});
    EXPECT_EQ(input->GetPlaceHolder(), "") << "cleared as the finger comes down";
    EXPECT_FALSE(ime.isOpen());
    finger.release();
    EXPECT_TRUE(ime.isOpen());
    ime.type("abc");
    // Three characters are in and the limit is 5, so "de" is taken from this text and "fgh" is
    // dropped; the text is not refused as a whole.
    ime.type("defgh");
    EXPECT_EQ(input->GetText(), "abcde") << "stopped at the limit";
    frames.step(0.25);
    EXPECT_EQ(renderer.find("Input")->textureKey, "abcde");
    EXPECT_FLOAT_EQ(renderer.find("Input")->bounds().origin.x, 100) << "docked to the left";

    // This point lies outside both texts, which span x 100 to 400 at y 500 to 540 and 600 to 640.
    finger.tap({600, 100});
    EXPECT_FALSE(ime.isOpen()) << "a touch elsewhere closes the keyboard";

    input->SetReadOnly(true);
    EXPECT_FALSE(dispatcher->isRegistered(input));
}

TEST_F(WidgetsTest, SettingTheSameFontKeepsTheLabelAndAnotherOneRendersAgain) {
    CUIInterface* ui =
        show("Fonts", nodeXml("UIText", "Title", propertyXml("Text", "abc") + propertyXml("FontSize", "20") +
                                                   rectXml({0, 0, 200, 50})));
    auto* title = node<CUIText>(ui, "Title");
    const eng::Size before = title->GetTextField()->getContentSize();
    // As a float this is the next value above 20, so an exact comparison would see a new size. A
    // difference this small has to count as the same font.
    title->SetFont("Arial", 20.000001f);
    EXPECT_EQ(title->GetTextField()->getContentSize(), before);
    title->SetFont("Arial", 40);
    // Twice the font size gives twice the width for the same text, which shows that the label was
    // rendered again.
    EXPECT_FLOAT_EQ(title->GetTextField()->getContentSize().width, before.width * 2);
    EXPECT_EQ(title->GetText(), "abc");
}

// --- CUIActionBtn ---

TEST_F(WidgetsTest, AShortDragActivatesAndAnyDragSnapsBack) {
    setArchiveEntry("assets/card.png", eng::testing::pngHeader(50, 50));
    struct Case {
        eng::Vec2 second;  // the second move (the first goes to (110, 100))
        const char* calls;
    };
    // The cases sit on either side of the limit: a drag of 19 points still activates, one of 20
    // does not. Activate comes before End.
    const Case cases[] = {
        {{110, 109}, "Begin,Move,Move,Activate,End"},  // 10 + 9 = 19 points
        {{110, 110}, "Begin,Move,Move,End"},           // 20 points
    };
    CUIInterface* ui = show("Drag", nodeXml("UIActionBtn", "Card", propertyXml("Image", "card.png") +
                                                                       rectXml({80, 80, 50, 50})));
    auto* card = node<CUIActionBtn>(ui, "Card");
    ASSERT_NE(card, nullptr);
    for (const auto& [event, function] : {std::pair{"DragBegin", "Begin"}, std::pair{"DragMove", "Move"},
                                          std::pair{"DragEnd", "End"}, std::pair{"Activate", "Activate"}})
        card->SetScriptFunction(event, function);
    for (const Case& c : cases) {
        finger.press({100, 100});
        EXPECT_EQ(ui->GetTopNodeTag(), card->getTag()) << "drawn above the rest while dragged";
        finger.move({110, 100});
        finger.move(c.second);
        EXPECT_FLOAT_EQ(card->getPosition().x, 90);
        // The card moves by as much as the finger: from (80, 80) to (90, 89) in the first case and
        // to (90, 90) in the second.
        EXPECT_FLOAT_EQ(card->getPosition().y, 80 + c.second.y - 100);
        finger.release();
        EXPECT_EQ(scripts.take(), c.calls);
        EXPECT_EQ(card->getPosition(), eng::Vec2(80, 80)) << "back in its place";
        EXPECT_EQ(ui->GetTopNodeTag(), -1);
        // The drag position is the finger's last point and stays readable after the card has gone
        // back to its place.
        EXPECT_EQ(card->GetDragPos(), c.second);
    }

    // Activation is part of the drag handling, so with dragging off even a plain tap calls
    // nothing.
    card->SetDragEnable(false);
    finger.tap({100, 100});
    EXPECT_EQ(scripts.take(), "");
}

// --- CUIEffect ---

TEST_F(WidgetsTest, AnEffectStaysStoppedUntilStartedAndIsFreedWithItsWindow) {
    setArchiveEntry("assets/fx/fire.plist", readDisk(std::string(CARDCORE_TEST_DATA) + "/engine/fire.plist"));
    setArchiveEntry("assets/fx/fire.png", eng::testing::pngHeader(16, 16));
    CUIInterface* ui = show("Fx", nodeXml("UIEffect", "Fire", propertyXml("EffectFile", "fx/fire.plist") +
                                                                  rectXml({300, 300, 10, 10})));
    auto* fire = node<CUIEffect>(ui, "Fire");
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(fire->GetEffect(), nullptr);
    // Eight steps of 0.25 would give a running effect time to emit; none of its particles appear
    // before ResetSystem() is called.
    frames.run(8, 0.25);
    EXPECT_EQ(fire->GetEffect()->particleCount(), 0u);

    fire->ResetSystem();
    frames.run(4, 0.25);
    EXPECT_GT(fire->GetEffect()->particleCount(), 0u);
    EXPECT_TRUE(renderer.drawn("Fire"));

    // SetFreeAllOnExit is not called in this test: an effect is freed without it, unlike the
    // pictures and notes tested with it.
    ui->retain();
    ui->removeFromParentAndCleanup(true);
    EXPECT_EQ(fire->GetEffect(), nullptr) << "effects are freed whenever their window leaves";
    scene()->addChild(ui);
    ui->release();
    // The effect is built again by addChild itself, before any frame. It comes back stopped
    // although it was running when the window left.
    ASSERT_NE(fire->GetEffect(), nullptr);
    EXPECT_FALSE(fire->GetEffect()->isActive());
    EXPECT_EQ(fire->GetEffectName(), "fx/fire.plist");

    // A file that cannot be found also costs the effect that was there: both the object and its
    // name are gone.
    fire->SetEffectByFile("fx/missing.plist");
    EXPECT_EQ(fire->GetEffect(), nullptr);
    EXPECT_EQ(fire->GetEffectName(), "");
}

// --- CUINotePad, CUIFloatPad ---

TEST_F(WidgetsTest, ANotePadShowsTheSameNotesAgainAfterLeavingTheScene) {
    CUIInterface* ui = show("Log", nodeXml("UINotePad", "Log", propertyXml("FontSize", "20") +
                                                                    propertyXml("PushAlignment", "Up") +
                                                                    rectXml({0, 0, 300, 200})));
    auto* log = node<CUINotePad>(ui, "Log");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->GetPushAlignment(), PushAlignment_Up);
    for (const char* note : {"one", "two two", "three three three"}) log->AddNewNote(note);
    // The notes have different lengths, so the list of line widths stands for their content and
    // order. It is read from the layer at each call because the lines are made anew after the
    // re-entry.
    auto widths = [&] {
        std::vector<float> result;
        for (eng::Node* line : log->GetNoteLayer()->container()->children())
            result.push_back(line->getContentSize().width);
        return result;
    };
    const std::vector<float> before = widths();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_LT(before[0], before[1]);
    EXPECT_LT(before[1], before[2]);

    ui->SetFreeAllOnExit(true);
    ui->retain();
    ui->removeFromParentAndCleanup(true);
    // Just the layer's lines are dropped. The pad keeps the note texts, and the lines are rebuilt
    // from them on entry.
    EXPECT_EQ(log->GetNoteLayer()->getNoteCount(), 0) << "the layer is emptied";
    scene()->addChild(ui);
    ui->release();
    EXPECT_EQ(widths(), before);
    EXPECT_EQ(log->GetNoteNum(), 3);
    EXPECT_EQ(log->GetNote(1), "two two");
    // Three notes have the indexes 0 to 2. One past the end and a negative index both give an
    // empty text.
    EXPECT_EQ(log->GetNote(3), "");
    EXPECT_EQ(log->GetNote(-1), "");

    log->ClearAllNotes();
    EXPECT_EQ(log->GetNoteNum(), 0);
    // Clearing has to empty the pad's texts and the layer's lines alike, or old notes would return
    // at the next entry.
    EXPECT_EQ(log->GetNoteLayer()->getNoteCount(), 0);
}

TEST_F(WidgetsTest, AFloatPadTakesItsSettingsAndPassesItsSwipesToTheScripts) {
    CUIInterface* ui = show("Ticker", nodeXml("UIFloatPad", "Ticker", propertyXml("FloatSpeed", "80") +
                                                                         propertyXml("FontSize", "18") +
                                                                         rectXml({0, 0, 400, 40})));
    auto* ticker = node<CUIFloatPad>(ui, "Ticker");
    ASSERT_NE(ticker, nullptr);
    EXPECT_FLOAT_EQ(ticker->GetFloatSpeed(), 80);
    EXPECT_FLOAT_EQ(ticker->GetFontSize(), 18);
    EXPECT_TRUE(ticker->AddNewNote("news"));
    // With the note just added and no frame run since, the pad has no room for another; ask this
    // before adding.
    EXPECT_FALSE(ticker->IsAbleToAddNewNote());
    EXPECT_EQ(ticker->GetNoteNum(), 1);

    ticker->SetScriptFunction("OnLeft", "TickerLeft");
    ticker->SetScriptFunction("OnRight", "TickerRight");
    // A swipe towards greater x calls the function bound to OnLeft, the opposite swipe the one
    // bound to OnRight.
    finger.drag({100, 20}, {200, 20});
    finger.drag({200, 20}, {100, 20});
    EXPECT_EQ(scripts.take(), "TickerLeft,TickerRight");

    ticker->Disable();
    finger.drag({100, 20}, {200, 20});
    EXPECT_EQ(scripts.take(), "") << "a disabled pad takes no touches";
}

}  // namespace
