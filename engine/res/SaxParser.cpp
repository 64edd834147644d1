/*
 * Turns one XML document, from memory or from a file read through FileUtils, into start, end and
 * text calls on a SaxDelegate. parse creates a libxml2 push context, stores the parser in its
 * _private field and feeds it the whole buffer as one final chunk; the static callbacks find the
 * parser again through that field. They share failed_, which the first error sets and which keeps
 * later callbacks from reaching the delegate. Element names and attribute texts sit in storage
 * that the next element start refills, so a delegate must copy what it keeps.
 */
#include "engine/res/SaxParser.h"

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <strings.h>

#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

namespace eng {

struct SaxParser::Callbacks {
    static SaxParser* self(void* ctx) {
        // ctx is the libxml2 context, not the parser: parse gives xmlCreatePushParserCtxt null
        // user data, and libxml2 then passes the context itself to the callbacks.
        auto* parserCtxt = static_cast<xmlParserCtxtPtr>(ctx);
        return static_cast<SaxParser*>(parserCtxt->_private);
    }
    static std::string qualified(const xmlChar* prefix, const xmlChar* localname) {
        std::string name = prefix ? reinterpret_cast<const char*>(prefix) + std::string(":") : std::string();
        return name + reinterpret_cast<const char*>(localname);
    }
    // Appends "prefix:localname" (or the local name alone) and its zero.
    static void appendName(std::string& out, const xmlChar* prefix, const xmlChar* localname) {
        if (prefix) {
            out += reinterpret_cast<const char*>(prefix);
            out += ':';
        }
        out += reinterpret_cast<const char*>(localname);
        out += '\0';
    }
    // Without entity substitution libxml2 hands every '&' of an attribute value (from
    // "&amp;" or "&#38;") on as the text "&#38;", and no other '&' can occur there; each such
    // run is one '&'. Appends the value and its zero.
    static void appendAttributeValue(std::string& out, const xmlChar* begin, const xmlChar* end) {
        // For the raw value "a&#38;b" the first pass finds '&' at 1, appends "a" and '&' and moves
        // on to 6; the second finds no more and appends "b", giving "a&b".
        const std::string_view raw(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
        constexpr std::string_view kEncodedAmpersand = "&#38;";
        for (std::size_t at = 0; at < raw.size();) {
            const std::size_t amp = raw.find('&', at);
            if (amp == std::string_view::npos) {
                out.append(raw, at);
                break;
            }
            out.append(raw, at, amp - at);
            // compare cuts the range at the end of raw, so an '&' in the last few characters
            // simply fails to match and nothing is read past the value.
            if (raw.compare(amp, kEncodedAmpersand.size(), kEncodedAmpersand) == 0) {
                out += '&';
                at = amp + kEncodedAmpersand.size();
            } else {
                out += '&';
                at = amp + 1;
            }
        }
        out += '\0';
    }
    static void startElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int,
                               const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
        SaxParser* p = self(ctx);
        if (p->failed_ || !p->delegate_) return;
        // libxml2 gives (localname, prefix, URI, value, end) per attribute, values not
        // terminated; the delegate gets name, value pairs and a null. The texts go into
        // the parser's kept storage first, the pointers are taken once it stops growing.
        std::string& texts = p->elementTexts_;
        std::vector<std::size_t>& starts = p->textStarts_;
        texts.clear();
        starts.clear();
        // Offsets are stored instead of pointers because appending may move the string's buffer.
        // For <a:b x="1"> the storage becomes "x", "1", "a:b", each with its zero, and starts
        // holds 0, 2 and 4: two offsets per attribute, then one for the prefixed element name.
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** a = attributes + i * 5;
            starts.push_back(texts.size());
            appendName(texts, a[1], a[0]);
            starts.push_back(texts.size());
            appendAttributeValue(texts, a[3], a[4]);
        }
        const char* name = reinterpret_cast<const char*>(localname);
        if (prefix) {
            starts.push_back(texts.size());
            appendName(texts, prefix, localname);
        }
        std::vector<const char*>& atts = p->attributeList_;
        atts.clear();
        for (int i = 0; i < attributeCount * 2; ++i) atts.push_back(texts.data() + starts[std::size_t(i)]);
        atts.push_back(nullptr);
        // The element name was pushed last, so back() is its offset; the loop above stops at
        // attributeCount * 2 and never lists it as an attribute.
        if (prefix) name = texts.data() + starts.back();
        p->delegate_->startElement(p, name, attributeCount ? atts.data() : nullptr);
    }
    static void endElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*) {
        SaxParser* p = self(ctx);
        if (p->failed_ || !p->delegate_) return;
        if (!prefix) {
            p->delegate_->endElement(p, reinterpret_cast<const char*>(localname));
            return;
        }
        // The joined name lives in this local string, so the pointer the delegate receives dies
        // when the call returns.
        std::string name = qualified(prefix, localname);
        p->delegate_->endElement(p, name.c_str());
    }
    // Also installed as the CDATA callback, so a delegate cannot tell CDATA from ordinary text. s
    // has no terminating zero; only len bounds it.
    static void characters(void* ctx, const xmlChar* s, int len) {
        SaxParser* p = self(ctx);
        if (p->failed_ || !p->delegate_) return;
        p->delegate_->textHandler(p, reinterpret_cast<const char*>(s), len);
    }
    static void structuredError(void* ctx, xmlErrorPtr error) {
        auto* parserCtxt = static_cast<xmlParserCtxtPtr>(ctx);
        SaxParser* p = static_cast<SaxParser*>(parserCtxt->_private);
        if (!error || error->level < XML_ERR_ERROR) return;  // warnings do not stop a parse
        // Only the first error is kept, so further reports raised while libxml2 winds down cannot
        // replace the message and line that explain the failure.
        if (!p->failed_) {
            p->failed_ = true;
            p->error_ = error->message ? error->message : "XML error";
            // libxml2 messages usually end in a newline, which would break the log line and the
            // text error() returns.
            p->errorLine_ = error->line;
            while (!p->error_.empty() && (p->error_.back() == '\n' || p->error_.back() == '\r')) p->error_.pop_back();
            log("SaxParser: line %d: %s", error->line, p->error_.c_str());
        }
        xmlStopParser(parserCtxt);
    }
};

