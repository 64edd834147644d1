// The .sdp files: what the reader takes from each element, the checks on every number and
// tag with the error each bad field gives, and the writer (same bytes after a round trip,
// the old file kept when a write fails).
#include <gtest/gtest.h>

#include <filesystem>

#include "SkeletonTestSupport.h"
#include "skeleton/KeyFrameData.h"

namespace {

using namespace skeletontest;

// Feeds skeleton documents to the reader as text and checks the writer through files in a scratch
// folder. Most tests build a document with the XML helpers and pass it to readText, which returns
// the skeleton and leaves the outcome in read and error. The skeleton comes back after a failed
// read too, so read has to be checked before its contents are relied on. Pictures read this way
// land under the skin "hero". Writer tests save through the serializer, compare the bytes on disk
// and read them again.
class SkeletonFileTest : public SkeletonFixture {
protected:
    // Looks up one key frame and records a failure when the node or the frame is absent. It then
    // returns default values, so the calling test goes on to its other checks instead of following
    // a null pointer. Those defaults are static because the caller gets a reference that must
    // outlive the call.
    const sKeyFrameValues& keyFrame(CSkeletonKeyFrameData* skeleton, int tag, unsigned frame) {
        static const sKeyFrameValues missing{};
        CSpriteKeyFrameData* node = skeleton->GetSpriteKeyFrameDataByTag(tag);
        CKeyFrameData* found = node ? node->GetKeyFrameData(frame) : nullptr;
        EXPECT_NE(found, nullptr) << "tag " << tag << " frame " << frame;
        return found ? found->m_values : missing;
    }
};

TEST_F(SkeletonFileTest, AFrameWithOnlyFrameAndPosXHasZeroScaleAndTheDefaultColour) {
    CSkeletonKeyFrameData* skeleton =
        readText(sdpXml(nodeXml(1, "body"), nodeDataXml(1, "<FrameData Frame=\"3\" PosX=\"12.5\"/>")));
    ASSERT_TRUE(read) << error;
    const sKeyFrameValues& values = keyFrame(skeleton, 1, 3);
    EXPECT_EQ(values.posX, 12.5f);
    EXPECT_EQ(values.posY, 0);
    EXPECT_EQ(values.scaleX, 0) << "an absent real reads as 0";
    EXPECT_EQ(values.scaleY, 0);
    EXPECT_EQ(values.rotation, 0);
    EXPECT_EQ((std::array<int, 4>{values.r, values.g, values.b, values.opacity}), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_TRUE(values.visible);
}

TEST_F(SkeletonFileTest, TheSameFrameTwiceGivesOneKeyFrameWithTheLaterValues) {
    // Frames arrive as 8, 2, 8. The second 8 updates the first instead of adding a third key
    // frame, and the list is kept in frame order, so frame 2 comes to index 0.
    CSkeletonKeyFrameData* skeleton = readText(sdpXml(
        nodeXml(1, "body"),
        nodeDataXml(1, "<FrameData Frame=\"8\" PosX=\"1\" ScaleX=\"2\" Color=\"r=1; g=2; b=3\" Opacity=\"9\" Visible=\"0\"/>"
                       "<FrameData Frame=\"2\" PosX=\"5\"/>"
                       "<FrameData Frame=\"8\" PosX=\"7\" Opacity=\"10\"/>")));
    ASSERT_TRUE(read) << error;
    CSpriteKeyFrameData* node = skeleton->GetSpriteKeyFrameDataByTag(1);
    ASSERT_EQ(node->GetKeyFrameDataNum(), 2u);
    EXPECT_EQ(node->GetKeyFrameDataByIndex(0)->GetFrame(), 2u) << "an earlier frame given later goes first";
    const sKeyFrameValues& values = keyFrame(skeleton, 1, 8);
    EXPECT_EQ(values.posX, 7);
    // The later element gives no ScaleX, and that resets the earlier 2 to 0. Color and Visible are
    // absent as well, yet they keep the earlier r=1 and hidden state, so the two groups of
    // attributes merge differently.
    EXPECT_EQ(values.scaleX, 0) << "the reals of the later element, absent ones as 0";
    EXPECT_EQ(values.opacity, 10);
    EXPECT_EQ(values.r, 1) << "colour and visibility only where given";
    EXPECT_FALSE(values.visible);
}

TEST_F(SkeletonFileTest, TheActionSetsTotalFramesAndRateAndNodeDataCopiesThem) {
    // The arguments of sdpXml are the tree, the contents of the action, the contents of the skin
    // and the action's own attributes. The empty braces skip the skin to reach the last one.
    CSkeletonKeyFrameData* skeleton = readText(sdpXml(nodeXml(1, "body") + nodeXml(2, "arm", 1),
                                                      nodeDataXml(2, "", "AnchorX=\"0.25\" AnchorY=\"1\""), {},
                                                      "TotalFrame=\"45\" Rate=\"0\""));
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(skeleton->GetTotalFrames(), 45u);
    // Zero is accepted and raised to 1, whereas a negative rate is an error that stops the
    // reading.
    EXPECT_EQ(skeleton->GetFrameRate(), 1) << "a rate of 0 is stored as 1";
    CSpriteKeyFrameData* arm = skeleton->GetSpriteKeyFrameDataByTag(2);
    EXPECT_EQ(arm->GetName(), "arm");
    EXPECT_EQ(arm->GetParentTag(), 1);
    EXPECT_EQ(arm->GetAnchorPoint(), (eng::Vec2{0.25f, 1}));
    // The node carries its own copy of the length and rate taken from the action, which is what
    // lets an action play a node without the skeleton.
    EXPECT_EQ(arm->GetTotalFrames(), 45u);
    EXPECT_EQ(arm->GetFrameRate(), 1);
    // The file gives only the parent of each node; the children of node 1 are worked out from that
    // after the reading.
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataByTag(1)->GetChildNodeTags(), std::vector<int>{2});
}

TEST_F(SkeletonFileTest, WhatNamesNoNodeOrSitsElsewhereIsLeftOut) {
    // Five things to pass over without an error: a FrameData in the tree, an unknown element whose
    // Tag would be invalid, a NodeData and a KeyFrameAnim for tag 7, which the tree never named,
    // and a FrameData one level too deep. Each has a valid neighbour, so skipping must not swallow
    // what follows.
    CSkeletonKeyFrameData* skeleton = readText(sdpXml(
        nodeXml(1, "body") + "<FrameData Frame=\"1\" PosX=\"9\"/><Unknown Tag=\"x\"/>",
        nodeDataXml(7, "<FrameData Frame=\"1\" PosX=\"9\"/>") +
            nodeDataXml(1, "<Extra><FrameData Frame=\"4\" PosX=\"9\"/></Extra><FrameData Frame=\"0\" PosX=\"2\"/>"),
        picturesXml(7, pictureXml(0, "ghost.png")) + picturesXml(1, pictureXml(0, "body.png"))));
    ASSERT_TRUE(read) << error;
    // Only the tree makes nodes. Were the other sections to make them too, tag 7 would appear here
    // as a node without a name.
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataNum(), 1u) << "NodeData and KeyFrameAnim make no nodes";
    CSpriteKeyFrameData* body = skeleton->GetSpriteKeyFrameDataByTag(1);
    // The one key frame is frame 0; frame 4 sits inside Extra and is ignored.
    EXPECT_EQ(body->GetKeyFrameDataNum(), 1u) << "only the FrameData directly inside NodeData";
    EXPECT_EQ(body->GetKeyFrameAnimationNum("hero"), 1u);
}

