// Definition files: reading every node type and value form, the cache, writing back with
// the property order of the file format, and the failures of both directions.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "common/Method.h"
#include "ui/UIDataCache.h"
#include "ui/UIDataSerializer.h"

namespace {

using uitest::nodeXml;
using uitest::propertyXml;
using uitest::windowXml;

// Several tests count on the shape of this file: seven root nodes, ten nodes in all, and a first
// root with three children. A node added to it changes those numbers and the written file below.
const std::string kAllTypes = std::string(CARDCORE_TEST_DATA) + "/ui/AllTypes.xml";
// AllTypes.xml as the writer puts it: every property of every type in its form and order.
const std::string kAllTypesWritten = std::string(CARDCORE_TEST_DATA) + "/ui/AllTypes.written.xml";

// The helpers reach definitions in two ways: readText goes through the cache, as the program's
// windows may, while readOne calls the serializer directly. The static ones turn nodes into plain
// strings by way of OutputData, so that whole nodes can be compared with one check.
class UIDefinitionTest : public uitest::UIFixture {
protected:
    CUIDataCache* cache() { return CUIDataCache::sharedDataCache(); }

    // Reads a definition written to disk under that file name.
    CUIInterfaceData* readText(const std::string& fileName, const std::string& xml) {
        // The cache is keyed by base name, so a fileName already read in the same test would
        // return the earlier definition and not the new text.
        return cache()->ReadUIInterfaceData(writeFile(fileName, xml));
    }

    // The first root node of a one-node file of `type` with one property.
    template <class T>
    const T* readOne(const std::string& type, const std::string& property, const std::string& value) {
        // The cache is bypassed because each call writes the same One.xml; through the cache,
        // every call after the first would get the first node back.
        CUIDataSerializerImpl* serializer = CUIDataSerializerImpl::sharedDataSerializerImpl();
        auto* data = new CUIInterfaceData("One");
        // The returned node belongs to this autoreleased data set, so it may be used only while
        // the set lives and must not be kept beyond the test.
        data->autorelease();
        const std::string path = writeFile("One.xml", windowXml(nodeXml(type, "N", propertyXml(property, value))));
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // recorded here and the callers check the pointer.
        EXPECT_TRUE(serializer->ReadData(data, path));
        if (data->GetRootTags().size() != 1) return nullptr;
        // A node of another type than T gives null here, the same as a file without exactly one
        // root.
        return dynamic_cast<const T*>(data->GetUIDataByTag(data->GetRootTags()[0]));
    }

    // The node of a data set by its name.
    static CUIBaseData* byName(const CUIInterfaceData* data, const std::string& name) {
        // The search runs over all nodes at any depth and returns the first match, so a name
        // looked up this way should occur once in the file.
        for (const auto& [tag, node] : data->GetAllUIData()) {
            if (node->m_strName == name) return node;
        }
        return nullptr;
    }

    // Every node's type, name and written properties, depth first in file order.
    static std::vector<std::string> describe(const CUIInterfaceData* data) {
        std::vector<std::string> lines;
        // The walk is a std::function because a plain lambda cannot call itself by name.
        std::function<void(int, int)> walk = [&](int tag, int depth) {
            const CUIBaseData* node = data->GetUIDataByTag(tag);
            if (!node) return;
            // Tags are left out of the text on purpose of comparison: two data sets whose nodes
            // are numbered differently still compare equal when types, names, nesting and
            // properties agree.
            std::string line = std::string(depth * 2, ' ') + node->GetTypeName() + " " + node->m_strName + ":";
            CUIDataOutput out;
            node->OutputData(out);
            for (int i = 0; i < out.GetDataNum(); ++i) line += std::string(" ") + out.GetName(i) + "=" + out.GetValue(i);
            lines.push_back(line);
            for (int child : node->m_vChildTags) walk(child, depth + 1);
        };
        for (int root : data->GetRootTags()) walk(root, 0);
        return lines;
    }

