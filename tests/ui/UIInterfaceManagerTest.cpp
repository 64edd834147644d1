// The interface manager: building interfaces from definitions, and the item pool that
// hands an item back out once its list has let it go.
#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIWidgets.h"

namespace {

// Both tests reach the manager through the shared singleton. The fixture purges it in TearDown, so
// interfaces and pooled items of one test never show up in the next.
class UIInterfaceManagerTest : public uitest::UIFixture {
protected:
    CUIInterfaceManager* manager() { return CUIInterfaceManager::sharedManager(); }
};

TEST_F(UIInterfaceManagerTest, BuildsTheNodeTreeOfADefinition) {
    // The interface name is the file name without folder and extension, so loading this path
    // registers "AllTypes". Loading it again, looking it up and creating it by name then all give
    // back the same object.
    const std::string path = std::string(CARDCORE_TEST_DATA) + "/ui/AllTypes.xml";
    CUIInterface* ui = manager()->LoadUIInterface(path);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(manager()->LoadUIInterface(path), ui);
    EXPECT_EQ(manager()->GetUIInterface("AllTypes"), ui);
    EXPECT_EQ(manager()->CreateUIInterface("AllTypes"), ui);
    EXPECT_EQ(ui->GetPlatformSize(), eng::Size(640, 960));
    EXPECT_EQ(ui->GetRootTags().size(), 7u);

    // Each type value also serves as an index into UINodeTypeName, so the loop checks the number
    // and its printed name together.
    const std::pair<const char*, int> types[] = {
        {"Root", UINodeType_Custom},   {"Picture", UINodeType_Texture}, {"Button", UINodeType_SpriteButton},
        {"Label", UINodeType_Text},    {"List", UINodeType_List},       {"Hero", UINodeType_Skeleton},
        {"Sparks", UINodeType_Effect}, {"Drag", UINodeType_ActionBtn},  {"Notes", UINodeType_NotePad},
        {"Floats", UINodeType_FloatPad},
    };
    for (const auto& [name, type] : types) {
        CUINode* node = ui->GetUINodeByTag(ui->GetNodeTagByName(name));
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->GetType(), type) << name;
        EXPECT_STREQ(node->GetTypeName(), UINodeTypeName[type]);
        EXPECT_EQ(node->GetUIInterface(), ui);
    }

    CUINode* root = ui->GetUINodeByTag(ui->GetNodeTagByName("Root"));
    EXPECT_EQ(root->getParent(), ui);
    // A root has the parent tag -1 even though its scene parent is the interface itself.
    EXPECT_EQ(root->GetParentTag(), -1);
    EXPECT_EQ(root->getAnchorPoint(), eng::Vec2(0.5f, 0.5f)) << "centred";
    EXPECT_EQ(root->getPosition(), eng::Vec2(12.5f, 0));
    EXPECT_EQ(root->getContentSize(), eng::Size(320, 480));
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(root->IsEnable());
    ASSERT_EQ(root->GetUINodeChildCount(), 3);
    CUINode* label = root->GetUINodeChildByIndex(2);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetUIName(), "Label");
    EXPECT_EQ(label->getParent(), root);
    EXPECT_EQ(label->GetParentTag(), root->getTag());
    EXPECT_EQ(root->GetUINodeChildByTag(ui->GetNodeTagByName("List")), nullptr) << "not its child";

    EXPECT_EQ(manager()->CreateUINodeWithUIData(UINodeType_Count), nullptr);
    // The interface is dropped from the manager here, so the node pointers taken above must not be
    // used after this line.
    manager()->RemoveAllUI();
    EXPECT_EQ(manager()->GetUIInterface("AllTypes"), nullptr);
}

TEST_F(UIInterfaceManagerTest, AnItemLetGoByItsListIsReusedForTheNextItem) {
    setArchiveEntry("assets/items/Card.xml",
                    uitest::windowXml(uitest::nodeXml("UICustom", "Cell", uitest::propertyXml("AbsoluteSize", "w:50 h:20")),
                                      "w:50.000000 h:20.000000"));
    eng::Node* list = eng::Node::create();
    // This keeps the list alive for the whole test and pairs with the release() on the last line.
    list->retain();

    CUIInterface* first = manager()->CreateMenuChildNode("items/Card.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Card");
    EXPECT_EQ(first->GetPlatformSize(), eng::Size(50, 20));
    // A count of 1 goes with being free: the pool still offers the item on the next line.
    // addChild() adds the list's reference, and from then on a request builds a second item.
    EXPECT_EQ(first->retainCount(), 1u) << "held by the pool alone";
    EXPECT_EQ(manager()->GetFreeMenuChildNode("Card"), first);
    list->addChild(first);

    CUIInterface* second = manager()->CreateMenuChildNode("items/Card.xml");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the first is in use";
    list->addChild(second);
    EXPECT_EQ(manager()->GetFreeMenuChildNode("Card"), nullptr);
    EXPECT_EQ(manager()->GetMenuChildNodeNum("Card"), 2u);

    CUINode* cell = first->GetUINodeByTag(first->GetNodeTagByName("Cell"));
    ASSERT_NE(cell, nullptr);
    // The list is not in a scene, so nothing has inited the cell yet. The same cell is checked
    // again after the reuse.
    EXPECT_FALSE(cell->IsInited());
    list->removeChild(first, true);
    // The request takes the free item instead of building a third, so the pool still counts 2.
    EXPECT_EQ(manager()->CreateMenuChildNode("items/Card.xml"), first);
    EXPECT_TRUE(cell->IsInited()) << "its nodes were reset for the new use";
    EXPECT_EQ(manager()->GetMenuChildNodeNum("Card"), 2u);

    // The reused first item was not put back into the list, so it is free and leaves the pool.
    // Neither it nor its cell may be used from here on.
    manager()->RemoveUnusedMenuChildNode();
    EXPECT_EQ(manager()->GetMenuChildNodeNum("Card"), 1u) << "the free one goes, the listed one stays";
    CUIInterface* outside = CUIInterface::create();
    // Items are pooled by name, so the name is set before the interface is handed over. It raises
    // the count for "Card" from 1 to 2.
    outside->SetName("Card");
    manager()->AddMenuChildNode(outside);
    EXPECT_EQ(manager()->GetMenuChildNodeNum("Card"), 2u);
    manager()->RemoveAllMenuChildNode();
    EXPECT_EQ(manager()->GetMenuChildNodeNum("Card"), 0u);
    // Emptying the pool gives up its references even to items in use; the second one lives on
    // through the list.
    EXPECT_EQ(second->retainCount(), 1u) << "the list's count";
    list->release();
}

}  // namespace
