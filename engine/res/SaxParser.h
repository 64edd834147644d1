// The SAX XML parser over libxml2's SAX2 push parser, network and external entities off.
// Text arrives in (pointer, length) chunks: one text may come in several pieces (an entity
// reference splits it) and the whitespace between elements arrives too. On malformed input
// the callbacks before the error have run, none after, and parse returns false.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;
    // atts: null-terminated list of name, value pairs (null when there are none).
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// The value of the attribute of that exact name in a startElement list ("" for one without
// a value), or null when the element has no such attribute.
const char* findAttribute(const char** atts, const char* name);

class SaxParser {
public:
    SaxParser() = default;
    ~SaxParser() = default;
    SaxParser(const SaxParser&) = delete;
    SaxParser& operator=(const SaxParser&) = delete;

    // True for "UTF-8" (any case); false for another encoding.
    bool init(const char* encoding);
    void setDelegate(SaxDelegate* delegate) { delegate_ = delegate; }
    // Parses one whole document. ctx of every callback is this parser.
    bool parse(const char* buffer, std::size_t length);
    // Reads the file through FileUtils, then parses it.
    bool parseFile(const std::string& name);
    // The first error's message (libxml2's text), empty after a clean parse.
    const std::string& error() const { return error_; }
    // During a callback, the line of the document it comes from; after a failed parse, the
    // line of the first error; else 0.
    int line() const;

private:
    struct Callbacks;
    friend struct Callbacks;

    SaxDelegate* delegate_ = nullptr;
    bool initialised_ = false;
    bool failed_ = false;
    std::string error_;
    int errorLine_ = 0;
    void* context_ = nullptr;  // the libxml2 context while a parse runs
    // The texts of one element's callback, kept between elements so that a document's
    // elements reuse their storage: names and values one after another, each with its zero,
    // and the delegate's list pointing into them.
    std::string elementTexts_;
    std::vector<std::size_t> textStarts_;
    std::vector<const char*> attributeList_;
};

}  // namespace eng