TEST_F(SkeletonFileTest, NamesAreUtf8InTheFileAndGbkInMemory) {
    const std::string utf8Name = "\xE8\x8B\xB1\xE9\x9B\x84";  // 英雄
    CSkeletonKeyFrameData* skeleton = readText(
        sdpXml(nodeXml(1, utf8Name), {}, picturesXml(1, pictureXml(0, utf8Name + ".png") + pictureXml(5, ""))));
    ASSERT_TRUE(read) << error;
    // The same two characters take three bytes each in UTF-8 and two each in GBK, so a missing
    // conversion shows up in a plain string comparison.
    const std::string gbk = "\xD3\xA2\xD0\xDB";
    CSpriteKeyFrameData* node = skeleton->GetSpriteKeyFrameDataByTag(1);
    EXPECT_EQ(node->GetName(), gbk);
    EXPECT_EQ(node->GetKeyFrameAnimationByFrame("hero", 0)->GetSpriteFrameName(), gbk + ".png");
    EXPECT_EQ(node->GetKeyFrameAnimationByFrame("hero", 5)->GetSpriteFrameName(), "") << "a frame without picture";

    const std::string path = writableDir + "names.sdp";
    // Writing must convert back. The checks look for the UTF-8 bytes in the raw file, because
    // reading it again with the same conversion could hide a mistake made in both directions.
    ASSERT_EQ(serializer()->WriteSkeletonParts(skeleton, path.c_str(), "hero"), 1);
    const std::string written = readDisk(path);
    EXPECT_NE(written.find("Name=\"" + utf8Name + "\""), std::string::npos) << written;
    EXPECT_NE(written.find("Name=\"" + utf8Name + ".png\""), std::string::npos);
}

