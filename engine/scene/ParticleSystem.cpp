/*
 * Reads an emitter's settings from a plist, then creates, moves and draws its particles. The
 * create call runs init, which fills the ranges and rates and has loadTexture find the picture.
 * While the node runs, the scheduler calls update, which emits through emitOne, advances the
 * particles and drops the expired ones; draw turns those left into quads. Each particle gets its
 * random values and its per-second changes at birth, so update only has to add them up.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/res/FileUtils.h"
#include "engine/res/ImageDecoder.h"
#include "engine/res/Plist.h"
#include "engine/res/TextureCache.h"
#include "engine/res/Value.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr std::size_t kMaxTextureBytes = 32u << 20;  // refuse larger embedded pictures
constexpr int kGLOne = 1;

// Inflates gzip or zlib data (detected from the header); false when it is neither or the
// result would exceed the limit.
bool inflateAny(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    z_stream zs{};
    // Window bits of 15 are the largest window, and adding 32 makes zlib accept either a gzip or a
    // zlib header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // Only the filled part of the chunk is appended. On failure, out keeps whatever was
        // unpacked so far, so callers must go by the return value.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (out.size() > kMaxTextureBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Input used up with room left in the chunk means the stream ended early. A full chunk may
        // still have output waiting, so then the loop goes on.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;  // truncated
            break;
        }
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    Value root = readPlist(plist);
    if (!root.isDict()) {
        log("ParticleSystem: cannot read %s", plist.c_str());
        return nullptr;
    }
    auto* system = new ParticleSystem();
    if (!system->init(root, plist)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::~ParticleSystem() { safeRelease(texture_); }

bool ParticleSystem::init(const Value& d, const std::string& plist) {
    auto num = [&](const char* key, float def = 0) { return d[key].asFloat(def); };
    auto range = [&](const char* base, const char* variance) { return Range{num(base), num(variance)}; };
    int64_t max = d["maxParticles"].asInt(0);
    if (max <= 0) {
        log("ParticleSystem: %s has no maxParticles", plist.c_str());
        return false;
    }
    // The cap bounds the reserve below, whatever number the plist gives.
    maxParticles_ = static_cast<std::size_t>(std::min<int64_t>(max, 100000));
    particles_.reserve(maxParticles_);
    // A negative duration, also the default, means emission never times out; update tests for 0 or
    // more.
    duration_ = num("duration", -1);
    mode_ = d["emitterType"].asInt(0) == 1 ? Mode::Radius : Mode::Gravity;
    life_ = range("particleLifespan", "particleLifespanVariance");
    angle_ = range("angle", "angleVariance");
    speed_ = range("speed", "speedVariance");
    startSize_ = range("startParticleSize", "startParticleSizeVariance");
    endSize_ = range("finishParticleSize", "finishParticleSizeVariance");
    // A base of -1 is a marker, not a size: the particle then ends at the size it started with.
    // minRadius uses the same marker below.
    endSizeSameAsStart_ = endSize_.base == -1;
    startSpin_ = range("rotationStart", "rotationStartVariance");
    endSpin_ = range("rotationEnd", "rotationEndVariance");
    radialAccel_ = range("radialAcceleration", "radialAccelVariance");
    tangentialAccel_ = range("tangentialAcceleration", "tangentialAccelVariance");
    startRadius_ = range("maxRadius", "maxRadiusVariance");
    endRadius_ = Range{num("minRadius"), 0};
    endRadiusSameAsStart_ = endRadius_.base == -1;
    rotatePerSecond_ = range("rotatePerSecond", "rotatePerSecondVariance");
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        std::string c = channels[i];
        startColor_[i] = Range{d["startColor" + c].asFloat(1), d["startColorVariance" + c].asFloat(0)};
        endColor_[i] = Range{d["finishColor" + c].asFloat(1), d["finishColorVariance" + c].asFloat(0)};
    }
    sourcePosition_ = {num("sourcePositionx"), num("sourcePositiony")};
    positionVariance_ = {num("sourcePositionVariancex"), num("sourcePositionVariancey")};
    gravity_ = {num("gravityx"), num("gravityy")};
    additive_ = d["blendFuncDestination"].asInt(0) == kGLOne;
    // Uses the base lifespan without its variance: 100 particles over 2 seconds give 50 per
    // second. Without a positive lifespan the rate is 0 and update emits nothing.
    emissionRate_ = life_.base > 0 ? static_cast<float>(maxParticles_) / life_.base : 0;
    if (!loadTexture(d, plist)) log("ParticleSystem: %s has no usable texture; it draws nothing", plist.c_str());
    return true;
}

// Tries the sources in order: a texture already cached under the file's path, the file itself when
// no picture is embedded, the embedded picture, and last the file again if the embedded one
// failed. An embedded picture is cached under that same path, or under the plist name plus a
// suffix when no file is named, so later systems with a named file find it in the first step.
bool ParticleSystem::loadTexture(const Value& d, const std::string& plist) {
    std::string name = d["textureFileName"].asString();
    std::string path = name.empty() ? std::string() : FileUtils::directoryOf(plist) + name;
    TextureCache* cache = TextureCache::shared();
    if (!path.empty()) {
        if (Texture2D* cached = cache->textureForKey(path)) {
            texture_ = cached;
        } else if (!d.has("textureImageData")) {
            texture_ = cache->addImage(path);
        }
    }
    if (!texture_ && d.has("textureImageData")) {
        std::vector<uint8_t> packed, bytes;
        if (!decodeBase64(d["textureImageData"].asString(), packed) || !inflateAny(packed, bytes)) {
            log("ParticleSystem: the embedded texture of %s is not base64 gzip data", plist.c_str());
        } else {
            Image image;
            if (services().images->decode(bytes.data(), bytes.size(), image))
                texture_ = cache->addImage(image, path.empty() ? plist + "#texture" : path);
            else
                log("ParticleSystem: the embedded texture of %s is no picture", plist.c_str());
        }
    }
    if (!texture_ && !path.empty() && d.has("textureImageData")) texture_ = cache->addImage(path);
    // One retain covers whichever source succeeded, and the destructor gives it back.
    safeRetain(texture_);
    return texture_ != nullptr;
}

void ParticleSystem::onEnter() {
    // The base call comes first because it sets the running flag; scheduled before that, the
    // update would be registered as paused.
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // With a timed system this leaves elapsed time at the end; only resetSystem starts it over.
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emitOne() {
    Particle p;
    p.timeToLive = std::max(0.0f, pick(life_));
    p.pos = {sourcePosition_.x + positionVariance_.x * random11(), sourcePosition_.y + positionVariance_.y * random11()};
    float start[4], end[4];
    for (int i = 0; i < 4; ++i) {
        start[i] = std::clamp(pick(startColor_[i]), 0.0f, 1.0f);
        end[i] = std::clamp(pick(endColor_[i]), 0.0f, 1.0f);
    }
    // Avoids dividing by zero for a lifetime of 0. Such a particle is dropped by the same update
    // that emitted it.
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.r = start[0], p.g = start[1], p.b = start[2], p.a = start[3];
    // Changes are per second: red from 1 to 0 over 2 seconds gives -0.5.
    p.dr = (end[0] - start[0]) / life, p.dg = (end[1] - start[1]) / life;
    p.db = (end[2] - start[2]) / life, p.da = (end[3] - start[3]) / life;
    p.size = std::max(0.0f, pick(startSize_));
    float endSize = endSizeSameAsStart_ ? p.size : std::max(0.0f, pick(endSize_));
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = pick(startSpin_);
    p.deltaRotation = (pick(endSpin_) - p.rotation) / life;
    float a = pick(angle_) * kPi / 180;
    if (mode_ == Mode::Gravity) {
        float speed = pick(speed_);
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = pick(radialAccel_);
        p.tangentialAccel = pick(tangentialAccel_);
    } else {
        float startRadius = pick(startRadius_);
        float endRadius = endRadiusSameAsStart_ ? startRadius : pick(endRadius_);
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = a;
        // Despite the field's name, the stored value is in radians per second, matching p.angle.
        p.degreesPerSecond = pick(rotatePerSecond_) * kPi / 180;
        // Replaces the position picked above, so the position variance has no effect in radius
        // mode.
        p.pos = sourcePosition_ + Vec2{-std::cos(a) * p.radius, -std::sin(a) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // This is the time between two particles, not a rate. At 50 per second it is 0.02, so a dt
        // of 0.05 from an empty counter emits two and carries 0.01 over to the next frame.
        float rate = 1.0f / emissionRate_;
        // Time does not build up while the system is full, so no backlog bursts out when places
        // come free.
        if (particles_.size() < maxParticles_) emitCounter_ += dt;
        while (particles_.size() < maxParticles_ && emitCounter_ > 0 && emitCounter_ >= rate) {
            emitOne();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // Checked after emitting, so even a duration of 0 emits for one update.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }
    // Particles emitted just above are advanced by the full dt as well.
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (mode_ == Mode::Gravity) {
            Vec2 offset = p.pos - sourcePosition_;
            float len = offset.length();
            // A particle exactly at the source has no outward direction, so only gravity
            // accelerates it.
            Vec2 radial = len > 0 ? offset * (1 / len) : Vec2{};
            // The radial direction turned a quarter counter-clockwise: an offset of (3, 4) gives
            // radial (0.6, 0.8) and tangential (-0.8, 0.6).
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            p.dir = p.dir + accel * dt;
            p.pos = p.pos + p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = sourcePosition_ + Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.r += p.dr * dt, p.g += p.dg * dt, p.b += p.db * dt, p.a += p.da * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    // Must stay last: leaving the parent may release the final reference and destroy this object.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(DrawContext& context) {
    if (!texture_ || texture_->pixelsWide() <= 0) return;
    // Already includes this node's own transform, which visit multiplies in before calling draw.
    const Affine& m = context.current();
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255); };
    for (const Particle& p : particles_) {
        float half = p.size / 2;
        float rad = -p.rotation * kPi / 180;  // clockwise-positive, as node rotation
        float c = std::cos(rad), s = std::sin(rad);
        // Turns the corner about the particle's centre, moves it to the particle's position, then
        // applies the node transform.
        auto corner = [&](float x, float y) { return m.apply({p.pos.x + x * c - y * s, p.pos.y + x * s + y * c}); };
        QuadCmd quad;
        quad.name = getName();
        quad.texture = texture_->id();
        quad.textureKey = texture_->key();
        // The v coordinate runs against y: the corners at -half take v = 1, those at +half take v
        // = 0.
        quad.uv[0] = {0, 1}, quad.uv[1] = {1, 1}, quad.uv[2] = {0, 0}, quad.uv[3] = {1, 0};
        quad.corners[0] = corner(-half, -half);
        quad.corners[1] = corner(half, -half);
        quad.corners[2] = corner(-half, half);
        quad.corners[3] = corner(half, half);
        // The node's colour tints the particle's, rounding down: 0.5 becomes 127, and with a node
        // channel of 128 the result is 63. Opacity combines the same way.
        quad.color = {static_cast<uint8_t>(byte(p.r) * color_.r / 255), static_cast<uint8_t>(byte(p.g) * color_.g / 255),
                      static_cast<uint8_t>(byte(p.b) * color_.b / 255)};
        quad.opacity = static_cast<uint8_t>(byte(p.a) * opacity_ / 255);
        quad.blend = additive_ ? BlendMode::Additive : BlendMode::Normal;
        context.renderer().drawQuad(quad);
    }
}

}  // namespace eng
