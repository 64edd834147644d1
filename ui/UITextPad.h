// CUITextPad: what the note pad and the float pad share. A rich-text layer (CCNoteLayer or
// CCFloatLayer) of the node's size is the pad's visual and handles its touches; the pad
// passes on the font, the note offset and the rich-text parser's defaults.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "ui/MultiStringParser.h"
#include "ui/UITouchNode.h"

template <class Layer>
class CUITextPad : public CUILayerTouchNode {
public:
    CUITextPad() : m_pLayer(Layer::create({0, 0})) { m_pLayer->retain(); }
    ~CUITextPad() override { eng::safeRelease(m_pLayer); }

    void CreateNode() override {
        if (m_pLayer->getParent()) return;
        m_pLayer->setName(GetUIName());
        m_pLayer->setSelfSize(GetAbsoluteSize());
        SetUINode(m_pLayer);
    }

    void SetFontName(const std::string& name) { m_pLayer->setFontName(name); }
    std::string GetFontName() const { return m_pLayer->getFontName(); }
    void SetFontSize(float size) { m_pLayer->setFontSize(size); }
    float GetFontSize() const { return m_pLayer->getFontSize(); }
    void SetNoteOffset(float offset) { m_pLayer->setNoteOffset(offset); }
    float GetNoteOffset() const { return m_pLayer->getNoteOffset(); }
    void SetDefaultLineWidth(float width) { m_pLayer->textDefaults().defaultLineWidth = width; }
    float GetDefaultLineWidth() const { return m_pLayer->textDefaults().defaultLineWidth; }
    void SetDefaultTextColor(eng::Color3B color) { m_pLayer->textDefaults().text = color; }
    eng::Color3B GetDefaultTextColor() const { return m_pLayer->textDefaults().text; }
    void SetDefaultShadowColor(eng::Color3B color) { m_pLayer->textDefaults().shadow = color; }
    eng::Color3B GetDefaultShadowColor() const { return m_pLayer->textDefaults().shadow; }
    void SetDefaultLineColor(eng::Color3B color) { m_pLayer->textDefaults().line = color; }
    eng::Color3B GetDefaultLineColor() const { return m_pLayer->textDefaults().line; }

protected:
    eng::Layer* TouchLayer() const override { return m_pLayer; }

    Layer* m_pLayer;  // retained, and the visual child once the node is made
};