    // The written properties of the node's own type, without the common ones.
    static std::vector<std::string> ownProperties(const CUIBaseData& node) {
        // A custom node writes the common properties alone, so their number is where the type's
        // own begin. This relies on OutputData putting the common ones first; with eight of them,
        // the own properties start at index 8.
        CUIDataOutput common;
        CUIData_Custom().OutputData(common);
        CUIDataOutput out;
        node.OutputData(out);
        std::vector<std::string> own;
        for (int i = common.GetDataNum(); i < out.GetDataNum(); ++i)
            own.push_back(std::string(out.GetName(i)) + "=" + out.GetValue(i));
        return own;
    }

    static std::vector<std::string> propertyNames(const CUIBaseData& node) {
        CUIDataOutput out;
        node.OutputData(out);
        std::vector<std::string> names;
        for (int i = 0; i < out.GetDataNum(); ++i) names.emplace_back(out.GetName(i));
        return names;
    }
};

// Walks one file that holds the node types and checks values that differ from the defaults, so a
// property that was not read shows up.
TEST_F(UIDefinitionTest, ReadsEveryNodeTypeWithItsProperties) {
    CUIInterfaceData* data = cache()->ReadUIInterfaceData(kAllTypes);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetName(), "AllTypes");
    EXPECT_EQ(data->GetPlatformSize(), eng::Size(640, 960));
    ASSERT_EQ(data->GetRootTags().size(), 7u);

