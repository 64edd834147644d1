/*
 * Turns atlas property lists into sprite frames and keeps them by name. addAtlas reads the plist,
 * finds or receives the texture and passes both to addFrames, which has readFrame decode each
 * entry by the atlas's format and then converts pixels to points. Lookups try the real names first
 * and the aliases second. loadedAtlases_ lets a repeated addAtlas return early, so code that drops
 * frames must also clear it, or the lost frames would not come back.
 */
#include "engine/res/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/res/FileUtils.h"
#include "engine/res/Plist.h"
#include "engine/res/TextureCache.h"
#include "engine/res/Value.h"

#include <cmath>
#include <memory>
#include <vector>

namespace eng {
namespace {

std::unique_ptr<SpriteFrameCache>& instance() {
    static std::unique_ptr<SpriteFrameCache> cache;
    return cache;
}

// One entry as read, still in the file's pixels. Only format 3 fills aliases, and rotated is read
// only in formats 2 and 3.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    std::vector<std::string> aliases;
};

// Reads one frame entry of the given atlas format; false when it is malformed.
bool readFrame(int format, const Value& f, FrameGeometry& g) {
    float x, y, w, h;
    switch (format) {
        case 0: {
            g.rect = {f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat()};
            g.offset = {f["offsetX"].asFloat(), f["offsetY"].asFloat()};
            // Some writers store the original size negative; the size is what matters.
            float ow = std::fabs(f["originalWidth"].asFloat()), oh = std::fabs(f["originalHeight"].asFloat());
            // Unless both sides are above zero, the frame counts as untrimmed and takes the size
            // of its rect.
            g.original = ow > 0 && oh > 0 ? Size(ow, oh) : g.rect.size;
            return true;
        }
        case 1:
        case 2: {
            if (!parseRectString(f["frame"].asString(), x, y, w, h)) return false;
            g.rect = {x, y, w, h};
            float ox = 0, oy = 0, sw = w, sh = h;
            // An absent offset means zero and an absent sourceSize means the frame's own size, but
            // one that is present and unreadable rejects the whole entry.
            if (f.has("offset") && !parsePointString(f["offset"].asString(), ox, oy)) return false;
            if (f.has("sourceSize") && !parsePointString(f["sourceSize"].asString(), sw, sh)) return false;
            g.offset = {ox, oy};
            g.original = {sw, sh};
            g.rotated = format == 2 && f["rotated"].asBool();
            return true;
        }
        case 3: {
            float sx, sy, ox = 0, oy = 0, ow, oh;
            if (!parseRectString(f["textureRect"].asString(), x, y, w, h)) return false;
            // textureRect always gives the origin, while the size comes from spriteSize when that
            // can be read. A textureRect of 30 by 40 at (10, 20) with a spriteSize of 28 by 38
            // gives a rect of 28 by 38 at (10, 20); without a spriteSize it stays 30 by 40.
            if (!parsePointString(f["spriteSize"].asString(), sx, sy)) {
                sx = w;
                sy = h;
            }
            if (f.has("spriteOffset") && !parsePointString(f["spriteOffset"].asString(), ox, oy)) return false;
            // The fallback is the size settled above, so a missing spriteSourceSize means an
            // untrimmed sprite.
            if (!parsePointString(f["spriteSourceSize"].asString(), ow, oh)) {
                ow = sx;
                oh = sy;
            }
            g.rect = {x, y, sx, sy};
            g.offset = {ox, oy};
            g.original = {ow, oh};
            g.rotated = f["textureRotated"].asBool();
            for (const Value& alias : f["aliases"].asArray()) g.aliases.push_back(alias.asString());
            return true;
        }
        default: return false;
    }
}

// The atlas's property list; false (with a log line) when it has no frames dictionary.
bool readAtlas(const std::string& plist, Value& root) {
    root = readPlist(plist);
    if (root["frames"].isDict()) return true;
    log("SpriteFrameCache: %s is not an atlas", plist.c_str());
    return false;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::shared() {
    if (!instance()) instance() = std::make_unique<SpriteFrameCache>();
    return instance().get();
}

// Pointers obtained from shared before this call are dangling after it; the next shared starts
// with an empty cache.
void SpriteFrameCache::purge() { instance().reset(); }

std::string SpriteFrameCache::texturePathFor(const std::string& plist, const Value& root) {
    std::string name = root["metadata"]["textureFileName"].asString();
    if (!name.empty()) return FileUtils::directoryOf(plist) + name;
    std::size_t dot = plist.find_last_of('.');
    std::size_t slash = plist.find_last_of("/\\");
    // A dot counts as the start of an extension only behind the last slash. "ui/menu.plist" gives
    // "ui/menu.png", while "v1.2/menu" has its dot at 2 and its slash at 4, so it is kept whole
    // and gives "v1.2/menu.png".
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? plist : plist.substr(0, dot);
    return stem + ".png";
}

bool SpriteFrameCache::addAtlas(const std::string& plist) {
    if (isAtlasLoaded(plist)) return true;
    Value root;
    if (!readAtlas(plist, root)) return false;
    std::string texturePath = texturePathFor(plist, root);
    Texture2D* texture = TextureCache::shared()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: cannot load the texture %s of %s", texturePath.c_str(), plist.c_str());
        return false;
    }
    return addFrames(plist, root, texture);
}

bool SpriteFrameCache::addAtlas(const std::string& plist, Texture2D* texture) {
    if (!texture) return false;
    if (isAtlasLoaded(plist)) return true;
    Value root;
    return readAtlas(plist, root) && addFrames(plist, root, texture);
}

bool SpriteFrameCache::addFrames(const std::string& plist, const Value& root, Texture2D* texture) {
    // An atlas without metadata.format is read as format 0.
    int format = static_cast<int>(root["metadata"]["format"].asInt(0));
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: %s has the unknown format %d", plist.c_str(), format);
        return false;
    }
    float csf = Director::shared()->contentScaleFactor();
    for (const auto& [name, entry] : root["frames"].asDict()) {
        // The entry is skipped as a whole, so its aliases are not recorded either.
        if (frames_.at(name)) continue;
        FrameGeometry g;
        if (!entry.isDict() || !readFrame(format, entry, g)) {
            log("SpriteFrameCache: frame %s of %s is malformed", name.c_str(), plist.c_str());
            // One malformed entry does not stop the others, and the atlas still counts as loaded.
            continue;
        }
        // The file is in pixels; frames are in points.
        Rect rect(g.rect.origin.x / csf, g.rect.origin.y / csf, g.rect.size.width / csf, g.rect.size.height / csf);
        SpriteFrame* frame = SpriteFrame::create(texture, rect, g.rotated, g.offset * (1 / csf), g.original * (1 / csf));
        frames_.insert(name, frame);
        for (const std::string& alias : g.aliases) aliases_[alias] = name;
    }
    loadedAtlases_.insert(plist);
    return true;
}

