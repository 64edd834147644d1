// libFuzzer target for property lists and the sprite-frame atlases made of them: the input
// is parsed as a plist, then loaded as an atlas (every frame format) over a small texture.
#include <cstddef>
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Plist.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/Value.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::headlessEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Value root;
    eng::parsePlist(reinterpret_cast<const char*>(data), size, root);
    eng::Image image;
    image.width = 64;
    image.height = 64;
    eng::Texture2D* texture = eng::Texture2D::createWithImage(image, "atlas-texture");
    const std::string path = fuzz::inputFile("atlas.plist", data, size);
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::shared();
    cache->addAtlas(path, texture);
    cache->removeAll();
    eng::SpriteFrameCache::purge();
    fuzz::afterInput();
    return 0;
}
