#include "engine/res/SaxParser.h"

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <strings.h>

#include <climits>
#include <vector>

namespace eng {

struct SaxParser::Callbacks {
    static SaxParser* self(void* ctx) {
        auto* parserCtxt = static_cast<xmlParserCtxtPtr>(ctx);
        return static_cast<SaxParser*>(parserCtxt->_private);
    }
    static void startElement(void* ctx, const xmlChar* name, const xmlChar** atts) {
        SaxParser* p = self(ctx);
        if (p->failed_ || !p->delegate_) return;
        p->delegate_->startElement(p, reinterpret_cast<const char*>(name), reinterpret_cast<const char**>(atts));
    }
    static void endElement(void* ctx, const xmlChar* name) {
        SaxParser* p = self(ctx);
        if (p->failed_ || !p->delegate_) return;
        p->delegate_->endElement(p, reinterpret_cast<const char*>(name));
    }
    static void characters(void* ctx, const xmlChar* s, int len) {
        SaxParser* p = self(ctx);
        if (p->failed_ || !p->delegate_) return;
        p->delegate_->textHandler(p, reinterpret_cast<const char*>(s), len);
    }
    static void structuredError(void* ctx, xmlErrorPtr error) {
        auto* parserCtxt = static_cast<xmlParserCtxtPtr>(ctx);
        SaxParser* p = static_cast<SaxParser*>(parserCtxt->_private);
        if (!error || error->level < XML_ERR_ERROR) return;  // warnings do not stop a parse
        if (!p->failed_) {
            p->failed_ = true;
            p->error_ = error->message ? error->message : "XML error";
            while (!p->error_.empty() && (p->error_.back() == '\n' || p->error_.back() == '\r')) p->error_.pop_back();
            log("SaxParser: line %d: %s", error->line, p->error_.c_str());
        }
        xmlStopParser(parserCtxt);
    }
};

bool SaxParser::init(const char* encoding) {
    initialised_ = encoding && strcasecmp(encoding, "UTF-8") == 0;
    return initialised_;
}

bool SaxParser::parse(const char* buffer, std::size_t length) {
    failed_ = false;
    error_.clear();
    if (!buffer || length > static_cast<std::size_t>(INT_MAX)) return false;

    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElement = &Callbacks::startElement;
    handler.endElement = &Callbacks::endElement;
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

    int rc = xmlParseChunk(ctxt, buffer, static_cast<int>(length), 1);
    bool ok = rc == 0 && !failed_ && ctxt->wellFormed;
    if (!ok && !failed_) {
        failed_ = true;
        error_ = "malformed XML";
    }
    xmlFreeParserCtxt(ctxt);
    return ok;
}

bool SaxParser::parseFile(const std::string& name) {
    std::size_t size = 0;
    unsigned char* data = FileUtils::shared()->getFileData(name, "rb", &size);
    if (!data) return false;
    bool ok = parse(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return ok;
}

}  // namespace eng
