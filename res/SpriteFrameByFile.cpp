// Atlas frame first, then a whole image.
#include "res/SpriteFrameByFile.h"

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "res/FileName.h"
#include "res/ResPathManager.h"
#include "res/TextureSetManager.h"

namespace cc {
namespace {

// Turns a picture name into a sprite frame, trying the cheapest source first: the frame cache,
// then the atlas the texture sets name, then the picture file itself. The last step caches its
// frame under the name as given; a failed load caches nothing, so the next call tries again.
eng::SpriteFrame* wholeImage(const std::string& name) {
    eng::Texture2D* texture = eng::TextureCache::shared()->addImage(name);
    if (!texture) return nullptr;
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, eng::Rect(eng::Vec2(0, 0), texture->contentSize()));
    if (!frame) return nullptr;
    eng::SpriteFrameCache::shared()->addFrame(frame, name);
    return frame;
}

}  // namespace

eng::SpriteFrame* spriteFrameByFile(const char* name) {
    if (!name || !*name) return nullptr;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::shared();
    const std::string full = name;
    if (!CCResPathManager::sharedManager()->IsInited()) {
        if (eng::SpriteFrame* frame = frames->frameByName(full)) return frame;
        return wholeImage(full);
    }

    const std::string base = fileBaseName(full);
    if (eng::SpriteFrame* frame = frames->frameByName(base)) return frame;

    // Loading the atlas should put its frames in the cache, so the lookup is repeated. If the
    // frame is still absent, the name falls through to the whole image.
    if (const char* atlas = CCTextrueSetManager::sharedManager()->GetTextrueSet(base.c_str())) {
        frames->addAtlas(atlas);
        if (eng::SpriteFrame* frame = frames->frameByName(base)) return frame;
    }
    return wholeImage(full);
}

}  // namespace cc
