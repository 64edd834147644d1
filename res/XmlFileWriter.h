// Writing an XML file with libxml2's writer (UTF-8, indented) so that the target is either
// replaced whole or left as it was: the document goes to a temporary file beside the target,
// which is renamed over it only when every step succeeded.
#pragma once

#include <functional>
#include <string>

#include <libxml/xmlwriter.h>

namespace cc {

// One libxml2 writer; every step reports failure as false.
class XmlFileWriter {
public:
    explicit XmlFileWriter(xmlTextWriterPtr writer) : writer_(writer) {}

    bool start(const char* element) { return xmlTextWriterStartElement(writer_, xml(element)) >= 0; }
    bool end() { return xmlTextWriterEndElement(writer_) >= 0; }
    bool attribute(const char* name, const char* value) {
        return xmlTextWriterWriteAttribute(writer_, xml(name), xml(value)) >= 0;
    }
    bool attribute(const char* name, const std::string& value) { return attribute(name, value.c_str()); }

private:
    static const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

    xmlTextWriterPtr writer_;
};

// Writes the document `body` produces (its elements below the XML declaration) to `path`.
// False, with one log line naming `what`, when the file cannot be made, a step of `body`
// fails or the rename fails; the old file is then untouched and no temporary file is left.
bool WriteXmlFile(const std::string& path, const char* what, const std::function<bool(XmlFileWriter&)>& body);

}  // namespace cc
