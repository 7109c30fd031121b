/*
 * Emits, moves and ages particles in a pool of slots per system. The manager's Animate steps each
 * live system; Step picks the clock, and Simulate first ages and moves what lives, then turns rate
 * and bursts into new particles through Emit and EmitOne. Play and Stop reach the systems of the
 * whole subtree, while Clear and Emit act on one. The codecs at the end read the keys of the
 * curves, which Sample evaluates.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
/// A value at a point of a particle's life from keys [(life, value), ...], linear between them.
template <class V>
V Sample(const std::vector<std::pair<float, V>>& keys, float life, V fallback) {
    if (keys.empty()) {
        return fallback;
    }
    // Before the first key its value holds, and after the last key the last one's.
    if (life <= keys.front().first) {
        return keys.front().second;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Takes the first key at or after life, so keys have to be in rising order. Between (0, 0)
        // and (0.5, 1) a life of 0.25 gives 0 + 1 * 0.25 / 0.5 = 0.5. Two keys at the same life
        // make a jump: the first counts at that life, the second just after it.
        if (life <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            const float span = t1 - t0;
            return span <= 0.0f ? v1 : v0 + (v1 - v0) * ((life - t0) / span);
        }
    }
    return keys.back().second;
}
}  // namespace

float LifeCurve::At(float life, float fallback) const {
    return Sample(keys, life, fallback);
}

glm::vec3 LifeGradient::At(float life) const {
    // Without keys the gradient is white.
    return Sample(keys, life, glm::vec3(1.0f));
}

// The manager.

void ParticleSystemManager::Add(ParticleSystem& system) {
    // Adding a system twice has no effect, so it is not stepped twice a frame.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void ParticleSystemManager::Remove(ParticleSystem& system) {
    // Leaves a null in its place, so a system that goes away during Animate does not shift the
    // ones still to be stepped. Animate erases the nulls at its end.
    auto it = std::find(systems_.begin(), systems_.end(), &system);
    if (it != systems_.end()) {
        *it = nullptr;
    }
}

void ParticleSystemManager::Animate() {
    const float scaled = world_.GetTime().Delta();
    const float real = world_.GetTime().RealDelta();
    // Goes by index because a step may add systems and so move the list's storage.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (ParticleSystem* system = systems_[i]; system != nullptr && system->IsLive()) {
            system->Step(scaled, real);
        }
    }
    std::erase(systems_, nullptr);
}

// The system.

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
    schema.Field("duration", &ParticleSystem::duration);
    schema.Field("loop", &ParticleSystem::loop);
    schema.Field("playOnShow", &ParticleSystem::playOnShow);
    schema.Field("prewarm", &ParticleSystem::prewarm);
    schema.Field("worldSpace", &ParticleSystem::worldSpace);
    schema.Field("unscaled", &ParticleSystem::unscaled);
    schema.Field("maxParticles", &ParticleSystem::maxParticles);
    schema.Field("startLifetime", &ParticleSystem::startLifetime);
    schema.Field("startSpeed", &ParticleSystem::startSpeed);
    schema.Field("startSize", &ParticleSystem::startSize);
    schema.Field("startRotation", &ParticleSystem::startRotation);
    schema.Field("startColor", &ParticleSystem::startColor);
    schema.Field("rate", &ParticleSystem::rate);
    schema.Field("bursts", &ParticleSystem::bursts);
    schema.Field("shape", &ParticleSystem::shape);
    schema.Field("radius", &ParticleSystem::radius);
    schema.Field("angle", &ParticleSystem::angle);
    schema.Field("box", &ParticleSystem::box);
    schema.Field("drag", &ParticleSystem::drag);
    schema.Field("alphaOverLife", &ParticleSystem::alphaOverLife);
    schema.Field("sizeOverLife", &ParticleSystem::sizeOverLife);
    schema.Field("colorOverLife", &ParticleSystem::colorOverLife);
    // Play starts the whole subtree, whereas Clear empties this system alone.
    schema.Operation("Play", &ParticleSystem::Play);
    schema.Operation("Clear", &ParticleSystem::Clear);
}

ParticleSystem::~ParticleSystem() {
    if (registered_ && HasObject() && !GetWorld().IsShuttingDown()) {
        if (auto* manager = GetWorld().Find<ParticleSystemManager>()) {
            manager->Remove(*this);
        }
    }
}

// Without a manager in the world registered_ stays false: nothing steps the system then, and the
// destructor has nothing to take back.
void ParticleSystem::OnCreate() {
    if (auto* manager = GetWorld().Find<ParticleSystemManager>()) {
        manager->Add(*this);
        registered_ = true;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnShow) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    // Hiding clears: a pooled effect comes back empty.
    playing_ = false;
    Clear();
}

namespace {

// Every system of the subtree, depth first, as GetAllInChildren finds them, without a list: effects are
// played and stopped many times a frame.
template <class Fn>
void ForEachSystemBelow(const Object& object, bool includeInactive, Fn&& fn) {
    // An inactive object hides its whole branch from Play. Stop passes true and so reaches hidden
    // systems as well.
    if (!includeInactive && !object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get()); system != nullptr && component->IsAlive()) {
            fn(*system);
        }
    }
    for (const Object* child : object.Children()) {
        ForEachSystemBelow(*child, includeInactive, fn);
    }
}

}  // namespace

void ParticleSystem::Play() {
    ForEachSystemBelow(GetObject(), false, [](ParticleSystem& system) { system.PlaySelf(); });
}

// Restarts the timer, the carried emission and the bursts. It does not clear, so particles from an
// earlier play live on beside the new ones.
void ParticleSystem::PlaySelf() {
    if (!HasObject() || !GetObject().ActiveInHierarchy()) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
    if (particles_.size() != static_cast<std::size_t>(std::max(0, maxParticles))) {
        particles_.resize(static_cast<std::size_t>(std::max(0, maxParticles)));
    }
    // Only a looping system can be prewarmed, as one cycle would use up a one-shot. A duration of
    // 1 costs about 30 steps, all in this call.
    if (prewarm && loop) {
        // Run one whole cycle with the settings just made, in small steps.
        for (float t = 0.0f; t < duration; t += 1.0f / 30.0f) {
            Simulate(1.0f / 30.0f);
        }
    }
}

// Without clear the particles in flight live out their time, because Simulate ages them before it
// looks at playing_.
void ParticleSystem::Stop(bool clear) {
    ForEachSystemBelow(GetObject(), true, [clear](ParticleSystem& system) {
        system.playing_ = false;
        if (clear) {
            system.Clear();
        }
    });
}

// Leaves playing_ and the timer alone, so a playing system goes on emitting into the emptied
// slots.
void ParticleSystem::Clear() {
    for (Particle& particle : particles_) {
        particle.alive = false;
    }
    liveCount_ = 0;
}

// Works on a system that is not playing too, and so makes the pool itself if Play has not. A
// negative maxParticles counts as 0.
void ParticleSystem::Emit(int count) {
    if (particles_.size() != static_cast<std::size_t>(std::max(0, maxParticles))) {
        particles_.resize(static_cast<std::size_t>(std::max(0, maxParticles)));
    }
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    auto slot = std::find_if(particles_.begin(), particles_.end(), [](const Particle& p) { return !p.alive; });
    // A full pool drops the new particle; none that lives is replaced.
    if (slot == particles_.end()) {
        return;
    }
    Random& chance = Chance();
    Particle& p = *slot;
    glm::vec2 origin{0.0f};
    glm::vec2 direction{0.0f, 1.0f};
    switch (shape) {
        case EmitShape::Point:
            direction = {0.0f, 1.0f};
            break;
        case EmitShape::Circle: {
            const float a = chance.Range(0.0f, 6.2831853f);
            direction = {std::cos(a), std::sin(a)};
            // The origin lies along the flight direction, so particles fly outward from the
            // centre. Distances are spread evenly over the radius and not the area, which makes
            // the middle denser.
            origin = direction * chance.Range(0.0f, radius);
            break;
        }
        case EmitShape::Cone: {
            // 90 degrees is straight up and angle is the spread to either side: 25 gives 65 to 115
            // degrees. The base is a line of twice the radius, not a point.
            const float a = (90.0f + chance.Range(-angle, angle)) * 0.017453292f;
            direction = {std::cos(a), std::sin(a)};
            origin = {chance.Range(-radius, radius), 0.0f};
            break;
        }
        case EmitShape::Box: {
            // box holds full sizes: with box.x = 4 the origin lies between -2 and 2.
            origin = {chance.Range(-box.x, box.x) * 0.5f, chance.Range(-box.y, box.y) * 0.5f};
            const float a = chance.Range(0.0f, 6.2831853f);
            direction = {std::cos(a), std::sin(a)};
            break;
        }
    }
    const float speed = chance.Range(startSpeed.x, startSpeed.y);
    p.alive = true;
    p.age = 0.0f;
    // A lifetime of 0 in the content still gives a particle that can be divided by.
    p.lifetime = std::max(0.01f, chance.Range(startLifetime.x, startLifetime.y));
    p.size = chance.Range(startSize.x, startSize.y);
    p.rotation = chance.Range(startRotation.x, startRotation.y);
    p.color = startColor;
    if (worldSpace) {
        // Emit through the object's placement, so a mirrored or turned parent sends particles its way.
        const Affine& world = GetObject().WorldMatrix();
        // Fixed in the world at birth, so the particle stays behind when the object moves on.
        p.position = world.Apply({origin.x, origin.y, 0.0f});
        p.velocity = world.ApplyVector(direction) * speed;
        const float length = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
        const float scale = std::sqrt(std::fabs(world.Determinant()));
        if (length > 0.0f && scale > 0.0f) {
            // Takes the object's scale out of the speed again. Under a scale of 2, a speed of 3
            // becomes a velocity of length 6, and 6 * 3 / 6 = 3; the turned or mirrored direction
            // remains.
            p.velocity *= speed / length;
        }
    } else {
        p.position = {origin.x, origin.y, 0.0f};
        p.velocity = direction * speed;
    }
    liveCount_++;
}

void ParticleSystem::Step(float scaledDelta, float realDelta) {
    Simulate(unscaled ? realDelta : scaledDelta);
}

// New particles are emitted after the others have moved, so they begin at age 0 on their origin.
void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    // Age and move what lives.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : particles_) {
        if (!p.alive) {
            continue;
        }
        p.age += seconds;
        if (p.age >= p.lifetime) {
            p.alive = false;
            liveCount_--;
            continue;
        }
        // keep is held at 0 or more: a drag of 5 over 0.3 seconds would give -0.5 and turn the
        // particle round.
        p.velocity *= keep;
        p.position.x += p.velocity.x * seconds;
        p.position.y += p.velocity.y * seconds;
    }
    if (!playing_) {
        return;
    }
    // Emission runs on the system's own timer, which goes on with no emission too.
    const float before = time_;
    time_ += seconds;
    // Carries the fraction from step to step. At a rate of 10 and steps of 0.016 each adds 0.16,
    // so the seventh reaches 1.12, emits one particle and keeps 0.12. Cutting off in each step
    // would emit none at all.
    emitDebt_ += rate * seconds;
    // x is the time of a burst and y its count. They are taken in list order and a later entry
    // waits for those before it, so the times have to rise.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].x <= time_) {
        if (bursts[nextBurst_].x >= before || nextBurst_ == 0) {
            Emit(static_cast<int>(bursts[nextBurst_].y));
        }
        nextBurst_++;
    }
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
    if (time_ >= duration) {
        if (loop) {
            // Keeps what ran over the end: with a duration of 5, a time of 5.02 goes on at 0.02.
            // The least divisor of 0.001 is there because fmod by 0 gives NaN.
            time_ = std::fmod(time_, std::max(duration, 0.001f));
            nextBurst_ = 0;
        } else {
            time_ = duration;
            // Ends the emission only; the living particles are still moved by later steps.
            playing_ = false;
        }
    }
}

namespace {
// Hands over each key as soon as it is read, so the keys before a faulty one stay in the curve.
// width may be at most 4, the size of values.
bool ReadPairs(const FieldSource& in, LoadContext& context, std::size_t width,
               const std::function<void(const float*)>& add) {
    if (!in.IsList()) {
        context.Error(in, "expected a list of [life, value] keys");
        return false;
    }
    for (std::size_t i = 0; i < in.Size(); ++i) {
        const FieldSource& key = in.At(i);
        if (!key.IsList() || key.Size() != width) {
            context.Error(key, "expected a key of " + std::to_string(width) + " numbers");
            return false;
        }
        float values[4] = {};
        for (std::size_t k = 0; k < width; ++k) {
            if (!key.At(k).IsNumber()) {
                context.Error(key.At(k), "expected a number");
                return false;
            }
            values[k] = static_cast<float>(key.At(k).Number());
        }
        add(values);
    }
    return true;
}
}  // namespace

void FieldCodec<LifeCurve>::Read(LifeCurve& out, const FieldSource& in, LoadContext& context) {
    // Cleared first, so the content replaces preset keys and does not add to them. If the value is
    // no list, the curve stays empty and At gives its fallback.
    out.keys.clear();
    ReadPairs(in, context, 2, [&](const float* v) { out.keys.emplace_back(v[0], v[1]); });
}

void FieldCodec<LifeGradient>::Read(LifeGradient& out, const FieldSource& in, LoadContext& context) {
    out.keys.clear();
    // A key here is the life followed by the three parts of the colour.
    ReadPairs(in, context, 4, [&](const float* v) { out.keys.emplace_back(v[0], glm::vec3(v[1], v[2], v[3])); });
}

}  // namespace engine
