/*
 * Runs a caller's body between the start and end of an XML document and turns the outcome of all
 * steps into one result. Only a fully written and closed temporary file is renamed to the target.
 */
#include "res/XmlFileWriter.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace {

// libxml2 reports a file it cannot open on standard error; the caller's log line says it
// instead.
void ignoreXmlError(void*, const char*, ...) {}

}  // namespace

namespace cc {

bool WriteXmlFile(const std::string& path, const char* what, const std::function<bool(XmlFileWriter&)>& body) {
    if (path.empty()) return false;
    const std::string temporary = path + ".tmp";
    // libxml2's error handler is shared state, so the caller's handler and context are saved here
    // and put back before the first return below.
    const xmlGenericErrorFunc previousHandler = xmlGenericError;
    void* const previousContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, &ignoreXmlError);
    xmlTextWriterPtr writer = xmlNewTextWriterFilename(temporary.c_str(), 0);
    xmlSetGenericErrorFunc(previousContext, previousHandler);
    if (!writer) {
        eng::log("%s %s: cannot create %s", what, path.c_str(), temporary.c_str());
        return false;
    }
    XmlFileWriter out(writer);
    bool written = xmlTextWriterSetIndent(writer, 1) >= 0 &&
                   xmlTextWriterStartDocument(writer, "1.0", "UTF-8", nullptr) >= 0 && body(out) &&
                   xmlTextWriterEndDocument(writer) >= 0;
    // The flush stands first so it runs even after a failed step, and its own failure clears the
    // result.
    written = xmlTextWriterFlush(writer) >= 0 && written;
    xmlFreeTextWriter(writer);  // closes the file
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    eng::log("%s %s: writing failed", what, path.c_str());
    std::remove(temporary.c_str());
    return false;
}

}  // namespace cc