    const CUIBaseData* root = data->GetUIDataByTag(data->GetRootTags()[0]);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetType(), UINodeType_Custom);
    EXPECT_EQ(root->m_nAnchorType, UIAnchorType_Center);
    EXPECT_EQ(root->m_nDockType, UIDockType_RightTop);
    EXPECT_FALSE(root->m_bVisible) << "only \"True\" is true";
    EXPECT_FALSE(root->m_bEnable);
    EXPECT_EQ(root->m_absolutePos, eng::Vec2(12.5f, 0)) << "the missing y part keeps its value";
    EXPECT_EQ(root->m_absoluteSize, eng::Size(320, 480));
    EXPECT_EQ(root->m_relativePos, eng::Vec2(0.25f, 0.75f));
    EXPECT_EQ(root->m_relativeSize, eng::Size(0.5f, 0.5f));

    // Children in file order.
    ASSERT_EQ(root->m_vChildTags.size(), 3u);
    const auto* picture = dynamic_cast<const CUIData_Texture*>(data->GetUIDataByTag(root->m_vChildTags[0]));
    const auto* button = dynamic_cast<const CUIData_SpriteButton*>(data->GetUIDataByTag(root->m_vChildTags[1]));
    const auto* label = dynamic_cast<const CUIData_Text*>(data->GetUIDataByTag(root->m_vChildTags[2]));
    // A cast gives null when the reader made another type, so all three are checked before any is
    // used.
    ASSERT_TRUE(picture && button && label);
    EXPECT_EQ(picture->m_strName, "Picture");
    EXPECT_TRUE(picture->m_vChildTags.empty());

    // Texts are held in GBK, except the label text, which stays UTF-8.
    EXPECT_EQ(picture->m_strImage, std::string(CMethod::sharedImpl()->utf8_to_mbcs("按钮.png")));
    // Without this check a conversion that returned its input unchanged would pass the line above.
    EXPECT_NE(picture->m_strImage, "按钮.png");
    EXPECT_EQ(label->m_strText, "登录");

    EXPECT_EQ(button->m_strNormalImage, "n.png");
    EXPECT_EQ(button->m_strSelectImage, "s.png");
    EXPECT_EQ(button->m_strDisableImage, "d.png");

    EXPECT_EQ(label->m_strFont, "Marker");
    EXPECT_FLOAT_EQ(label->m_fFontSize, 18.5f);
    EXPECT_FALSE(label->m_bReadOnly);
    EXPECT_EQ(label->m_nTextDockType, TextDock_Bottom);
    // A colour part is cut to one byte: 300 becomes 300 - 256 = 44.
    EXPECT_EQ(label->m_textColor, (eng::Color3B{1, 2, 300 & 0xFF}));
    EXPECT_EQ(label->m_rim.color, (eng::Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(label->m_rim.width, 2);
    EXPECT_EQ(label->m_shadow.color, (eng::Color3B{40, 50, 60}));
    EXPECT_FLOAT_EQ(label->m_shadow.width, 3);
    EXPECT_FLOAT_EQ(label->m_shadow.angle, 30);

    // The other nodes are found by name, so their position in the file does not matter here.
    const auto* list = dynamic_cast<const CUIData_List*>(byName(data, "List"));
    ASSERT_NE(list, nullptr);
    // The list type derives from the texture type and so has an m_strImage, but the reader leaves
    // it empty.
    EXPECT_EQ(list->m_strImage, "") << "a list does not read the texture's picture";
    EXPECT_EQ(list->m_nListType, UIListType_InMatrix);
    EXPECT_FLOAT_EQ(list->m_fItemDist, 4);
    EXPECT_FLOAT_EQ(list->m_fMatrixItemDist, 6);
    EXPECT_EQ(list->m_nItemDockType, UIItemDock_Center) << "unknown name";
    EXPECT_EQ(list->m_strUIFile, "Item.xml");
    EXPECT_EQ(list->m_strSideBarFile, "bar.png");
    EXPECT_EQ(list->m_strSideBarBaseFile, "base.png");
    EXPECT_FLOAT_EQ(list->m_fSideBarWidth, 7);

    const auto* skeleton = dynamic_cast<const CUIData_Skeleton*>(byName(data, "Hero"));
    const auto* effect = dynamic_cast<const CUIData_Effect*>(byName(data, "Sparks"));
    const auto* drag = dynamic_cast<const CUIData_ActionBtn*>(byName(data, "Drag"));
    const auto* notes = dynamic_cast<const CUIData_NotePad*>(byName(data, "Notes"));
    const auto* floats = dynamic_cast<const CUIData_FloatPad*>(byName(data, "Floats"));
    ASSERT_TRUE(skeleton && effect && drag && notes && floats);
    EXPECT_EQ(skeleton->m_strSkeletonFile, "hero");
    EXPECT_EQ(effect->m_strEffectFile, "sparks.plist");
    EXPECT_EQ(drag->m_strImage, "card.png");
    EXPECT_EQ(notes->m_strFont, "Mono");
    EXPECT_FLOAT_EQ(notes->m_fFontSize, 20);
    EXPECT_FLOAT_EQ(notes->m_fNoteOffset, 3);
    EXPECT_EQ(notes->m_nPushAlignment, PushAlignment_Center);
    EXPECT_EQ(notes->m_nTextAlignment, TextAlignment_Right);
    EXPECT_EQ(notes->m_textColor, (eng::Color3B{9, 8, 7}));
    EXPECT_EQ(notes->m_strSideBarFile, "nbar.png");
    EXPECT_EQ(notes->m_strSideBarBaseFile, "nbase.png");
    EXPECT_FLOAT_EQ(notes->m_fSideBarWidth, 5);
    EXPECT_EQ(notes->m_nItemDockType, UIItemDock_Right);
    EXPECT_EQ(floats->m_strFont, "Serif");
    EXPECT_FLOAT_EQ(floats->m_fFontSize, 22);
    EXPECT_FLOAT_EQ(floats->m_fNoteOffset, 2);
    EXPECT_FLOAT_EQ(floats->m_fFloatSpeed, 80);
}

TEST_F(UIDefinitionTest, MissingAndMalformedValuesKeepTheirDefaults) {
    // The property name is unknown to the node, so every field checked here still has its starting
    // value.
    const auto* text = readOne<CUIData_Text>("UIText", "Nothing", "x");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_strFont, "Arial");
    EXPECT_FLOAT_EQ(text->m_fFontSize, 24);
    EXPECT_TRUE(text->m_bReadOnly);
    EXPECT_EQ(text->m_nTextDockType, TextDock_Center);
    EXPECT_EQ(text->m_textColor, (eng::Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(text->m_rim.width, 0);
    EXPECT_FLOAT_EQ(text->m_shadow.angle, -45);
    EXPECT_TRUE(text->m_bVisible);
    EXPECT_TRUE(text->m_bEnable);

    const auto* notes = readOne<CUIData_NotePad>("UINotePad", "Nothing", "x");
    ASSERT_NE(notes, nullptr);
    // A note pad starts at font size 30, where a text starts at 24.
    EXPECT_FLOAT_EQ(notes->m_fFontSize, 30);
    EXPECT_EQ(notes->m_nPushAlignment, PushAlignment_Down);
    EXPECT_EQ(notes->m_nItemDockType, UIItemDock_Left);
    const auto* floats = readOne<CUIData_FloatPad>("UIFloatPad", "Nothing", "x");
    ASSERT_NE(floats, nullptr);
    EXPECT_FLOAT_EQ(floats->m_fFloatSpeed, 50);
    const auto* list = readOne<CUIData_List>("UIList", "Nothing", "x");
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->m_fSideBarWidth, 10);

    struct Case {
        const char* property;
        const char* value;
        std::function<bool(const CUIData_Text&)> holds;
    };
    // Malformed values do not all fall back alike. A font size that is no number becomes 0, not
    // the default 24. Unknown names keep the default. Pairs and colours keep the parts that were
    // not read: "w:8 h" gives 8 and 0, "r=7" changes red alone, and "y:4" without an x part leaves
    // both at 0. "TRUE" turns Enable off, since the match is case-sensitive.
    const Case cases[] = {
        {"FontSize", "big", [](const CUIData_Text& t) { return t.m_fFontSize == 0; }},
        {"AnchorType", "Middle", [](const CUIData_Text& t) { return t.m_nAnchorType == UIAnchorType_LeftBottom; }},
        {"DockType", "Top", [](const CUIData_Text& t) { return t.m_nDockType == UIDockType_LeftBottom; }},
        {"TextDockType", "Middle", [](const CUIData_Text& t) { return t.m_nTextDockType == TextDock_Center; }},
        {"AbsolutePos", "y:4", [](const CUIData_Text& t) { return t.m_absolutePos == eng::Vec2(0, 0); }},
        {"AbsoluteSize", "w:8 h", [](const CUIData_Text& t) { return t.m_absoluteSize == eng::Size(8, 0); }},
        {"TextColor", "r=7", [](const CUIData_Text& t) { return t.m_textColor == eng::Color3B{7, 255, 255}; }},
        {"TextShadow", "r=1, g=2, b=3, width=4",
         [](const CUIData_Text& t) { return t.m_shadow.width == 4 && t.m_shadow.angle == -45; }},
        {"Enable", "TRUE", [](const CUIData_Text& t) { return !t.m_bEnable; }},
    };
    for (const Case& c : cases) {
        const auto* node = readOne<CUIData_Text>("UIText", c.property, c.value);
        ASSERT_NE(node, nullptr) << c.property;
        EXPECT_TRUE(c.holds(*node)) << c.property << "=" << c.value;
    }
}

TEST_F(UIDefinitionTest, NotePadPushAlignmentByNameAndByTheOlderFlag) {
    // Both properties set the same field. The older PushUp knows two values, True for up and False
    // for down, and an unknown PushAlignment name stays at the default, down.
    const std::pair<std::pair<const char*, const char*>, int> cases[] = {
        {{"PushAlignment", "Up"}, PushAlignment_Up},     {{"PushAlignment", "Center"}, PushAlignment_Center},
        {{"PushAlignment", "Down"}, PushAlignment_Down}, {{"PushAlignment", "Sideways"}, PushAlignment_Down},
        {{"PushUp", "True"}, PushAlignment_Up},          {{"PushUp", "False"}, PushAlignment_Down},
    };
    for (const auto& [property, expected] : cases) {
        const auto* notes = readOne<CUIData_NotePad>("UINotePad", property.first, property.second);
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->m_nPushAlignment, expected) << property.first << "=" << property.second;
    }
}

