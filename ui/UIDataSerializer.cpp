/*
 * Turns the XML of a UI definition into data nodes and back. Reading is driven by the SAX parser:
 * ReadData sets the target, the parser calls back as elements open and close, and a stack of data
 * tags tells which node a nested node or property belongs to. Writing walks from the root tags
 * through the child tags, each node's properties before its children. The reading state lives in
 * the one shared object, so a read must finish before the next begins.
 */
#include "ui/UIDataSerializer.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "res/XmlFileWriter.h"
#include "ui/UIInterfaceData.h"

namespace {

CUIDataSerializerImpl* g_serializer = nullptr;

constexpr const char* kWindowElement = "UIWindow";
constexpr const char* kNodeElement = "UINode";
constexpr const char* kPropertyElement = "Property";
constexpr const char* kPlatformSizeAttr = "PlatformSize";
constexpr const char* kTypeAttr = "Type";
constexpr const char* kNameAttr = "Name";
constexpr const char* kValueAttr = "Value";

// The value of an attribute matched by exact name, "" when missing.
const char* attribute(const char** atts, const char* name) {
    const char* value = eng::findAttribute(atts, name);
    return value ? value : "";
}

// Writes one node, its properties and its children. Each node is written once, so a
// damaged child list cannot make the walk endless.
bool writeNode(cc::XmlFileWriter& out, const CUIInterfaceData& data, int tag, std::set<int>& written) {
    const CUIBaseData* node = data.GetUIDataByTag(tag);
    // A tag with no node, or one already written, counts as success, so the rest of the file is
    // still written. With child lists 1 -> 2 and 2 -> 1 the walk writes 1, then 2 inside it, and
    // passes over the second 1.
    if (!node || !written.insert(tag).second) return true;
    if (!out.start(kNodeElement) || !out.attribute(kTypeAttr, node->GetTypeName()) ||
        !out.attribute(kNameAttr, node->m_strName)) {
        return false;
    }
    CUIDataOutput properties;
    node->OutputData(properties);
    for (int i = 0; i < properties.GetDataNum(); ++i) {
        if (!out.start(kPropertyElement) || !out.attribute(kNameAttr, properties.GetName(i)) ||
            !out.attribute(kValueAttr, properties.GetValue(i)) || !out.end()) {
            return false;
        }
    }
    for (int child : node->m_vChildTags) {
        if (!writeNode(out, data, child, written)) return false;
    }
    return out.end();
}

}  // namespace

CUIDataSerializerImpl* CUIDataSerializerImpl::sharedDataSerializerImpl() {
    if (!g_serializer) g_serializer = new CUIDataSerializerImpl();
    return g_serializer;
}

void CUIDataSerializerImpl::purgeDataSerializerImpl() {
    delete g_serializer;
    g_serializer = nullptr;
}

// ---------------------------------------------------------------------------
// Reading

bool CUIDataSerializerImpl::ReadData(CUIInterfaceData* data, const std::string& path) {
    if (!data) return false;
    // Cleared before the file is opened, so that an unreadable file also leaves no nodes from an
    // earlier read.
    data->Clear();
    std::size_t size = 0;
    unsigned char* bytes = eng::FileUtils::shared()->getFileData(path, "rb", &size);
    if (!bytes) return false;

    eng::SaxParser parser;
    bool parsed = false;
    if (parser.init("UTF-8")) {
        parser.setDelegate(this);
        // The callbacks act only while this is set; it is reset after the parse because the target
        // belongs to the caller.
        m_pReading = data;
        m_strReadingPath = path;
        m_vNodeStack.clear();
        parsed = parser.parse(reinterpret_cast<const char*>(bytes), size);
        m_pReading = nullptr;
        m_vNodeStack.clear();
    } else {
        eng::log("UI definition %s: the XML parser cannot be initialised", path.c_str());
    }
    delete[] bytes;
    if (!parsed) {
        if (!parser.error().empty()) eng::log("UI definition %s: %s", path.c_str(), parser.error().c_str());
        // Nodes read before the error are dropped too, so no half definition is left.
        data->Clear();
    }
    return parsed;
}

void CUIDataSerializerImpl::startElement(void*, const char* name, const char** atts) {
    if (!m_pReading) return;
    if (std::strcmp(name, kWindowElement) == 0) {
        // Starts from the current size, so a missing or partly matching attribute keeps the old
        // numbers.
        eng::Size size = m_pReading->GetPlatformSize();
        cc::ParseUISize(attribute(atts, kPlatformSizeAttr), size);
        m_pReading->SetPlatformSize(size);
    } else if (std::strcmp(name, kNodeElement) == 0) {
        const int parent = m_vNodeStack.empty() ? -1 : m_vNodeStack.back();
        if (parent == kSkippedNode) {
            // Nested nodes get a marker of their own because endElement pops one entry per closing
            // UINode. An unknown node with one child makes the stack -2, -2, and the two closing
            // tags empty it again.
            m_vNodeStack.push_back(kSkippedNode);
            return;
        }
        const char* typeName = attribute(atts, kTypeAttr);
        CUIBaseData* node = cc::NewUIData(cc::EnumFromName(UINodeTypeName, typeName, -1));
        if (!node) {
            // Not a valid definition: the node and everything inside it are left out.
            eng::log("UI definition %s: node \"%s\" has the unknown type \"%s\" and is skipped",
                     m_strReadingPath.c_str(), attribute(atts, kNameAttr), typeName);
            m_vNodeStack.push_back(kSkippedNode);
            return;
        }
        node->m_strName = attribute(atts, kNameAttr);
        m_pReading->AddUIData(node, parent);
        // Drops the count from NewUIData. The node is still used below, which relies on the
        // interface data holding its own count.
        node->release();
        if (parent != -1) {
            if (CUIBaseData* parentData = m_pReading->GetUIDataByTag(parent)) {
                parentData->m_vChildTags.push_back(node->m_nTag);
            }
        }
        m_vNodeStack.push_back(node->m_nTag);
    } else if (std::strcmp(name, kPropertyElement) == 0) {
        if (m_vNodeStack.empty() || m_vNodeStack.back() == kSkippedNode) return;
        // The property goes to the innermost open node: once a child has closed, a further
        // property belongs to its parent again. A name InputData does not recognise is passed
        // over, as its result is not used.
        if (CUIBaseData* node = m_pReading->GetUIDataByTag(m_vNodeStack.back())) {
            node->InputData(CUIDataInput(attribute(atts, kNameAttr), attribute(atts, kValueAttr)));
        }
    }
}

void CUIDataSerializerImpl::endElement(void*, const char* name) {
    if (m_pReading && std::strcmp(name, kNodeElement) == 0 && !m_vNodeStack.empty()) m_vNodeStack.pop_back();
}

void CUIDataSerializerImpl::textHandler(void*, const char*, int) {}

// ---------------------------------------------------------------------------
// Writing

bool CUIDataSerializerImpl::WriteData(const CUIInterfaceData* data, const std::string& path) {
    if (!data || path.empty()) return false;
    return cc::WriteXmlFile(path, "UI definition", [data](cc::XmlFileWriter& out) {
        // One set serves all roots, so a node reachable from two of them is written under the
        // first only.
        std::set<int> done;
        if (!out.start(kWindowElement) || !out.attribute(kPlatformSizeAttr, cc::FormatUISize(data->GetPlatformSize())))
            return false;
        for (int root : data->GetRootTags()) {
            if (!writeNode(out, *data, root, done)) return false;
        }
        return out.end();
    });
}
