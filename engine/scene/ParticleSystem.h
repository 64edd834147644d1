// ParticleSystem: a gravity or radial emitter read from a particle plist (the usual keys with
// their variances, blend factors with destination 1 = additive, textureFileName and an
// optional embedded base64 + gzip textureImageData). Updated every frame while running; one
// quad per live particle. Emission rate = maxParticles / lifespan.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

#include <random>
#include <string>
#include <vector>

namespace eng {

class Texture2D;
class Value;

class ParticleSystem : public Node, public ColorOpacity {
public:
    enum class Mode { Gravity, Radius };

    // Null when the plist cannot be read or describes no particles.
    static ParticleSystem* create(const std::string& plist);
    ~ParticleSystem() override;

    // Stops emitting; live particles run out.
    void stopSystem();
    // Empties the system and starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t particleCount() const { return particles_.size(); }
    std::size_t maxParticles() const { return maxParticles_; }
    Mode mode() const { return mode_; }
    bool isAdditive() const { return additive_; }
    Texture2D* texture() const { return texture_; }
    float duration() const { return duration_; }
    float emissionRate() const { return emissionRate_; }
    // Removes itself from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(DrawContext& context) override;

private:
    struct Particle {
        Vec2 pos, dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        float r = 1, g = 1, b = 1, a = 1, dr = 0, dg = 0, db = 0, da = 0;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    struct Range {
        float base = 0, variance = 0;
    };

    ParticleSystem() = default;
    bool init(const Value& dict, const std::string& plist);
    bool loadTexture(const Value& dict, const std::string& plist);
    float random11() { return dist_(rng_); }
    float pick(const Range& r) { return r.base + r.variance * random11(); }
    void emitOne();

    Mode mode_ = Mode::Gravity;
    std::size_t maxParticles_ = 0;
    float duration_ = -1;
    float elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    bool active_ = true, autoRemove_ = false, additive_ = false;
    Range life_, angle_, speed_, startSize_, endSize_, startSpin_, endSpin_;
    Range radialAccel_, tangentialAccel_, startRadius_, endRadius_, rotatePerSecond_;
    Range startColor_[4], endColor_[4];
    Vec2 sourcePosition_, positionVariance_, gravity_;
    bool endSizeSameAsStart_ = false, endRadiusSameAsStart_ = false;
    Texture2D* texture_ = nullptr;  // retained
    std::vector<Particle> particles_;
    std::minstd_rand rng_{12345};
    std::uniform_real_distribution<float> dist_{-1.0f, 1.0f};
};

}  // namespace eng