TEST_F(UIDefinitionTest, UnknownTypesAreSkippedWithEverythingInsideThem) {
    // The unknown node sits between known ones: its own property must not land on the parent Keep,
    // its known child must not be attached anywhere, and After, which follows it, must be read as
    // a child of Keep again.
    const std::string xml = windowXml(
        propertyXml("AbsolutePos", "x:1 y:1") +  // outside any node: dropped
        nodeXml("UICustom", "Keep",
                nodeXml("UIMystery", "Odd",
                        propertyXml("AbsolutePos", "x:5 y:5") + nodeXml("UITexture", "Inside")) +
                    nodeXml("UITexture", "After", propertyXml("Image", "a.png"))));
    CUIInterfaceData* data = readText("Skips.xml", xml);
    ASSERT_EQ(data->GetRootTags().size(), 1u);
    const CUIBaseData* keep = data->GetUIDataByTag(data->GetRootTags()[0]);
    // Neither 1, 1 from outside the nodes nor 5, 5 from the unknown node has reached Keep.
    EXPECT_EQ(keep->m_absolutePos, eng::Vec2(0, 0));
    ASSERT_EQ(keep->m_vChildTags.size(), 1u);
    const auto* after = dynamic_cast<const CUIData_Texture*>(data->GetUIDataByTag(keep->m_vChildTags[0]));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_strImage, "a.png");
    // The two are Keep and After; Inside is not counted.
    EXPECT_EQ(data->GetUIDataNum(), 2u);
    EXPECT_TRUE(logs.contains("UIMystery"));
}

