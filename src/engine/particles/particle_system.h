#pragma once
// Particle systems: sparks, dust and glows that effects layer over their core shapes.
//
// "Is playing" and the duration are game state: effects end when their particles' time is up, whether or
// not the frame is drawn. Particles use the world's cosmetic random source, so drawing never changes a run.
// Live particles sit in stable slots that game code may read and move.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/world.h"

namespace engine {

class ParticleSystem;

struct Particle {
    glm::vec3 position{0.0f};  // in the system's space: local to the object, or the world
    glm::vec2 velocity{0.0f};
    float rotation = 0.0f;
    float size = 1.0f;
    glm::vec4 color{1.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    bool alive = false;
    /// Age as a share of the lifetime, 0 to 1.
    float Life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

/// A value at a point of a particle's life, from keys [[life, value], ...]; linear between keys.
struct LifeCurve {
    std::vector<std::pair<float, float>> keys;
    float At(float life, float fallback = 1.0f) const;
};
struct LifeGradient {
    std::vector<std::pair<float, glm::vec3>> keys;
    glm::vec3 At(float life) const;
};

enum class EmitShape { Point, Circle, Cone, Box };

class ParticleSystemManager : public Subsystem {
public:
    explicit ParticleSystemManager(World& world) : world_(world) {}
    void Animate() override;
    void Shutdown() override { systems_.clear(); }
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

private:
    World& world_;
    std::vector<ParticleSystem*> systems_;
};

class ParticleSystem : public Component {
public:
    static void Describe(Schema<ParticleSystem>& schema);
    ~ParticleSystem() override;

    // Settings, changeable at run time.
    float duration = 1.0f;
    bool loop = false;
    bool playOnShow = true;
    bool prewarm = false;
    bool worldSpace = false;
    bool unscaled = false;
    int maxParticles = 64;
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{1.0f, 1.0f};
    glm::vec2 startSize{0.2f, 0.2f};
    glm::vec2 startRotation{0.0f, 0.0f};
    glm::vec4 startColor{1.0f};
    float rate = 10.0f;             // particles a second while emitting
    std::vector<glm::vec2> bursts;  // (time, count)
    EmitShape shape = EmitShape::Cone;
    float radius = 0.0f;  // circle and cone
    float angle = 25.0f;  // cone: half the spread, degrees, about the object's up
    glm::vec2 box{1.0f, 1.0f};
    float drag = 0.0f;  // share of speed lost per second
    LifeCurve alphaOverLife;
    LifeCurve sizeOverLife;
    LifeGradient colorOverLife;

    /// Plays this system and those below it.
    void Play();
    /// Stops emitting here and below; live particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    /// True while emitting or while particles live.
    bool IsBusy() const { return playing_ || liveCount_ > 0; }
    float Time() const { return time_; }
    int ParticleCount() const { return liveCount_; }
    /// Every slot, live or not; indices stay put while a particle lives.
    std::vector<Particle>& Particles() { return particles_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Used by the manager.
    void Step(float scaledDelta, float realDelta);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlaySelf();
    void Simulate(float seconds);
    void EmitOne();
    Random& Chance() const { return GetWorld().CosmeticRandom(); }

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    int liveCount_ = 0;
    std::size_t nextBurst_ = 0;
    bool registered_ = false;
};

template <>
struct FieldCodec<LifeCurve> {
    static void Read(LifeCurve& out, const FieldSource& in, LoadContext& context);
};
template <>
struct FieldCodec<LifeGradient> {
    static void Read(LifeGradient& out, const FieldSource& in, LoadContext& context);
};

}  // namespace engine
