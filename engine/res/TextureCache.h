// The texture cache: textures by the full path of their file, each entry holding one count.
// "Unused" means the cache's count is the only one.
#pragma once

#include "engine/base/RefVector.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <string>

namespace eng {

class TextureCache {
public:
    static TextureCache* shared();
    static void purge();

    // Reads the file through FileUtils, decodes it with the installed ImageDecoder and
    // uploads it; a cached path is returned as it is. Null (and a log line) on failure.
    Texture2D* addImage(const std::string& path);
    // The cached texture of a path, or null; nothing is loaded.
    Texture2D* textureForKey(const std::string& path) const;
    // Caches an image already decoded (a texture image embedded in a plist) under a key.
    Texture2D* addImage(const Image& image, const std::string& key);

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Drops every entry nobody else holds; returns how many went.
    int removeUnused();
    void removeAll();
    // Re-reads and re-uploads every entry (after the GL context was lost); entries made
    // from images in memory are re-uploaded from their kept copy.
    void reloadAll();

    std::size_t size() const { return textures_.size(); }

private:
    std::string keyFor(const std::string& path) const;
    bool loadImage(const std::string& fullPath, Image& out) const;
    // Drops a cache entry and the kept image it was made from.
    void erase(const std::string& key);

    RefMap<std::string, Texture2D> textures_;
    std::map<std::string, Image> memoryImages_;
};

}  // namespace eng