TEST_F(UIDefinitionTest, TheCacheKeepsOneDefinitionPerBaseNameEvenWhenTheFileFails) {
    CUIInterfaceData* first = cache()->ReadUIInterfaceData(kAllTypes);
    EXPECT_EQ(cache()->ReadUIInterfaceData(kAllTypes), first);
    // No file of that path is made here; the base name alone finds the cached definition.
    EXPECT_EQ(cache()->ReadUIInterfaceData("elsewhere/AllTypes.xml"), first) << "the key is the base name";
    EXPECT_EQ(cache()->GetUIInterfaceData("AllTypes"), first);

    // A file that cannot be read still gives a data set, an empty one, so callers tell a failure
    // by the node count and not by null. The empty set is cached too, and a second read returns
    // it.
    CUIInterfaceData* missing = cache()->ReadUIInterfaceData("NoSuchWindow.xml");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetUIDataNum(), 0u);
    EXPECT_EQ(cache()->ReadUIInterfaceData("NoSuchWindow.xml"), missing);

    // A parse error after two good nodes leaves no nodes at all.
    const std::string path = writeFile("Broken.xml", "<UIWindow PlatformSize=\"w:1 h:1\">" + nodeXml("UICustom", "A") +
                                                         nodeXml("UICustom", "B") + "<UINode Type=");
    // The serializer is called directly first because only its result reports the failure; the
    // cache hands out a data set either way.
    auto* data = new CUIInterfaceData("Broken");
    data->autorelease();
    EXPECT_FALSE(CUIDataSerializerImpl::sharedDataSerializerImpl()->ReadData(data, path));
    EXPECT_EQ(data->GetUIDataNum(), 0u);
    EXPECT_TRUE(data->GetRootTags().empty());
    CUIInterfaceData* cached = cache()->ReadUIInterfaceData(path);
    EXPECT_EQ(cached->GetUIDataNum(), 0u);
    EXPECT_EQ(cache()->ReadUIInterfaceData(path), cached);

    cache()->RemoveAllData();
    // GetUIInterfaceData only looks a name up, so after the clearing it gives null where
    // ReadUIInterfaceData would give a data set.
    EXPECT_EQ(cache()->GetUIInterfaceData("AllTypes"), nullptr);
}

