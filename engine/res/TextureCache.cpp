/*
 * Loads picture files into textures and shares each one under the full path of its file. addImage
 * looks in textures_ first and reads, decodes and uploads only on a miss. Textures made from an
 * image in memory have no file to return to, so memoryImages_ keeps a copy under the same key for
 * reloadAll. Single entries therefore leave through erase, which keeps the two maps in step.
 */
#include "engine/res/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "engine/res/FileUtils.h"
#include "engine/res/ImageDecoder.h"

#include <memory>
#include <vector>

namespace eng {
namespace {
std::unique_ptr<TextureCache>& instance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
}  // namespace

TextureCache* TextureCache::shared() {
    if (!instance()) instance() = std::make_unique<TextureCache>();
    return instance().get();
}

void TextureCache::purge() { instance().reset(); }

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::shared()->fullPathFromRelativePath(path);
}

bool TextureCache::loadImage(const std::string& path, Image& out) const {
    std::size_t size = 0;
    unsigned char* data = FileUtils::shared()->getFileData(path, "rb", &size);
    if (!data) return false;
    // An ImageDecoder must be installed in the services before the first load. The file buffer is
    // ours to free, whether or not decoding succeeds.
    bool ok = services().images->decode(data, size, out);
    delete[] data;
    return ok;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    // Different spellings of a path that resolve to the same full path share one texture.
    std::string key = keyFor(path);
    if (Texture2D* cached = textures_.at(key)) return cached;
    Image image;
    // A failure is not remembered, so the next call for this path tries the file again.
    if (!loadImage(path, image)) {
        log("TextureCache: cannot load the picture %s", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(image, key);
    if (!texture) return nullptr;
    textures_.insert(key, texture);
    return texture;
}

// The key is used as given, without keyFor. If it is already cached, the new image is ignored.
Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (Texture2D* cached = textures_.at(key)) return cached;
    Texture2D* texture = Texture2D::createWithImage(image, key);
    if (!texture) return nullptr;
    textures_.insert(key, texture);
    memoryImages_[key] = image;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const { return textures_.at(keyFor(path)); }

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // One texture may sit under several keys. They are gathered first, as erasing would disturb
    // the loop over textures_.
    std::vector<std::string> keys;
    for (const auto& [key, value] : textures_)
        if (value == texture) keys.push_back(key);
    for (const auto& key : keys) erase(key);
}

void TextureCache::removeTextureForKey(const std::string& path) { erase(keyFor(path)); }

void TextureCache::erase(const std::string& key) {
    textures_.erase(key);
    memoryImages_.erase(key);
}

int TextureCache::removeUnused() {
    std::vector<std::string> unused;
    for (const auto& [key, texture] : textures_)
        if (texture->retainCount() == 1) unused.push_back(key);
    for (const auto& key : unused) erase(key);
    return static_cast<int>(unused.size());
}

void TextureCache::removeAll() {
    textures_.clear();
    memoryImages_.clear();
}

void TextureCache::reloadAll() {
    // Textures are reloaded in place, so pointers held elsewhere stay valid. One whose file cannot
    // be read keeps its entry.
    for (const auto& [key, texture] : textures_) {
        auto kept = memoryImages_.find(key);
        if (kept != memoryImages_.end()) {
            texture->reload(kept->second);
            continue;
        }
        Image image;
        if (loadImage(key, image))
            texture->reload(image);
        else
            log("TextureCache: cannot reload %s", key.c_str());
    }
}

}  // namespace eng
