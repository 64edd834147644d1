// CUIEffect: a particle effect from a particle definition file, stopped until a script
// starts it. Its interface frees it whenever it leaves the scene.
#pragma once

#include <string>

#include "ui/UINode.h"

namespace eng {
class ParticleSystem;
}

class CUIEffect : public CUINode {
public:
    static CUIEffect* create();

    int GetType() const override { return UINodeType_Effect; }
    void InitNode() override;
    void FreeRes() override;
    void ReCreateRes() override;
    void CopyNodeData(CUIBaseData* data) const override;

    // Nothing for the name already loaded; otherwise the old system goes and a new one is
    // loaded (stopped, at the node's origin), or none (and no name) when the file does not
    // load. The name stays while the resources are freed.
    void SetEffectByFile(const char* name);
    const std::string& GetEffectName() const { return m_strEffect; }
    eng::ParticleSystem* GetEffect() const { return m_pEffect; }
    void StopSystem();
    void ResetSystem();

private:
    void RemoveEffect();

    eng::ParticleSystem* m_pEffect = nullptr;  // the visual child, may be absent
    std::string m_strEffect;
};
