#include "ui/UIPicture.h"

#include "engine/scene/Sprite.h"
#include "res/SpriteFrameByFile.h"

namespace cc {

bool ShowPicture(eng::Sprite* sprite, const char* name) {
    if (!sprite) return false;
    eng::SpriteFrame* frame = spriteFrameByFile(name);
    if (!frame) return false;
    sprite->setDisplayFrame(frame);
    return true;
}

void ClearPicture(eng::Sprite* sprite) {
    if (!sprite) return;
    sprite->setTexture(nullptr);
    sprite->setTextureRect(eng::Rect());
}

}  // namespace cc
