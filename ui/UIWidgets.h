// The ten node types of the definition files and the factory that makes a node of a type.
// CUICustom is a plain container; each other widget has its own header.
#pragma once

#include <string>

#include "ui/UIActionBtn.h"
#include "ui/UIData.h"
#include "ui/UIEffect.h"
#include "ui/UIFloatPad.h"
#include "ui/UIList.h"
#include "ui/UINode.h"
#include "ui/UINotePad.h"
#include "ui/UISkeleton.h"
#include "ui/UISpriteButton.h"
#include "ui/UIText.h"
#include "ui/UITexture.h"

class CUICustom : public CUINode {
public:
    static CUICustom* create();
    int GetType() const override { return UINodeType_Custom; }
};

namespace cc {
// A new node of the type (autoreleased), or null for a value outside the ten types.
CUINode* CreateUINodeOfType(int type);
}  // namespace cc