TEST_F(SkeletonFileTest, EachBadFieldStopsTheReadingWithItsError) {
    // The expected error is only a part of the message, so a case needs to spell out the line
    // number just where that matters.
    struct Case {
        std::string document;
        std::string error;
    };
    const std::string body = nodeXml(1, "body");
    // Puts the attributes on one FrameData of node 1. The node is in the tree so that the element
    // is really read; for an unknown tag it would be skipped and give no error.
    auto frame = [&](const std::string& attributes) { return sdpXml(body, nodeDataXml(1, "<FrameData " + attributes + "/>")); };
    // Several values sit just past a limit. 4294967297 is 2^32 + 1 and would turn into the valid
    // tag 1 if cut to 32 bits, and 4294967296 is one more than the largest frame number. 1e50 is
    // finite as a double but too large for a float, so the check has to be made on the float.
    // "1.5.2" begins with a valid number, so the whole text must be used up. The last two cases
    // are malformed XML, reported by line.
    const Case cases[] = {
        {sdpXml("<NodeName Name=\"a\"/>"), "line 2: NodeName: the attribute Tag is missing"},
        {sdpXml("<NodeName Tag=\"x1\"/>"), "NodeName: Tag \"x1\" is not a tag"},
        {sdpXml("<NodeName Tag=\"4294967297\"/>"), "NodeName: Tag \"4294967297\" is not a tag"},
        {sdpXml("<NodeName Tag=\"-1\"/>"), "NodeName: Tag -1 is the parent tag of a root node"},
        {sdpXml("<NodeTier Tag=\"1\"/>"), "NodeTier: the attribute ParentTag is missing"},
        {sdpXml(body, {}, {}, "TotalFrame=\"-3\" Rate=\"30\""), "SkeletonAction: TotalFrame \"-3\" is not a frame number"},
        {sdpXml(body, {}, {}, "TotalFrame=\"30\""), "SkeletonAction: the attribute Rate is missing"},
        {sdpXml(body, {}, {}, "TotalFrame=\"30\" Rate=\"-30\""), "SkeletonAction: Rate \"-30\" is not a frame rate"},
        {sdpXml(body, nodeDataXml(1, "", "AnchorX=\"wide\"")), "NodeData: AnchorX \"wide\" is not a finite number"},
        {sdpXml(body, nodeDataXml(1, "", "AnchorY=\"nan\"")), "NodeData: AnchorY \"nan\" is not a finite number"},
        {sdpXml(body, nodeDataXml(1, "", "AnchorY=\"1e50\"")), "NodeData: AnchorY \"1e50\" is not a finite number"},
        {frame("PosX=\"1\""), "FrameData: the attribute Frame is missing"},
        {frame("Frame=\"4294967296\""), "FrameData: Frame \"4294967296\" is not a frame number (0 to 4294967295)"},
        {frame("Frame=\"1\" PosX=\"1.5.2\""), "FrameData: PosX \"1.5.2\" is not a finite number"},
        {frame("Frame=\"1\" Rot=\"inf\""), "FrameData: Rot \"inf\" is not a finite number"},
        {frame("Frame=\"1\" Color=\"r=300; g=0; b=0\""), "FrameData: Color \"r=300; g=0; b=0\" is not"},
        {frame("Frame=\"1\" Color=\"red\""), "FrameData: Color \"red\" is not \"r=R; g=G; b=B\""},
        {frame("Frame=\"1\" Opacity=\"256\""), "FrameData: Opacity \"256\" is not an opacity (0 to 255)"},
        {frame("Frame=\"1\" Visible=\"yes\""), "FrameData: Visible \"yes\" is not an integer"},
        {sdpXml(body, {}, picturesXml(1, "<FrameData Frame=\"0\"/>")), "FrameData: the attribute Name (the picture) is missing"},
        {sdpXml(body, {}, "<KeyFrameAnim Tag=\"one\"/>"), "KeyFrameAnim: Tag \"one\" is not a tag"},
        {"<UIWindow/>", "the document is not a skeleton file (its root element is UIWindow, not SkeletonParts)"},
        {"<SkeletonParts><SkeletonTree></SkeletonParts>", "line 1: "},
        {"", "test.sdp: line "},
    };
    for (const Case& c : cases) {
        readText(c.document);
        EXPECT_FALSE(read) << c.document;
        EXPECT_NE(error.find(c.error), std::string::npos) << "expected \"" << c.error << "\" in \"" << error << "\"";
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the name of the document.
        EXPECT_EQ(error.rfind("test.sdp: ", 0), 0u) << error;
    }
}

