// The sprite-frame cache: frames by name, each entry holding one count. Atlases are
// property lists with a "frames" dictionary in one of formats 0-3 (metadata.format),
// rotated and trimmed frames included; an atlas's texture is metadata.textureFileName
// beside the plist, else the plist's name with ".png".
#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <set>
#include <string>

namespace eng {

class Texture2D;
class Value;

class SpriteFrameCache {
public:
    static SpriteFrameCache* shared();
    static void purge();

    // Loads the atlas once; frames whose names are already cached keep the cached frame.
    // False (with a log line) when the plist or its texture cannot be read.
    bool addAtlas(const std::string& plist);
    // The same with a texture the caller already has.
    bool addAtlas(const std::string& plist, Texture2D* texture);
    // Adds or replaces the frame under the name.
    void addFrame(SpriteFrame* frame, const std::string& name);

    // The frame of a name or of an alias, or null.
    SpriteFrame* frameByName(const std::string& name) const;
    void removeFrameByName(const std::string& name);
    // Drops the frames nobody else holds; returns how many went.
    int removeUnused();
    void removeAll();
    std::size_t size() const { return frames_.size(); }
    bool isAtlasLoaded(const std::string& plist) const { return loadedAtlases_.count(plist) != 0; }

    // The texture file an atlas names: textureFileName beside the plist, else plist.png.
    static std::string texturePathFor(const std::string& plist, const Value& root);

private:
    bool addFrames(const std::string& plist, const Value& root, Texture2D* texture);

    RefMap<std::string, SpriteFrame> frames_;
    std::map<std::string, std::string> aliases_;
    std::set<std::string> loadedAtlases_;
};

}  // namespace eng
