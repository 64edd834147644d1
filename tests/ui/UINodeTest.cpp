// The node model: tags, relative layout by dock type, anchor changes, fitting a visual,
// hit tests, moving and removing nodes, names, colour passing, touch state, the resource
// life cycle, the top node and export.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/input/Touch.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/TestImages.h"
#include "ui/UIDataCache.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIWidgets.h"

namespace {

using uitest::RecordingNode;
using uitest::RespondingNode;

class UINodeTest : public uitest::UIFixture {
protected:
    // A new interface of that design size, kept alive for the test.
    CUIInterface* makeInterface(eng::Size platformSize = {200, 100}, const std::string& name = "Test") {
        CUIInterface* ui = CUIInterface::create();
        ui->SetName(name);
        ui->SetPlatformSize(platformSize);
        // The vector holds a reference, so the interface survives being taken out of the scene.
        kept.pushBack(ui);
        return ui;
    }

    // These references go when the fixture object is destroyed, which is after TearDown() has
    // purged the singletons.
    eng::RefVector<CUIInterface> kept;
};

TEST_F(UINodeTest, EveryNodeTakesTheNextTag) {
    // The tag counter runs on from test to test, so tags are compared with the last one given and
    // not with fixed numbers. If the last tag was 40, the two nodes get 41 and 42.
    const int last = CUINode::LastNodeTag();
    CUINode* a = CUICustom::create();
    CUINode* b = CUITexture::create();
    EXPECT_EQ(a->getTag(), last + 1);
    EXPECT_EQ(b->getTag(), last + 2);
    EXPECT_EQ(b->GetType(), UINodeType_Texture);
    EXPECT_STREQ(b->GetTypeName(), "") << "no definition data yet";
    // A bare node has no type. UIFixture::addNode relies on this negative value when it picks the
    // data for a node.
    EXPECT_EQ(CUINode().GetType(), -1);
}

TEST_F(UINodeTest, RelativePositionIsMeasuredFromTheDockCorner) {
    CUIInterface* ui = makeInterface({200, 100});
    CUINode* node = addNode(ui, -1, "Box", {50, 25, 20, 10});
    node->SetAbsolutePos({50, 25});
    node->UpdateRelativeSize();
    // The size is measured against the interface: 20 / 200 and 10 / 100 both give 0.1.
    EXPECT_EQ(node->GetRelativeSize(), eng::Size(0.1f, 0.1f));

    // The node stays at (50, 25) in a space of 200 by 100. From the left that is 50 / 200 = 0.25,
    // from the right 150 / 200 = 0.75; from the bottom 25 / 100 = 0.25, from the top 75 / 100 =
    // 0.75.
    const std::pair<int, eng::Vec2> cases[] = {
        {UIDockType_LeftTop, {0.25f, 0.75f}},
        {UIDockType_LeftBottom, {0.25f, 0.25f}},
        {UIDockType_RightTop, {0.75f, 0.75f}},
        {UIDockType_RightBottom, {0.75f, 0.25f}},
    };
    for (const auto& [dock, expected] : cases) {
        // Changing the dock type recomputes the relative position at once, with no separate update
        // call.
        node->SetDockType(dock);
        EXPECT_EQ(node->GetRelativePos(), expected) << UIDockTypeName[dock];
    }

    // A child measures against its parent's absolute size.
    CUINode* child = addNode(ui, node->getTag(), "Inner", {5, 5, 10, 5});
    child->SetAbsolutePos({5, 5});
    child->SetAbsoluteSize({10, 5});
    EXPECT_EQ(child->GetParentUISize(), eng::Size(20, 10));
    // The parent is 20 by 10, so x is 5 / 20 = 0.25 and y is 5 / 10 = 0.5. Measured against the
    // interface, x would be 0.025.
    EXPECT_EQ(child->GetRelativePos(), eng::Vec2(0.25f, 0.5f));
    EXPECT_EQ(child->GetRelativeSize(), eng::Size(0.5f, 0.5f));

    // Without a design size there is nothing to measure against.
    CUIInterface* flat = makeInterface({0, 0});
    CUINode* loose = addNode(flat, -1, "Loose", {30, 40, 10, 10});
    loose->SetAbsolutePos({30, 40});
    loose->SetAbsoluteSize({10, 10});
    // A design size of zero gives zero for position and size instead of a division by zero.
    EXPECT_EQ(loose->GetRelativePos(), eng::Vec2(0, 0));
    EXPECT_EQ(loose->GetRelativeSize(), eng::Size(0, 0));
}

TEST_F(UINodeTest, ChangingTheAnchorTypeKeepsTheNodeWhereItShows) {
    CUIInterface* ui = makeInterface();
    CUINode* panel = addNode(ui, -1, "Panel", {10, 10, 20, 40});
    CUINode* child = addNode(ui, panel->getTag(), "Child", {2, 4, 6, 8});
    // The boxes are taken before any anchor changes; they are the yardstick for "has not moved on
    // screen".
    const eng::Rect panelBox = panel->boundingBox();
    const eng::Rect childBox = child->boundingBox();

    panel->SetAnchorType(UIAnchorType_Center, true);
    EXPECT_EQ(panel->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // The anchor moves by half the size and the position follows it: 10 + 20 / 2 = 20 and 10 + 40
    // / 2 = 30. Without that shift the panel would jump left and down by the same amount.
    EXPECT_EQ(panel->GetAbsolutePos(), eng::Vec2(20, 30));
    EXPECT_EQ(panel->getPosition(), eng::Vec2(20, 30));
    EXPECT_EQ(panel->boundingBox(), panelBox);
    EXPECT_EQ(child->GetAnchorType(), UIAnchorType_Center) << "recursive";
    // The child is shifted by half of its own size, not its parent's: 2 + 6 / 2 = 5 and 4 + 8 / 2
    // = 8.
    EXPECT_EQ(child->GetAbsolutePos(), eng::Vec2(5, 8));
    EXPECT_EQ(child->boundingBox(), childBox);

    // A scaled node keeps its place too: the anchor moves by its scaled size.
    CUINode* scaled = addNode(ui, -1, "Scaled", {10, 10, 20, 40});
    scaled->setScale(2);
    scaled->SetAnchorType(UIAnchorType_Center, false);
    // At scale 2 the node shows as 40 by 80, so the centre lies 20 and 40 from the corner: (10 +
    // 20, 10 + 40). The unscaled size would give (20, 30).
    EXPECT_EQ(scaled->GetAbsolutePos(), eng::Vec2(30, 50));

    panel->SetAnchorType(UIAnchorType_LeftBottom, false);
    // Going back subtracts the same half size, 20 - 10 and 30 - 20, so a change there and back
    // loses nothing.
    EXPECT_EQ(panel->GetAbsolutePos(), eng::Vec2(10, 10));
    EXPECT_EQ(child->GetAnchorType(), UIAnchorType_Center) << "not recursive";
}

TEST_F(UINodeTest, AVisualIsScaledToTheNodeUnlessItHasNoSize) {
    CUIInterface* ui = makeInterface();
    CUINode* node = addNode(ui, -1, "Pic", {0, 0, 100, 40});
    eng::Node* visual = eng::Node::create();
    visual->setContentSize({50, 20});
    visual->setAnchorPoint({0.5f, 0.5f});
    // SetUINode() makes the visual a child under a fixed tag. Its z order of -1 places it below
    // children of order 0.
    node->SetUINode(visual);
    EXPECT_EQ(node->getChildByTag(CUINode::kVisualTag), visual);
    EXPECT_EQ(visual->getZOrder(), -1);
    node->TransformNodeSize(visual);
    // The scale is node size over visual size, each axis by itself: 100 / 50 and 40 / 20. The
    // anchor goes to the lower left corner, so that the scaled picture covers the node exactly.
    EXPECT_FLOAT_EQ(visual->getScaleX(), 2);
    EXPECT_FLOAT_EQ(visual->getScaleY(), 2);
    EXPECT_EQ(visual->getAnchorPoint(), eng::Vec2(0, 0));

    eng::Node* empty = eng::Node::create();
    // One side of zero is enough to leave the visual alone, since the scale for that side would be
    // a division by zero. The anchor stays as it was too.
    empty->setContentSize({0, 20});
    empty->setAnchorPoint({0.5f, 0.5f});
    node->TransformNodeSize(empty);
    EXPECT_FLOAT_EQ(empty->getScaleX(), 1);
    EXPECT_EQ(empty->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
}

TEST_F(UINodeTest, HitTestsFollowFlagsParentsAndAnchors) {
    CUIInterface* ui = makeInterface();
    // The offset and the scale make world and interface coordinates differ, so a hit test that
    // skips the conversion fails. The point (15, 15) of the interface becomes (100 + 30, 50 + 30)
    // = (130, 80) in the world.
    ui->setPosition(100, 50);
    ui->setScale(2);
    scene()->addChild(ui);
    auto world = [&](float x, float y) { return ui->convertToWorldSpace({x, y}); };

    CUINode* panel = addNode(ui, -1, RespondingNode::create(), "Panel", {0, 0, 100, 100});
    CUINode* button = addNode(ui, panel->getTag(), RespondingNode::create(), "Button", {10, 10, 30, 20});
    CUINode* outside = addNode(ui, panel->getTag(), RespondingNode::create(), "Outside", {150, 10, 30, 20});
    CUINode* plain = addNode(ui, panel->getTag(), "Plain", {60, 60, 20, 20});

    // The point lies in both the panel and the button, and the deeper node wins.
    EXPECT_EQ(ui->RectContainsPoint(world(15, 15)), button->getTag());
    button->Disable();
    EXPECT_EQ(ui->RectContainsPoint(world(15, 15)), panel->getTag()) << "a disabled button lets the panel take it";
    // With false as the second argument the disabled state is ignored, so the button is found
    // again.
    EXPECT_EQ(panel->RectContainsPoint(world(15, 15), false), button->getTag()) << "flags not respected";

    // The parent rejects what lies outside it, whatever its children cover.
    EXPECT_EQ(ui->RectContainsPoint(world(160, 15)), -1);
    EXPECT_EQ(panel->RectContainsPoint(world(160, 15), false), -1);
    // Asked directly, a node tests only its own side of the tree and does not look up at its
    // parent's rectangle. The same point therefore hits here and misses through the panel.
    EXPECT_EQ(outside->RectContainsPoint(world(160, 15), false), outside->getTag());

    // A container does not respond; its parent does.
    EXPECT_EQ(ui->RectContainsPoint(world(70, 70)), panel->getTag());
    // Asked with the flags respected, the plain node gives -1 although the point is inside it, and
    // that lets the search fall back to the panel.
    EXPECT_EQ(plain->RectContainsPoint(world(70, 70), true), -1);

    // The last root is on top; an invisible one is passed over.
    CUINode* cover = addNode(ui, -1, RespondingNode::create(), "Cover", {50, 50, 50, 50}, UIAnchorType_Center);
    EXPECT_EQ(ui->RectContainsPoint(world(26, 26)), cover->getTag()) << "centred: covers 25..75";
    EXPECT_EQ(ui->RectContainsPoint(world(24, 24)), panel->getTag());
    cover->setVisible(false);
    EXPECT_EQ(ui->RectContainsPoint(world(26, 26)), panel->getTag());

    // A touch on the node's own rectangle, for a centred node as well.
    cover->setVisible(true);
    // The touch carries world coordinates. Converted back, (74, 74) lies within 25..75 on both
    // axes, while x = 76 in the next check is just past the edge.
    EXPECT_TRUE(cover->CheckContainsTouchPoint(eng::Touch(0, world(74, 74), 0)));
    EXPECT_FALSE(cover->CheckContainsTouchPoint(eng::Touch(0, world(76, 50), 0)));
}

TEST_F(UINodeTest, RemovingANodeHandsItsChildrenToItsParentInOrder) {
    CUIInterface* ui = makeInterface();
    CUINode* top = addNode(ui, -1, "Top", {0, 0, 100, 100});
    CUINode* other = addNode(ui, top->getTag(), "Other", {0, 0, 10, 10});
    CUINode* middle = addNode(ui, top->getTag(), "Middle", {0, 0, 50, 50});
    std::vector<int> kids;
    for (const char* name : {"A", "B", "C"}) kids.push_back(addNode(ui, middle->getTag(), name, {0, 0, 5, 5})->getTag());
    // The name map is filled before the removal, so the -1 found for "Middle" below means that its
    // entry was taken out.
    ui->InitNodeNameMap();

    // The tag is copied first because the node may no longer exist once it has been removed.
    const int middleTag = middle->getTag();
    ui->RemoveUINode(middleTag, false);
    EXPECT_EQ(ui->GetUINodeByTag(middleTag), nullptr);
    EXPECT_EQ(ui->GetNodeTagByName("Middle"), -1);
    // The top node keeps "Other" in front, and A, B and C follow in the order they had under
    // "Middle".
    std::vector<int> expected = {other->getTag()};
    expected.insert(expected.end(), kids.begin(), kids.end());
    EXPECT_EQ(top->GetChildTags(), expected);
    for (int tag : kids) {
        CUINode* kid = ui->GetUINodeByTag(tag);
        ASSERT_NE(kid, nullptr);
        // A node's place is stored twice, as its scene parent and as a parent tag, and the
        // hand-over has to change both.
        EXPECT_EQ(kid->getParent(), top);
        EXPECT_EQ(kid->GetParentTag(), top->getTag());
    }

    // A root's children become roots; with its children, a node takes them all along.
    ui->RemoveUINode(top->getTag(), false);
    EXPECT_TRUE(ui->IsRootUINode(kids[0]));
    EXPECT_EQ(ui->GetUINodeByTag(kids[0])->getParent(), ui);
    EXPECT_EQ(ui->GetUINodeByTag(kids[0])->GetParentTag(), -1);

    CUINode* holder = addNode(ui, -1, "Holder", {0, 0, 10, 10});
    CUINode* held = addNode(ui, holder->getTag(), "Held", {0, 0, 5, 5});
    // As above, the tag is read while the node still exists; the removal with true takes the whole
    // branch.
    const int heldTag = held->getTag();
    ui->RemoveUINode(holder->getTag(), true);
    EXPECT_EQ(ui->GetUINodeByTag(heldTag), nullptr);
    EXPECT_EQ(ui->GetUINodeNum(), 4);  // Other, A, B, C
}

TEST_F(UINodeTest, MovingANodeNeverPutsItInsideItself) {
    CUIInterface* ui = makeInterface();
    CUINode* a = addNode(ui, -1, "A", {0, 0, 100, 100});
    CUINode* b = addNode(ui, a->getTag(), "B", {0, 0, 50, 50});
    CUINode* c = addNode(ui, -1, "C", {0, 0, 20, 20});

    // The tree goes from A > B with C as a root to A > B > C. The move has to update the list of
    // roots, B's child tags and C's scene parent together.
    EXPECT_TRUE(ui->InsertUINode(c->getTag(), b->getTag()));
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(b->GetChildTags(), std::vector<int>{c->getTag()});
    EXPECT_FALSE(ui->IsRootUINode(c->getTag()));
    // The relative size is recomputed against the new parent: 20 / 50 = 0.4. Against the interface
    // it would be 0.1 by 0.2.
    EXPECT_EQ(c->GetRelativeSize(), eng::Size(0.4f, 0.4f));

    // C now lies below A, so putting A under C would close a loop. The call is refused before
    // anything changes, and A stays a root.
    EXPECT_FALSE(ui->InsertUINode(a->getTag(), c->getTag()));
    EXPECT_FALSE(ui->InsertUINode(a->getTag(), a->getTag()));
    EXPECT_EQ(a->getParent(), ui);
    // An unknown node is a failure because there is nothing to move. An unknown parent, tried
    // next, is accepted.
    EXPECT_FALSE(ui->InsertUINode(9999999, a->getTag()));

    EXPECT_TRUE(ui->InsertUINode(c->getTag(), 9999999)) << "an unknown parent makes it a root";
    EXPECT_TRUE(ui->IsRootUINode(c->getTag()));
    // The old parent must forget the node as well, or it would be listed in two places.
    EXPECT_TRUE(b->GetChildTags().empty());
    EXPECT_EQ(c->getParent(), ui);
}

TEST_F(UINodeTest, TheFirstNodeOfANameKeepsIt) {
    // The two nodes called "Title" differ in type, so the type shows which of them the name leads
    // to.
    const std::string xml = uitest::windowXml(uitest::nodeXml("UICustom", "Title") + uitest::nodeXml("UITexture", "Title") +
                                              uitest::nodeXml("UICustom", "Body"));
    CUIInterface* ui = CUIInterfaceManager::sharedManager()->LoadUIInterface(writeFile("Twice.xml", xml));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetName(), "Twice");
    const int title = ui->GetNodeTagByName("Title");
    ASSERT_NE(ui->GetUINodeByTag(title), nullptr);
    EXPECT_EQ(ui->GetUINodeByTag(title)->GetType(), UINodeType_Custom);
    EXPECT_NE(ui->GetNodeTagByName("Body"), -1);
    EXPECT_EQ(ui->GetNodeTagByName("Nobody"), -1);
    // The clash is reported in one message box and loading still succeeds. The whole text is
    // compared, spacing included.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Lua Error");
    EXPECT_EQ(boxes.boxes[0].text, "UI Name = Twice, Node Name =Title, already exists");
}

TEST_F(UINodeTest, ColourAndOpacityReachEveryUIDescendant) {
    CUIInterface* ui = makeInterface();
    CUINode* top = addNode(ui, -1, "Top", {0, 0, 10, 10});
    CUINode* mid = addNode(ui, top->getTag(), "Mid", {0, 0, 10, 10});
    CUINode* low = addNode(ui, mid->getTag(), "Low", {0, 0, 10, 10});
    CUINode* aside = addNode(ui, -1, "Aside", {0, 0, 10, 10});

    // The values are set on the top node only, after the tree is built, and have to travel two
    // levels down to reach "Low". "Aside" is a root of its own and keeps the full 255.
    top->setOpacity(100);
    top->setColor({1, 2, 3});
    EXPECT_EQ(low->getOpacity(), 100);
    EXPECT_EQ(low->getColor(), (eng::Color3B{1, 2, 3}));
    EXPECT_EQ(aside->getOpacity(), 255);

    // Set on the interface, the value reaches each root and its descendants, and replaces the 100
    // given before.
    ui->setOpacity(7);
    ui->setOpacityModifyRGB(true);
    for (CUINode* node : {top, mid, low, aside}) {
        EXPECT_EQ(node->getOpacity(), 7);
        EXPECT_TRUE(node->isOpacityModifyRGB());
    }
}

TEST_F(UINodeTest, TouchRegistrationFollowsTheNodeState) {
    CUIInterface* ui = makeInterface();
    CUINode* node = addNode(ui, -1, "Node", {0, 0, 10, 10});
    // Enabling outside the scene sets the state but does not register, as there is no scene to
    // take touches from.
    node->Enable();
    EXPECT_FALSE(node->IsTouchRegistered()) << "not in the scene";
    scene()->addChild(ui);

    // The steps run in order and each starts from the state the last one left. A node is
    // registered only while it is in the scene, enabled, visible and not forbidden, all at once.
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool registered;
    };
    // "Enable while hidden" leaves the node enabled but unregistered, which is why "show" alone is
    // enough to register it. The last step goes through the interface and so also checks that the
    // flag reaches its nodes.
    const Step steps[] = {
        {"enable in the scene", [&] { node->Enable(); }, true},
        {"disable", [&] { node->Disable(); }, false},
        {"hide", [&] { node->setVisible(false); }, false},
        {"enable while hidden", [&] { node->Enable(); }, false},
        {"show", [&] { node->setVisible(true); }, true},
        {"forbid touch", [&] { node->SetForbidTouch(true); }, false},
        {"forbid again", [&] { node->SetForbidTouch(true); }, false},
        {"allow touch", [&] { ui->SetForbidTouch(false); }, true},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(node->IsTouchRegistered(), step.registered) << step.what;
    }
    EXPECT_TRUE(node->IsEnable());
    // The return value tells whether the call changed anything: false for a second registration,
    // true for the removal that follows.
    EXPECT_FALSE(node->RegisterTouch()) << "already registered";
    EXPECT_TRUE(node->UnregisterTouch());
}

TEST_F(UINodeTest, NodesInitOnceAndFreeAndRebuildResourcesAcrossSceneVisits) {
    CUIInterface* ui = makeInterface();
    // The cast is sound because addNode() returns the very node it was given.
    auto* plain = static_cast<RecordingNode*>(addNode(ui, -1, RecordingNode::create(), "Plain", {0, 0, 10, 10}));
    auto* skeleton = static_cast<RecordingNode*>(
        addNode(ui, -1, RecordingNode::create(UINodeType_Skeleton), "Hero", {0, 0, 10, 10}));
    // The effect hangs below the plain node, so the checks also show that the interface reaches
    // nested nodes and not only its roots.
    auto* effect = static_cast<RecordingNode*>(
        addNode(ui, plain->getTag(), RecordingNode::create(UINodeType_Effect), "Sparks", {0, 0, 5, 5}));

    CUIInterfaceManager* manager = CUIInterfaceManager::sharedManager();
    // Entering the scene inits the nodes and puts them in the manager's registry by tag; leaving
    // takes them out again.
    scene()->addChild(ui);
    EXPECT_TRUE(ui->IsChildNodeInited());
    for (RecordingNode* node : {plain, skeleton, effect}) {
        EXPECT_EQ(node->inits, 1);
        EXPECT_EQ(manager->GetRegisterUINodeByTag(node->getTag()), node) << "in the scene's registry";
    }

    // The interface is removed without cleanup and survives through the fixture's reference, so it
    // can come back below.
    scene()->removeChild(ui, false);
    EXPECT_EQ(manager->GetRegisterUINodeByTag(plain->getTag()), nullptr);
    EXPECT_EQ(plain->frees, 0) << "only skeletons and effects are freed on exit";
    EXPECT_EQ(skeleton->frees, 1);
    EXPECT_EQ(effect->frees, 1);
    // RecordingNode's FreeRes() only counts and does not call the base class, so the freed flag is
    // kept by the code around that call.
    EXPECT_TRUE(effect->IsResFreed());

    scene()->addChild(ui);
    // A second visit does not init again. Only nodes whose resources were freed are rebuilt: the
    // skeleton is, the plain node is not.
    EXPECT_EQ(plain->inits, 1) << "once per interface";
    EXPECT_EQ(plain->recreates, 0);
    EXPECT_EQ(skeleton->recreates, 1);
    EXPECT_FALSE(skeleton->IsResFreed());

    // With this flag the node type no longer matters on exit: the plain node is freed for the
    // first time and the skeleton for the second.
    ui->SetFreeAllOnExit(true);
    scene()->removeChild(ui, false);
    EXPECT_EQ(plain->frees, 1);
    EXPECT_EQ(skeleton->frees, 2);
    // The nodes are already marked as freed, so this call passes them over. Freeing twice without
    // a rebuild in between would upset the pairing of frees and recreates.
    ui->FreeAllUINodeRes();
    EXPECT_EQ(plain->frees, 1) << "freed nodes are not freed twice";
    scene()->addChild(ui);
    EXPECT_EQ(plain->recreates, 1);

    // A reset is the exception to the single init: it runs InitNode() again for nested nodes too,
    // so the counts go from 1 to 2.
    ui->ResetChildUINode();
    EXPECT_EQ(plain->inits, 2);
    EXPECT_EQ(effect->inits, 2);
}

TEST_F(UINodeTest, TheTopNodeIsDrawnOnceMoreAboveEverything) {
    setArchiveEntry("assets/pic.png", eng::testing::pngHeader(4, 4));
    CUIInterface* ui = makeInterface();
    ui->setPosition(10, 20);
    CUINode* low = addNode(ui, -1, "Low", {0, 0, 8, 8});
    CUINode* holder = addNode(ui, -1, "Holder", {30, 0, 50, 50});
    CUINode* high = addNode(ui, holder->getTag(), "High", {5, 5, 8, 8});
    // The sprite is named so that its quad can be recognised in the recorded frame. A failed
    // ASSERT here leaves only the lambda, not the test. The picture is fitted to its node, from 4
    // by 4 to 8 by 8.
    auto attachPicture = [](CUINode* node, const char* name) {
        eng::Sprite* sprite = eng::Sprite::create("pic.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setName(name);
        node->SetUINode(sprite);
        node->TransformNodeSize(sprite);
    };
    attachPicture(low, "low");
    attachPicture(high, "high");
    scene()->addChild(ui);

    // Names come in drawing order, back to front, and describe the last frame drawn; a frame has
    // to be stepped after each change before this is called.
    auto drawnNames = [&] {
        std::vector<std::string> names;
        for (const auto& quad : renderer.lastFrame()) names.push_back(quad.name);
        return names;
    };
    frames.step(0.25);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"low", "high"}));

    ui->SetTopNodeTag(low->getTag());
    frames.step(0.25);
    // This has to be an ASSERT, because the lines after it index the third quad.
    ASSERT_EQ(drawnNames(), (std::vector<std::string>{"low", "high", "low"}));
    const auto& quads = renderer.lastFrame();
    EXPECT_EQ(quads[2].bounds(), quads[0].bounds()) << "with its own transform";

    ui->SetTopNodeTag(high->getTag());
    frames.step(0.25);
    ASSERT_EQ(drawnNames(), (std::vector<std::string>{"low", "high", "high"}));
    EXPECT_EQ(renderer.lastFrame()[2].bounds(), renderer.lastFrame()[1].bounds());
    // The extra drawing must include the parents' offsets: 10 + 30 + 5 = 45 and 20 + 0 + 5 = 25.
    // With the node's own position alone it would land at (5, 5).
    EXPECT_EQ(renderer.lastFrame()[2].bounds().origin, eng::Vec2(45, 25));

    // "High" is still the top node, but its parent is now hidden, so both its normal drawing and
    // the extra one disappear.
    holder->setVisible(false);
    frames.step(0.25);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"low"})) << "a hidden branch stays hidden";

    // Entering the scene clears the top node.
    holder->setVisible(true);
    scene()->removeChild(ui, false);
    scene()->addChild(ui);
    EXPECT_EQ(ui->GetTopNodeTag(), -1);
    EXPECT_EQ(ui->getContentSize(), eng::Size(8, 8)) << "the first root's size";
}

