/*
 * Feeds small XML documents to the SAX parser and compares the exact sequence of callbacks. A
 * journal delegate turns each callback into one string, so a whole parse is checked as a list. The
 * parser is initialised, then given its delegate, then run, and the file-reading path keeps the
 * same order. For failing input the tests check the callbacks made before the error as well as the
 * result.
 */
#include "engine/res/SaxParser.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::SaxParser;

// Journals the callbacks: "<name a=1>", "</name>", "text:[...]" (one entry per chunk).
struct Journal : eng::SaxDelegate {
    void startElement(void* ctx, const char* name, const char** atts) override {
        EXPECT_NE(ctx, nullptr);
        std::string e = std::string("<") + name;
        // The array alternates names and values and ends with a null name, hence the step of two;
        // a null array counts as no attributes.
        for (const char** a = atts; a && *a; a += 2) e += std::string(" ") + a[0] + "=" + a[1];
        events.push_back(e + ">");
    }
    void endElement(void*, const char* name) override { events.push_back(std::string("</") + name + ">"); }
    void textHandler(void*, const char* s, int len) override {
        events.push_back("text:[" + std::string(s, static_cast<size_t>(len)) + "]");
    }
    std::vector<std::string> events;
};

bool parse(const std::string& xml, Journal& journal, SaxParser& parser) {
    EXPECT_TRUE(parser.init("UTF-8"));
    parser.setDelegate(&journal);
    return parser.parse(xml.data(), xml.size());
}

class SaxParserTest : public eng::testing::EngineFixture {};

TEST_F(SaxParserTest, DeliversElementsAttributesAndTextInChunks) {
    Journal j;
    SaxParser parser;
    // The line break and space before the text element form a chunk of their own, and the entity
    // splits its text into three chunks.
    ASSERT_TRUE(parse("<?xml version=\"1.0\"?>\n<ui name=\"login\" w=\"10\">\n <text>Tom &amp; Jerry</text><empty/></ui>",
                      j, parser));
    EXPECT_EQ(j.events, (std::vector<std::string>{"<ui name=login w=10>", "text:[\n ]", "<text>", "text:[Tom ]",
                                                  "text:[&]", "text:[ Jerry]", "</text>", "<empty>", "</empty>",
                                                  "</ui>"}));
    EXPECT_EQ(parser.error(), "");
}

TEST_F(SaxParserTest, AttributeValuesArriveWithTheirEntitiesResolved) {
    Journal j;
    SaxParser parser;
    // A character reference is expanded once and its result is not read again, so &#38;#38;
    // arrives as the five characters &#38; and not as one ampersand.
    ASSERT_TRUE(parse("<a v=\"Tom &amp; Jerry &lt;3&gt; &quot;x&quot; &#38;#38; &#x26;\"/>", j, parser));
    EXPECT_EQ(j.events, (std::vector<std::string>{"<a v=Tom & Jerry <3> \"x\" &#38; &>", "</a>"}));
}

TEST_F(SaxParserTest, TheLineOfTheCallbackAndOfTheFirstError) {
    struct LineJournal : eng::SaxDelegate {
        SaxParser* parser = nullptr;
        std::vector<int> lines;
        void startElement(void*, const char*, const char**) override { lines.push_back(parser->line()); }
        void endElement(void*, const char*) override {}
        void textHandler(void*, const char*, int) override {}
    } journal;
    SaxParser parser;
    journal.parser = &parser;
    parser.init("UTF-8");
    parser.setDelegate(&journal);
    const std::string xml = "<a>\n<b/>\n\n<c/>\n<d>\n</a>";
    EXPECT_FALSE(parser.parse(xml.data(), xml.size()));
    EXPECT_EQ(journal.lines, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(parser.line(), 6);
}

TEST_F(SaxParserTest, MalformedInputStopsTheCallbacksAtTheError) {
    struct Case {
        const char* what;
        std::string xml;
        std::vector<std::string> before;
    };
    // Text ahead of the undefined entity is still delivered, while the c element behind it is not.
    const Case cases[] = {
        {"mismatched end tag", "<a><b>x</c><d/></a>", {"<a>", "<b>", "text:[x]"}},
        {"undefined entity", "<a>one<b/>&nope;<c/></a>", {"<a>", "text:[one]", "<b>", "</b>"}},
        {"truncated", "<a><b>", {"<a>", "<b>"}},
        {"not xml", "just text", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        Journal j;
        SaxParser parser;
        EXPECT_FALSE(parse(c.xml, j, parser)) << c.what;
        EXPECT_EQ(j.events, c.before) << c.what;
        EXPECT_FALSE(parser.error().empty()) << c.what;
    }
}

TEST_F(SaxParserTest, ExternalEntitiesAreNotLoaded) {
    std::string secret = writeFile("secret.txt", "TOP SECRET");
    Journal j;
    SaxParser parser;
    std::string xml = "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret + "\">]><a>&x;</a>";
    // The result is ignored on purpose: the test holds whether the parse succeeds or fails, as
    // long as the file's content reaches no callback.
    parse(xml, j, parser);
    ASSERT_FALSE(j.events.empty()) << "the document itself is read";
    EXPECT_EQ(j.events.front(), "<a>");
    for (const std::string& e : j.events) EXPECT_EQ(e.find("SECRET"), std::string::npos) << e;
}

TEST_F(SaxParserTest, InitRefusesOtherEncodingsAndParseFileReadsThroughFileUtils) {
    SaxParser parser;
    EXPECT_FALSE(parser.init("GBK"));
    EXPECT_FALSE(parser.init(nullptr));
    // Two refused calls leave the parser usable, and the encoding name is accepted in lower case
    // too.
    EXPECT_TRUE(parser.init("utf-8"));
    setArchiveEntry("assets/ui/main.xml", "<main/>");
    Journal j;
    parser.setDelegate(&j);
    EXPECT_TRUE(parser.parseFile("ui/main.xml"));
    EXPECT_EQ(j.events, (std::vector<std::string>{"<main>", "</main>"}));
    EXPECT_FALSE(parser.parseFile("ui/absent.xml"));
}

}  // namespace