TEST_F(SkeletonFileTest, ALongBadValueIsCutInTheError) {
    // The tag is 501 characters long. The message keeps the first 32 and puts "..." in place of
    // the rest, so a damaged file cannot fill the log.
    readText(sdpXml("<NodeName Tag=\"" + std::string(500, '7') + "x\"/>"));
    EXPECT_FALSE(read);
    EXPECT_LT(error.size(), 120u) << error;
    EXPECT_NE(error.find(std::string(32, '7') + "...\""), std::string::npos) << error;
}

TEST_F(SkeletonFileTest, WhatWasReadBeforeABadFieldStays) {
    CSkeletonKeyFrameData* skeleton =
        readText(sdpXml(nodeXml(1, "body") + nodeXml(2, "head", 1) + "<NodeName Tag=\"z\"/>" + nodeXml(3, "late")));
    EXPECT_FALSE(read);
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataNum(), 2u);
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataByTag(3), nullptr) << "nothing after the error is read";
}

TEST_F(SkeletonFileTest, WritingReadingAndWritingAgainGivesTheSameBytes) {
    // A skeleton made in memory, with values that %f rounds.
    CSkeletonKeyFrameData* made = CSkeletonKeyFrameData::create("hero");
    // The test takes its own hold on the skeleton and gives it up at the end, so the reading in
    // between cannot cost it the object.
    made->retain();
    made->SetTotalFrames(12);
    made->SetFrameRate(24);
    CSpriteKeyFrameData* body = made->CreateSpriteKeyFrameData(1);
    // GBK bytes, as names are kept in memory.
    body->SetName("\xD3\xA2\xD0\xDB");
    body->SetAnchorPoint({0.5f, 0.1f});
    CSpriteKeyFrameData* arm = made->CreateSpriteKeyFrameData(9);
    // Quotes, the ampersand and angle brackets have a meaning in XML and must be escaped on
    // writing and restored on reading.
    arm->SetName("arm \"left\" & <right>");
    arm->SetParentTag(1);
    sKeyFrameValues& v = body->CreateKeyFrameData(3)->m_values;
    // Six decimals cannot hold all of these: 1/3 is written as 0.333333 and 1e-7 as 0.000000. The
    // first write may lose such digits, but the second must not change anything more, so files
    // stay the same when they are opened and saved repeatedly.
    v.posX = 1.0f / 3, v.posY = -1234.56789f, v.rotation = 0.0078125f, v.scaleX = 1e-7f, v.skewY = 20.000002f;
    v.r = 1, v.g = 2, v.b = 3, v.opacity = 0, v.visible = false;
    // Made after frame 3, so the order of creation differs from the order of the frames.
    body->CreateKeyFrameData(0);
    body->CreateKeyFrameAnimation("hero", 4)->SetSpriteFrameName("b.png");
    body->CreateKeyFrameAnimation("hero", 0)->SetSpriteFrameName("a.png");
    // A node that has the skin but no pictures in it; it too must come out the same on both
    // writes.
    arm->CreateKeyFrameAnimationArray("hero");
    arm->CreateKeyFrameAnimation("other", 0)->SetSpriteFrameName("not written");

    const std::string first = writableDir + "first.sdp", second = writableDir + "second.sdp";
    ASSERT_EQ(serializer()->WriteSkeletonParts(made, first.c_str(), "hero"), 1);
    // Read from the first file, not from the skeleton in memory, so the second write shows what
    // survived the file.
    CSkeletonKeyFrameData* again = readText(readDisk(first));
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(serializer()->WriteSkeletonParts(again, second.c_str(), "hero"), 1);
    EXPECT_EQ(readDisk(first), readDisk(second));
    EXPECT_EQ(again->GetSpriteKeyFrameDataByTag(9)->GetName(), "arm \"left\" & <right>");
    EXPECT_EQ(readDisk(first).find("not written"), std::string::npos) << "only the skin asked for";
    // The writer works in a file with ".tmp" added to the target's name and renames it, so after a
    // success this name must be gone.
    EXPECT_FALSE(std::filesystem::exists(first + ".tmp"));
    made->release();
}