TEST_F(UINodeTest, ExportedInterfacesWriteTheirWholeTree) {
    const std::string source = std::string(CARDCORE_TEST_DATA) + "/ui/AllTypes.xml";
    CUIInterface* ui = CUIInterfaceManager::sharedManager()->LoadUIInterface(source);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->GetUINodeNum(), 10);
    CUINode* picture = ui->GetUINodeByTag(ui->GetNodeTagByName("Picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->GetTypeName(), "UITexture");
    // The node is moved after loading, so the export has to take the position from the node and
    // not from the definition.
    picture->SetAbsolutePos({7, 9});

    CUIInterfaceData* exported = ui->ExportUIInterfaceData();
    // The empty file serves to get a path to write to; the export then replaces its content.
    const std::string path = writeFile("Exported.xml", "");
    ASSERT_TRUE(CUIDataCache::sharedDataCache()->WriteUIInterfaceData(exported, path));
    CUIInterfaceData* reread = CUIDataCache::sharedDataCache()->ReadUIInterfaceData(path);
    // The definition cached by the load is the reference, so counts and image name need not be
    // repeated here as literals.
    CUIInterfaceData* original = CUIDataCache::sharedDataCache()->GetUIInterfaceData("AllTypes");
    ASSERT_EQ(reread->GetUIDataNum(), original->GetUIDataNum());
    ASSERT_EQ(reread->GetRootTags().size(), original->GetRootTags().size());
    EXPECT_EQ(reread->GetPlatformSize(), eng::Size(640, 960));

    const CUIBaseData* root = reread->GetUIDataByTag(reread->GetRootTags()[0]);
    ASSERT_EQ(root->m_vChildTags.size(), 3u);
    // The cast checks the type as well: it gives null if the entry was written or read back as
    // some other kind of data. Children keep their order, so index 0 is "Picture" and index 2
    // "Label".
    const auto* texture = dynamic_cast<const CUIData_Texture*>(reread->GetUIDataByTag(root->m_vChildTags[0]));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_strName, "Picture");
    EXPECT_EQ(texture->m_absolutePos, eng::Vec2(7, 9)) << "the live state";
    const auto* expectedTexture = dynamic_cast<const CUIData_Texture*>(
        original->GetUIDataByTag(original->GetUIDataByTag(original->GetRootTags()[0])->m_vChildTags[0]));
    EXPECT_EQ(texture->m_strImage, expectedTexture->m_strImage) << "the widget's own property from its data";
    const auto* label = dynamic_cast<const CUIData_Text*>(reread->GetUIDataByTag(root->m_vChildTags[2]));
    ASSERT_NE(label, nullptr);
    // Text outside ASCII shows that the encoding survives writing and reading back.
    EXPECT_EQ(label->m_strText, "登录");
    EXPECT_FLOAT_EQ(label->m_shadow.angle, 30);
}

}  // namespace
