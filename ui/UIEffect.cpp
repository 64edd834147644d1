/*
 * Keeps at most one particle system as the visual child of a UI node; SetEffectByFile loads it for
 * both InitNode and ReCreateRes, while FreeRes drops the child alone.
 */
#include "ui/UIEffect.h"

#include "engine/scene/ParticleSystem.h"
#include "ui/UIData.h"

CUIEffect* CUIEffect::create() {
    auto* node = new CUIEffect();
    node->autorelease();
    return node;
}

void CUIEffect::InitNode() {
    if (auto* data = dynamic_cast<CUIData_Effect*>(m_pData)) SetEffectByFile(data->m_strEffectFile.c_str());
    CUINode::InitNode();
}

void CUIEffect::RemoveEffect() {
    if (!m_pEffect) return;
    removeChild(m_pEffect, true);
    m_pEffect = nullptr;
}

void CUIEffect::SetEffectByFile(const char* name) {
    const std::string wanted = name ? name : "";
    // After FreeRes the name still matches but m_pEffect is null, so the pointer test is what lets
    // ReCreateRes load the same file again.
    if (m_pEffect && wanted == m_strEffect) return;
    RemoveEffect();
    m_strEffect.clear();
    if (wanted.empty()) return;
    eng::ParticleSystem* effect = eng::ParticleSystem::create(wanted);
    if (!effect) return;
    // The name is stored only once the load has succeeded, so after a failed load GetEffectName
    // returns an empty string.
    m_strEffect = wanted;
    effect->setName(GetUIName());
    effect->setAnchorPoint({0, 0});
    effect->setPosition(0, 0);
    effect->stopSystem();
    m_pEffect = effect;
    SetUINode(effect);
}

void CUIEffect::StopSystem() {
    if (m_pEffect) m_pEffect->stopSystem();
}

void CUIEffect::ResetSystem() {
    if (m_pEffect) m_pEffect->resetSystem();
}

void CUIEffect::FreeRes() { RemoveEffect(); }

void CUIEffect::ReCreateRes() {
    const std::string name = m_strEffect;
    SetEffectByFile(name.c_str());
}

void CUIEffect::CopyNodeData(CUIBaseData* data) const {
    CUINode::CopyNodeData(data);
    if (CopyTypeFieldsBeforeInit(data)) return;
    if (auto* effect = dynamic_cast<CUIData_Effect*>(data)) effect->m_strEffectFile = m_strEffect;
}