TEST_F(SkeletonFileTest, AFileInAnotherLayoutComesOutInTheWritersLayoutAndStaysThere) {
    // Single quotes, attributes in another order, a section version of 2.0 and the sections in the
    // order skin, tree, action. All of it is accepted, and the differences in layout must vanish
    // on writing.
    const std::string loose =
        "<?xml version='1.0'?>\n<SkeletonParts>\n  <SkeletonSkin><KeyFrameAnim Tag='1'>"
        "<FrameData Name='a.png' Frame='0'/></KeyFrameAnim></SkeletonSkin>\n"
        "<SkeletonTree version='2.0'><NodeTier ParentTag='-1' Tag='1'/><NodeName Name='body' Tag='1'/></SkeletonTree>"
        "<SkeletonAction Rate=' 12 ' TotalFrame='+6'><NodeData Tag='1'><FrameData Frame='0' PosX='1.1'/>"
        "</NodeData></SkeletonAction></SkeletonParts>";
    CSkeletonKeyFrameData* skeleton = readText(loose);
    ASSERT_TRUE(read) << error;
    // The text in the file is " 12 ", so spaces around a number are allowed, and so is the plus
    // sign in "+6" below.
    EXPECT_EQ(skeleton->GetFrameRate(), 12);
    EXPECT_EQ(skeleton->GetTotalFrames(), 6u);
    // The skin came before the tree named the node, so it selected nothing.
    EXPECT_EQ(skeleton->GetSpriteKeyFrameDataByTag(1)->GetKeyFrameAnimationNum("hero"), 0u);
    const std::string first = writableDir + "a.sdp", second = writableDir + "b.sdp";
    ASSERT_EQ(serializer()->WriteSkeletonParts(skeleton, first.c_str(), "hero"), 1);
    // Compared byte for byte, because the layout itself is fixed here. The sections come out as
    // tree, action, skin with version 1.0, and PosX gives 1.100000. The absent scales, read as 0,
    // are written out as 0.000000. The skin is an empty element, since its picture found no node.
    EXPECT_EQ(readDisk(first),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<SkeletonParts version=\"1.0\">\n"
              " <SkeletonTree version=\"1.0\">\n"
              "  <NodeName Tag=\"1\" Name=\"body\"/>\n"
              "  <NodeTier Tag=\"1\" ParentTag=\"-1\"/>\n"
              " </SkeletonTree>\n"
              " <SkeletonAction version=\"1.0\" TotalFrame=\"6\" Rate=\"12\">\n"
              "  <NodeData Tag=\"1\" AnchorX=\"0.000000\" AnchorY=\"0.000000\">\n"
              "   <FrameData Frame=\"0\" PosX=\"1.100000\" PosY=\"0.000000\" ScaleX=\"0.000000\" ScaleY=\"0.000000\" "
              "SkewX=\"0.000000\" SkewY=\"0.000000\" Rot=\"0.000000\" Color=\"r=255; g=255; b=255\" Opacity=\"255\" "
              "Visible=\"1\"/>\n"
              "  </NodeData>\n"
              " </SkeletonAction>\n"
              " <SkeletonSkin version=\"1.0\"/>\n"
              "</SkeletonParts>\n");
    readText(readDisk(first));
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(serializer()->WriteSkeletonParts(skeleton, second.c_str(), "hero"), 1);
    EXPECT_EQ(readDisk(first), readDisk(second));
}