TEST_F(UIDefinitionTest, WrittenFilesReadBackTheSame) {
    CUIInterfaceData* original = cache()->ReadUIInterfaceData(kAllTypes);
    const std::string path = rootDir + "/out/Copy.xml";
    // The directory has to exist before the write, as writing into a missing one fails.
    std::filesystem::create_directories(rootDir + "/out");
    ASSERT_TRUE(cache()->WriteUIInterfaceData(original, path));
    // The writer works through a file with ".tmp" added to the name; none may remain after a
    // successful write.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The copy has the base name Copy, so this read goes to the new file. Under the name AllTypes
    // the cache would return the original, and the comparison would prove nothing.
    CUIInterfaceData* copy = cache()->ReadUIInterfaceData(path);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->GetPlatformSize(), original->GetPlatformSize());
    EXPECT_EQ(describe(copy), describe(original));
    // Two empty descriptions would also be equal, so the number of nodes is checked as well.
    ASSERT_EQ(describe(copy).size(), 10u);

    // Held GBK text goes back to UTF-8 in the file.
    const std::string written = readDisk(path);
    EXPECT_NE(written.find("Value=\"按钮.png\""), std::string::npos);
    EXPECT_NE(written.find("Value=\"登录\""), std::string::npos);
    // Numbers are written with six decimals, whatever form they had in the file that was read.
    EXPECT_NE(written.find("<UIWindow PlatformSize=\"w:640.000000 h:960.000000\">"), std::string::npos);
}

TEST_F(UIDefinitionTest, WritesTheKnownBytes) {
    CUIInterfaceData* data = cache()->ReadUIInterfaceData(kAllTypes);
    const std::string path = rootDir + "/out/AllTypes.xml";
    std::filesystem::create_directories(rootDir + "/out");
    ASSERT_TRUE(cache()->WriteUIInterfaceData(data, path));
    // The comparison is byte for byte, so a change in property order, number format or white space
    // shows here even when the file would read back the same.
    EXPECT_EQ(readDisk(path), readDisk(kAllTypesWritten));
}

TEST_F(UIDefinitionTest, CopyingTakesEveryPropertyOfTheSameType) {
    CUIInterfaceData* data = cache()->ReadUIInterfaceData(kAllTypes);
    // The count keeps the loop below from passing on an empty data set.
    ASSERT_EQ(data->GetUIDataNum(), 10u);
    for (const auto& [tag, node] : data->GetAllUIData()) {
        CUIBaseData* copy = cc::NewUIData(node->GetType());
        ASSERT_NE(copy, nullptr);
        copy->autorelease();
        copy->CopyTypeFields(*node);
        // This comparison sees only what OutputData writes; fields that are not written need the
        // direct checks further down.
        EXPECT_EQ(ownProperties(*copy), ownProperties(*node)) << node->GetTypeName();
        // The first root, for example, has a size of 320 by 480, and its copy must stay at 0 by 0.
        EXPECT_EQ(copy->m_absoluteSize, eng::Size(0, 0)) << "the common properties are not the type's";
    }

    // Fields held only in memory come along too.
    CUIData_NotePad notes;
    // None of these three is among the properties a note pad writes, so the loop above cannot
    // notice when one is left out of the copy.
    notes.m_fDefaultLineWidth = 2;
    notes.m_lineColor = {1, 2, 3};
    notes.m_shadowColor = {4, 5, 6};
    CUIData_NotePad notesCopy;
    notesCopy.CopyTypeFields(notes);
    EXPECT_FLOAT_EQ(notesCopy.m_fDefaultLineWidth, 2);
    EXPECT_EQ(notesCopy.m_lineColor, (eng::Color3B{1, 2, 3}));
    EXPECT_EQ(notesCopy.m_shadowColor, (eng::Color3B{4, 5, 6}));
    CUIData_FloatPad floats;
    floats.m_fDefaultLineWidth = 3;
    CUIData_FloatPad floatsCopy;
    floatsCopy.CopyTypeFields(floats);
    EXPECT_FLOAT_EQ(floatsCopy.m_fDefaultLineWidth, 3);

    // Data of another type gives nothing; a list does not take its texture base's picture.
    CUIData_Text text;
    text.m_strFont = "Mono";
    CUIData_NotePad untouched;
    // Both types have an m_strFont, so copying by field name alone would give "Mono" here; the
    // default "Arial" shows that the type is checked.
    untouched.CopyTypeFields(text);
    EXPECT_EQ(untouched.m_strFont, "Arial");
    CUIData_List list;
    list.m_strImage = "list.png";
    list.m_fItemDist = 5;
    CUIData_List listCopy;
    listCopy.CopyTypeFields(list);
    // The item distance shows that the list's own fields were copied, so the empty picture below
    // is not just a copy that did nothing.
    EXPECT_FLOAT_EQ(listCopy.m_fItemDist, 5);
    EXPECT_EQ(listCopy.m_strImage, "");
}