bool SaxParser::init(const char* encoding) {
    // Null gives false, and the comparison covers the whole name: "utf-8" passes, "UTF8" does not.
    initialised_ = encoding && strcasecmp(encoding, "UTF-8") == 0;
    return initialised_;
}

bool SaxParser::parse(const char* buffer, std::size_t length) {
    // Clearing the last result lets one parser be used for several documents in turn.
    failed_ = false;
    error_.clear();
    errorLine_ = 0;
    // xmlParseChunk takes its length as an int, so a longer buffer is refused here, before any
    // callback can run.
    if (!buffer || length > static_cast<std::size_t>(INT_MAX)) return false;

    xmlSAXHandler handler{};
    // Without this mark libxml2 ignores the namespace-aware element callbacks and serror. Handler
    // fields left null are events nobody receives, so no document tree is built.
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &Callbacks::startElementNs;
    handler.endElementNs = &Callbacks::endElementNs;
    handler.characters = &Callbacks::characters;
    handler.cdataBlock = &Callbacks::characters;
    handler.serror = &Callbacks::structuredError;

    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    if (!ctxt) {
        log("SaxParser: cannot create a parser context");
        return false;
    }
    ctxt->_private = this;
    // No network, no external entities or DTDs: documents come from packages and web
    // services and must not reach anything else.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    ctxt->replaceEntities = 0;
    ctxt->loadsubset = 0;
    ctxt->validate = 0;

    // Set only while the chunk is parsed: line() reads the live position from it during a
    // callback, and clearing it before the context is freed keeps line() off a dead pointer.
    context_ = ctxt;
    int rc = xmlParseChunk(ctxt, buffer, static_cast<int>(length), 1);
    context_ = nullptr;
    // A parse can fail without a structured error having arrived; the block below then supplies a
    // generic message and the line reached, which must be read before the context is freed.
    bool ok = rc == 0 && !failed_ && ctxt->wellFormed;
    if (!ok && !failed_) {
        failed_ = true;
        error_ = "malformed XML";
        errorLine_ = ctxt->input ? ctxt->input->line : 0;
    }
    xmlFreeParserCtxt(ctxt);
    return ok;
}

int SaxParser::line() const {
    if (context_) return xmlSAX2GetLineNumber(context_);
    return errorLine_;
}

bool SaxParser::parseFile(const std::string& name) {
    std::size_t size = 0;
    // The buffer is new[] memory owned here, so it is released after parsing whether or not the
    // parse succeeded.
    unsigned char* data = FileUtils::shared()->getFileData(name, "rb", &size);
    if (!data) return false;
    bool ok = parse(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return ok;
}

const char* findAttribute(const char** atts, const char* name) {
    // Steps over name, value pairs up to the null name and accepts a null list, which is what an
    // element without attributes gets. The result points into the parser's storage and holds only
    // during the startElement call.
    for (const char** at = atts; at && at[0]; at += 2) {
        if (std::strcmp(at[0], name) == 0) return at[1] ? at[1] : "";
    }
    return nullptr;
}

}  // namespace eng
