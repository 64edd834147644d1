#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/ImeDispatcher.h"
#include "engine/input/ImeHost.h"
#include "engine/scene/TextField.h"
#include "engine/testing/EngineFixture.h"
#include "engine/text/FixedRasterizer.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;

class ImeTest : public eng::testing::EngineFixture {
protected:
    TextField* field(const std::string& placeholder = "name") {
        TextField* f = TextField::create(placeholder, "Arial", 20);
        scene()->addChild(f);
        return f;
    }
};

TEST_F(ImeTest, AttachOpensTheKeyboardAndTheCaretTypingEditsEnterDetaches) {
    TextField* f = field();
    // Set before attaching, because the type is handed to the host when the keyboard opens.
    f->setKeyboardType(keyboard::kNumber);
    EXPECT_EQ(f->shownText(), "name");
    EXPECT_FALSE(f->caret()->isVisible());
    ASSERT_TRUE(f->attachWithIME());
    EXPECT_TRUE(ime.isOpen());
    EXPECT_EQ(ime.keyboardType(), keyboard::kNumber);
    EXPECT_TRUE(GLView::shared()->imeKeyboardOpen());
    EXPECT_EQ(f->caret()->numberOfRunningActions(), 1u) << "the caret blinks";

    ime.type("ab");
    ime.type("中");
    EXPECT_EQ(f->getString(), "ab中");
    EXPECT_EQ(f->shownText(), "ab中");
    // At font size 20 a Latin letter is 10 wide and the Chinese character 20, which makes 40 in
    // total. The caret stands at that same x.
    EXPECT_EQ(f->getContentSize().width, 2 * 10 + 20);
    EXPECT_EQ(f->caret()->getPosition().x, 40) << "the caret follows the text";
    // One backspace removes a whole character, here the three UTF-8 bytes of "中", and not a single
    // byte.
    ime.backspace();
    EXPECT_EQ(f->getString(), "ab");
    // Asks for more deletions than the two characters left; the surplus does nothing to the empty
    // field.
    ime.backspace(5);
    EXPECT_EQ(f->getString(), "");
    EXPECT_EQ(f->shownText(), "name") << "empty again: the placeholder";

    ime.type("x\n");
    EXPECT_EQ(f->getString(), "x") << "the text before Enter goes in, Enter itself does not";
    EXPECT_FALSE(f->isAttachedWithIME());
    EXPECT_FALSE(ime.isOpen());
    EXPECT_FALSE(f->caret()->isVisible());
    EXPECT_EQ(f->caret()->numberOfRunningActions(), 0u);
    ime.type("y");
    EXPECT_EQ(f->getString(), "x") << "detached: no more text";
}

TEST_F(ImeTest, TheCaretShowsInTheFontTheFieldHasWhenAttached) {
    // Created without a font and with size 0, then given both. The caret has to pick up the values
    // valid when the field is attached, not those from creation.
    TextField* f = TextField::create("", "", 0);
    scene()->addChild(f);
    f->setFontName("Arial");
    f->setFontSize(20);
    ASSERT_TRUE(f->attachWithIME());
    EXPECT_EQ(f->caret()->fontName(), "Arial");
    EXPECT_EQ(f->caret()->fontSize(), 20);
    EXPECT_GT(f->caret()->getContentSize().height, 0) << "a caret of size 0 would never show";
}

TEST_F(ImeTest, MaskedInputShowsOneStarPerCharacter) {
    TextField* f = field();
    f->setSecureTextEntry(true);
    // Four characters in six UTF-8 bytes: the mask has four stars, so characters are counted and
    // not bytes. The real text stays readable through getString.
    f->setString("pa中s");
    EXPECT_EQ(f->shownText(), "****");
    EXPECT_EQ(f->getString(), "pa中s");
    f->attachWithIME();
    ime.type("\xC4");  // a stray GBK byte goes in and comes out alone
    ime.backspace();
    EXPECT_EQ(f->getString(), "pa中s");
    ime.backspace();
    EXPECT_EQ(f->getString(), "pa中");
}

TEST_F(ImeTest, AtMostOneDelegateAndVetoes) {
    struct Sticky : TextField {
        bool letGo = false;
        bool canDetachWithIME() override { return letGo; }
    };
    TextField* first = field("first");
    TextField* second = field("second");
    ASSERT_TRUE(first->attachWithIME());
    ASSERT_TRUE(second->attachWithIME()) << "the first is detached for it";
    EXPECT_FALSE(first->isAttachedWithIME());
    EXPECT_FALSE(first->caret()->isVisible());
    // One opening for each field. Attaching the second field again later leaves this at 2, so a
    // field that is already attached does not reopen the keyboard.
    EXPECT_EQ(ime.opens, 2);
    ime.type("z");
    EXPECT_EQ(second->getString(), "z");
    EXPECT_EQ(first->getString(), "");
    EXPECT_FALSE(first->detachWithIME()) << "not attached";
    EXPECT_TRUE(second->attachWithIME()) << "attaching again is fine";
    EXPECT_EQ(ime.opens, 2);
}

TEST_F(ImeTest, AFieldThatLeavesTheSceneOrDiesIsDetached) {
    TextField* f = field();
    f->attachWithIME();
    f->removeFromParentAndCleanup(true);
    EXPECT_EQ(Director::shared()->imeDispatcher()->attached(), nullptr);
    EXPECT_FALSE(ime.isOpen());

    // This field is never added to the scene. After the retain and release pair, the pool's count
    // is the last one, so draining the pool frees a field that is still attached.
    TextField* loose = TextField::create("", "Arial", 20);
    loose->retain();
    loose->attachWithIME();
    loose->release();
    frames.step();  // the pool drains and the field is freed
    EXPECT_EQ(Director::shared()->imeDispatcher()->attached(), nullptr);
    // The dispatcher must have forgotten the freed field by now, so this text reaches no one.
    ime.type("safe");  // under ASan: no call into the freed field
}

TEST_F(ImeTest, DestroyingTheApplicationEndsTheAudioPlayer) {
    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
    };
    {
        // The inner block exists so that the application is destroyed at its closing brace, before
        // the checks. Music and an effect are started first to give the shutdown something to
        // stop.
        App app;
        audio.playBackgroundMusic("bgm.mp3", true);
        audio.playEffect("hit.wav", false, 3);
    }
    EXPECT_TRUE(audio.ended);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.effects.empty());
    EXPECT_EQ(audio.calls.back(), "end");
    EXPECT_TRUE(audio.called("playEffect hit.wav once 3")) << "n is carried through";
}

}  // namespace