void SpriteFrameCache::addFrame(SpriteFrame* frame, const std::string& name) { frames_.insert(name, frame); }

// A real name wins over an equal alias. An alias outlives the removal of its frame and then leads
// to null.
SpriteFrame* SpriteFrameCache::frameByName(const std::string& name) const {
    if (SpriteFrame* frame = frames_.at(name)) return frame;
    auto alias = aliases_.find(name);
    return alias == aliases_.end() ? nullptr : frames_.at(alias->second);
}

// Given an alias, this removes the frame behind it, so the real name and its other aliases stop
// resolving too.
void SpriteFrameCache::removeFrameByName(const std::string& name) {
    if (!frames_.erase(name)) {
        auto alias = aliases_.find(name);
        if (alias != aliases_.end()) frames_.erase(alias->second);
    }
    // An atlas that lost frames loads again when asked.
    loadedAtlases_.clear();
}

int SpriteFrameCache::removeUnused() {
    // Names are collected first because erasing inside the loop would disturb the iteration.
    std::vector<std::string> unused;
    for (const auto& [name, frame] : frames_)
        if (frame->retainCount() == 1) unused.push_back(name);
    for (const std::string& name : unused) frames_.erase(name);
    // No record says which atlas a frame came from, so all of them are forgotten. Loading one
    // again skips the names still cached and adds only those that are gone.
    if (!unused.empty()) loadedAtlases_.clear();
    return static_cast<int>(unused.size());
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    aliases_.clear();
    loadedAtlases_.clear();
}

}  // namespace eng
