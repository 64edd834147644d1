// Shared pieces of the UI suites: a headless fixture that releases every UI singleton at
// tear-down, small definition-file builders, and node types that record what the
// interface does to them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineFixture.h"
#include "ui/UIData.h"
#include "ui/UIInterface.h"
#include "ui/UINode.h"
#include "ui/UITouchNode.h"
#include "ui/WindowServices.h"

namespace uitest {

class UIFixture : public eng::testing::EngineFixture {
protected:
    void TearDown() override;

    // Builds a node of the type from data with those common properties and adds it to the
    // interface under `parentTag` (-1: a root), as the interface manager does.
    CUINode* addNode(CUIInterface* ui, int parentTag, const std::string& name, eng::Rect rect,
                     int anchorType = UIAnchorType_LeftBottom, int type = UINodeType_Custom);
    // Adds an already made node the same way.
    CUINode* addNode(CUIInterface* ui, int parentTag, CUINode* node, const std::string& name, eng::Rect rect,
                     int anchorType = UIAnchorType_LeftBottom);
    // Writes the definition "<name>.xml" (these root nodes, 640 x 960) into the archive and
    // loads its interface through the interface manager.
    CUIInterface* loadInterface(const std::string& name, const std::string& nodes);
};

// The window manager's services for tests: records the script functions the UI calls (by
// name) and runs nothing.
class ScriptCallLog : public cc::WindowServices {
public:
    // Hands this to the window manager (call it once the engine runs, in SetUp).
    void start();

    // The calls so far, joined by ",", and forgotten.
    std::string take();

    void RegisterScriptTables() override {}
    bool RunScriptFile(const char*) override { return true; }
    bool RunScriptText(const char*) override { return true; }
    void CallScriptFunction(const char* function, const char*) override { calls.push_back(function); }
    void CollectScriptMemory() override {}
    void PlayBackgroundMusic(const std::string&, float) override {}

    std::vector<std::string> calls;
};

// "<UINode Type=... Name=...>" with the given inner XML.
std::string nodeXml(const std::string& type, const std::string& name, const std::string& inner = {});
std::string propertyXml(const std::string& name, const std::string& value);
// The rectangle properties of a node: "AbsolutePos" and "AbsoluteSize".
std::string rectXml(eng::Rect rect);
// A whole definition file of that platform size around the root nodes.
std::string windowXml(const std::string& nodes, const std::string& platformSize = "w:640.000000 h:960.000000");

// A container that responds to hits (as enabled buttons do).
class RespondingNode : public CUINode {
public:
    static RespondingNode* create();
    bool IsRespond() const override { return true; }
};

// A node that records its life cycle calls and may pose as another type.
class RecordingNode : public CUINode {
public:
    static RecordingNode* create(int type = UINodeType_Custom);
    int GetType() const override { return type; }
    void InitNode() override {
        ++inits;
        CUINode::InitNode();
    }
    void FreeRes() override { ++frees; }
    void ReCreateRes() override { ++recreates; }

    int type = UINodeType_Custom;
    int inits = 0, frees = 0, recreates = 0;
};

// A widget with its own touch handler that claims touches on its rectangle.
class TappableNode : public CUITouchNode {
public:
    static TappableNode* create();
    bool touchBegan(eng::Touch& touch) override;
    void touchEnded(eng::Touch& touch) override;

    int began = 0;
    int ended = 0;
};

}  // namespace uitest