TEST_F(SkeletonFileTest, OneSectionFilesReadBack) {
    CSkeletonKeyFrameData* skeleton = readText(
        sdpXml(nodeXml(1, "body"), nodeDataXml(1, "<FrameData Frame=\"2\" PosX=\"3\"/>"), picturesXml(1, pictureXml(0, "a.png"))));
    ASSERT_TRUE(read) << error;
    const std::string tree = writableDir + "tree.sdp", action = writableDir + "action.sdp", skin = writableDir + "skin.sdp";
    ASSERT_EQ(serializer()->WriteSkeletonTree(skeleton, tree.c_str()), 1);
    ASSERT_EQ(serializer()->WriteSkeletonAction(skeleton, action.c_str()), 1);
    ASSERT_EQ(serializer()->WriteSkeletonSkin(skeleton, skin.c_str(), "hero"), 1);
    // Each of these functions writes its own section alone, still inside the usual root element,
    // which is why the reader takes the files like whole ones.
    EXPECT_EQ(readDisk(tree).find("SkeletonAction"), std::string::npos);

    // The three files read one after the other into one skeleton give it back whole.
    CSkeletonKeyFrameData* rebuilt = CSkeletonKeyFrameData::create("hero");
    rebuilt->retain();
    // The tree must come first: the action and the skin fill only nodes that exist already, and
    // read before it they would be skipped without an error. Reading adds to the skeleton it is
    // given and does not clear what an earlier file put there.
    for (const std::string& path : {tree, action, skin}) {
        const std::string text = readDisk(path);
        ASSERT_TRUE(serializer()->ReadSkeletonPartsFromBuffer(rebuilt, text.data(), text.size(), "hero", path));
    }
    EXPECT_EQ(rebuilt->GetSpriteKeyFrameDataByTag(1)->GetKeyFrameData(2u)->m_values.posX, 3);
    EXPECT_EQ(rebuilt->GetSpriteKeyFrameDataByTag(1)->GetKeyFrameAnimationNum("hero"), 1u);
    rebuilt->release();
}

TEST_F(SkeletonFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    CSkeletonKeyFrameData* skeleton = readText(sdpXml(nodeXml(1, "body")));
    EXPECT_EQ(serializer()->WriteSkeletonParts(skeleton, nullptr, "hero"), 0);
    EXPECT_EQ(serializer()->WriteSkeletonParts(skeleton, "", "hero"), 0);
    EXPECT_EQ(serializer()->WriteSkeletonParts(nullptr, (writableDir + "x.sdp").c_str(), "hero"), 0);
    // Missing folders are not created; the write fails instead.
    EXPECT_EQ(serializer()->WriteSkeletonParts(skeleton, (writableDir + "no/such/dir/x.sdp").c_str(), "hero"), 0);

    // The target is a folder: the rename fails after the document was written.
    const std::string target = writableDir + "taken.sdp";
    // Creating something inside the folder gives the test a way to see that the failed write did
    // not replace or empty it.
    std::filesystem::create_directories(target + "/inside");
    EXPECT_EQ(serializer()->WriteSkeletonParts(skeleton, target.c_str(), "hero"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(target + "/inside"));
    // The document had been written in full under this name when the rename failed, so the writer
    // must remove it itself.
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
}

TEST_F(SkeletonFileTest, TheNameOfAPathIsItsFileNameCutBeforeTheExtension) {
    struct Case {
        const char* path;
        std::string name;
    };
    // Both kinds of slash end the folder part, and only the file name is searched, so
    // "dir.sdp/hero" has no extension. The extension need not be at the end: "hero.sdp.bak" is cut
    // to "hero". For ".sdp" nothing is left before the cut, so an empty result covers that as well
    // as a missing extension and a null path.
    for (const Case& c : {Case{"hero.sdp", "hero"}, Case{"a/b/hero.sdp", "hero"}, Case{"C:\\art\\hero.sdp", "hero"},
                          Case{"hero.sdp.bak", "hero"}, Case{"hero.png", ""}, Case{"dir.sdp/hero", ""},
                          Case{".sdp", ""}, Case{"", ""}, Case{nullptr, ""}})
        EXPECT_EQ(CSkeletonDataSerializerImpl::GetNameFromPath(c.path, ".sdp"), c.name) << (c.path ? c.path : "null");
}

}  // namespace