TEST_F(UIDefinitionTest, PropertiesAreWrittenInFileOrder) {
    const std::vector<std::string> common = {"AnchorType",   "DockType",    "Visible",     "Enable",
                                             "AbsolutePos", "AbsoluteSize", "RelativePos", "RelativeSize"};
    // The own names come by value and are appended to a copy, so the common list stays unchanged
    // for the next use.
    auto withCommon = [&](std::vector<std::string> own) {
        std::vector<std::string> all = common;
        all.insert(all.end(), own.begin(), own.end());
        return all;
    };
    EXPECT_EQ(propertyNames(CUIData_Custom()), common);
    // There is no Image among these names although the list derives from the texture type, which
    // matches what the reader does.
    EXPECT_EQ(propertyNames(CUIData_List()),
              withCommon({"ItemDist", "MatrixItemDist", "ItemDockType", "UIListType", "UIFile", "SideBarFile",
                          "SideBarBaseFile", "SideBarWidth"}));
    EXPECT_EQ(propertyNames(CUIData_NotePad()),
              withCommon({"Font", "FontSize", "NoteOffset", "PushAlignment", "TextAlignment", "TextColor",
                          "SideBarFile", "SideBarBaseFile", "SideBarWidth", "ItemDockType"}));

    // A text's outline and shadow are written only when wider than one point.
    CUIData_Text text;
    // A width of exactly 1 is the edge of the rule and is still left out; 2 is written.
    text.m_rim.width = 1;
    text.m_shadow.width = 1;
    const std::vector<std::string> plain =
        withCommon({"Text", "Font", "FontSize", "ReadOnly", "TextDockType", "TextColor"});
    EXPECT_EQ(propertyNames(text), plain);
    text.m_rim.width = 2;
    text.m_shadow.width = 2;
    std::vector<std::string> effects = plain;
    effects.push_back("TextRim");
    effects.push_back("TextShadow");
    EXPECT_EQ(propertyNames(text), effects);

    CUIDataOutput out;
    text.OutputData(out);
    // The shadow is the last property written, so its value is at the last index. Colour and angle
    // are the defaults here; only the width was set.
    EXPECT_STREQ(out.GetValue(out.GetDataNum() - 1), "r=255, g=255, b=255, width=2.000000, angle=-45.000000");
    // Indexes 0, 2 and 4 are AnchorType, Visible and AbsolutePos in the common order above.
    EXPECT_STREQ(out.GetValue(0), "LeftBottom");
    EXPECT_STREQ(out.GetValue(2), "True");
    EXPECT_STREQ(out.GetValue(4), "x:0.000000 y:0.000000");
    // The index equal to the count is the first one past the end; it and a negative index give
    // null instead of reading outside the list.
    EXPECT_EQ(out.GetName(out.GetDataNum()), nullptr);
    EXPECT_EQ(out.GetValue(-1), nullptr);
}

TEST_F(UIDefinitionTest, AFailedWriteLeavesTheOldFile) {
    CUIInterfaceData* data = cache()->ReadUIInterfaceData(kAllTypes);
    // The writer does not create missing directories; the write fails instead.
    EXPECT_FALSE(cache()->WriteUIInterfaceData(data, rootDir + "/no/such/dir/Out.xml"));

    // The temporary file cannot be made where a directory of its name stands.
    const std::string path = writeFile("Kept.xml", "old contents");
    std::filesystem::create_directories(path + ".tmp");
    EXPECT_FALSE(cache()->WriteUIInterfaceData(data, path));
    // The old contents survive because the new ones go to the temporary file first, and the
    // failure comes before the old file is touched.
    EXPECT_EQ(readDisk(path), "old contents");
}

}  // namespace
