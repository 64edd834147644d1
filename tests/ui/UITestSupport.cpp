/*
 * Builds UI trees for the suites in two ways. addNode makes the data for a node in code and takes
 * the node through its set-up, while loadInterface stores generated XML as an archive entry and
 * lets the interface manager parse it. The XML builders nest as plain strings: properties go
 * inside nodes, and nodes inside a window. The node types made here are autoreleased and keep
 * public counters that a test reads afterwards.
 */
#include "UITestSupport.h"

#include "app/NativeInit.h"
#include "common/GameDeviceConfig.h"
#include "common/Method.h"
#include "events/GameEventSystem.h"
#include "net/NetworkManager.h"
#include "res/GameTableManager.h"
#include "script/ScriptSystem.h"
#include "skeleton/SkeletonDataCache.h"
#include "skeleton/SkeletonDataSerializer.h"
#include "ui/MultiStringParser.h"
#include "ui/UIDataCache.h"
#include "ui/UIDataSerializer.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIWidgets.h"
#include "ui/UIWindowManager.h"

#include <cstdio>

namespace uitest {

void UIFixture::TearDown() {
    // The UI singletons go first, before the base fixture's own tear-down has run.
    cardcore_reset();
    EngineFixture::TearDown();
}

CUINode* UIFixture::addNode(CUIInterface* ui, int parentTag, const std::string& name, eng::Rect rect,
                            int anchorType, int type) {
    return addNode(ui, parentTag, cc::CreateUINodeOfType(type), name, rect, anchorType);
}

CUINode* UIFixture::addNode(CUIInterface* ui, int parentTag, CUINode* node, const std::string& name,
                            eng::Rect rect, int anchorType) {
    // A node may report a negative type, as a RecordingNode made with -1 does; it then gets data
    // of type 0.
    CUIBaseData* data = CUIDataCache::sharedDataCache()->CreateUIDataByType(node->GetType() < 0 ? 0 : node->GetType());
    data->m_strName = name;
    data->m_nAnchorType = anchorType;
    data->m_absolutePos = rect.origin;
    data->m_absoluteSize = rect.size;
    // The node joins the interface before InitData and CreateNode, so both run on a node that
    // already has its place in the tree.
    ui->AddUINode(node, parentTag);
    node->InitData(data);
    node->CreateNode();
    return node;
}

CUIInterface* UIFixture::loadInterface(const std::string& name, const std::string& nodes) {
    // The entry name carries the "assets/" prefix but the load does not: "Shop" is stored as
    // "assets/Shop.xml" and requested as "Shop.xml".
    setArchiveEntry("assets/" + name + ".xml", windowXml(nodes));
    return CUIInterfaceManager::sharedManager()->LoadUIInterface(name + ".xml");
}

void ScriptCallLog::start() { CUIWindowManager::SharedManager()->Init(this); }

std::string ScriptCallLog::take() {
    std::string joined;
    for (const std::string& call : calls) joined += (joined.empty() ? "" : ",") + call;
    calls.clear();
    return joined;
}

std::string rectXml(eng::Rect rect) {
    char pos[64], size[64];
    std::snprintf(pos, sizeof pos, "x:%f y:%f", rect.origin.x, rect.origin.y);
    std::snprintf(size, sizeof size, "w:%f h:%f", rect.size.width, rect.size.height);
    return propertyXml("AbsolutePos", pos) + propertyXml("AbsoluteSize", size);
}

std::string nodeXml(const std::string& type, const std::string& name, const std::string& inner) {
    // Text is pasted in unescaped, so names must not contain quotes; inner has to be complete XML
    // already.
    return "<UINode Type=\"" + type + "\" Name=\"" + name + "\">" + inner + "</UINode>";
}

std::string propertyXml(const std::string& name, const std::string& value) {
    return "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

std::string windowXml(const std::string& nodes, const std::string& platformSize) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UIWindow PlatformSize=\"" + platformSize + "\">" + nodes +
           "</UIWindow>\n";
}

namespace {
template <class T>
T* autoreleased(T* object) {
    // The caller owns nothing: the object must get a parent or be retained before the pool drains.
    object->autorelease();
    return object;
}
}  // namespace

RespondingNode* RespondingNode::create() { return autoreleased(new RespondingNode()); }

RecordingNode* RecordingNode::create(int type) {
    auto* node = autoreleased(new RecordingNode());
    node->type = type;
    return node;
}

TappableNode* TappableNode::create() { return autoreleased(new TappableNode()); }

bool TappableNode::touchBegan(eng::Touch& touch) {
    // A miss is neither claimed nor counted, so began counts hits on the rectangle only.
    if (!CheckContainsTouchPoint(touch)) return false;
    ++began;
    return true;
}

void TappableNode::touchEnded(eng::Touch&) { ++ended; }

}  // namespace uitest
