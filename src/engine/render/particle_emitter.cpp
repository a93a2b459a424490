/*
 * Simulates particles in a fixed-size pool and turns them into camera-facing quads. The first
 * alive_ entries of the pool are the live particles; emitting appends to them and expiry shrinks
 * them. Each update ages and moves the live ones first, then emits what the rate and looping
 * bursts call for. The pool is sized in awake, which must run before play can emit anything.
 */
#include "engine/render/particle_emitter.h"

#include "engine/render/effect_vertices.h"
#include "engine/render/projection.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace eng {

void ParticleEmitter::describe(TypeInfo<ParticleEmitter>& t) {
    t.field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("loop", &ParticleEmitter::loop)
        .field("duration", &ParticleEmitter::duration)
        .field("burst", &ParticleEmitter::burst)
        .field("rate", &ParticleEmitter::rate)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("spread", &ParticleEmitter::spread)
        .field("gravity", &ParticleEmitter::gravity)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("additive", &ParticleEmitter::additive)
        .method("Play", &ParticleEmitter::play)
        .method("Stop", &ParticleEmitter::stop);
}

void ParticleEmitter::awake() {
    // The pool never grows afterwards, so changing maxParticles later has no effect.
    pool_.resize(std::size_t(std::max(0, maxParticles)));
    // Its own generator, so effects never shift the game's random sequence.
    random_.setSeed(executionOrder());
}

void ParticleEmitter::onEnable() {
    renderer_ = world().subsystem<Renderer>();
    if (renderer_) renderer_->registry().add(this);
    if (playOnAwake) play();
}

void ParticleEmitter::onDisable() {
    if (renderer_) renderer_->registry().remove(this);
    renderer_ = nullptr;
    playing_ = false;
    // Dropping the particles here keeps old ones from reappearing when the component is enabled
    // again.
    alive_ = 0;
}

void ParticleEmitter::play() {
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    // Playing again restarts the clock but keeps particles already in flight; the burst takes only
    // the free slots.
    emit(burst);
}

void ParticleEmitter::stop() {
    // Live particles carry on in update until their life runs out.
    playing_ = false;
}

void ParticleEmitter::emit(int count) {
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    const float maxAngle = std::clamp(spread, 0.f, 180.f) * math::kDeg2Rad;
    // A full pool silently drops the rest: with 60 of 64 alive, a burst of 20 adds 4.
    for (int i = 0; i < count && alive_ < pool_.size(); ++i) {
        // Uniform over the spherical cap within maxAngle of forward.
        float cosA = 1 - random_.value() * (1 - std::cos(maxAngle));
        // The max keeps rounding from handing sqrt a tiny negative number, which would give NaN.
        float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));
        float turn = random_.range(0.f, 2 * math::kPi);
        Vec3 dir = rotation * Vec3(sinA * std::cos(turn), sinA * std::sin(turn), cosA);
        float life = lifetime * random_.range(0.8f, 1.0f);
        pool_[alive_++] = {origin, dir * speed * random_.range(0.6f, 1.0f), 0, life};
    }
}

void ParticleEmitter::update() {
    const float dt = Time::deltaTime();
    const Vec3 fall(0, -9.81f * gravity, 0);
    for (std::size_t i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // `i` stays put because the particle moved in from the end has not been aged this
            // frame yet.
            p = pool_[--alive_];  // swap-remove; order does not matter for blended sprites
            continue;
        }
        // Velocity changes before position, so the new speed already counts in this step.
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    playTime_ += dt;
    emitDebt_ += rate * dt;
    // Whole particles are emitted and the fraction waits: rate 25 at dt 0.05 owes 1.25, so one
    // goes out and 0.25 carries over. Low rates thus still emit at high frame rates.
    int owed = int(emitDebt_);
    emitDebt_ -= float(owed);
    // Emitting after the ageing loop lets new particles be drawn first at age 0, at their origin.
    emit(owed);
    if (playTime_ >= duration) {
        if (loop) {
            // Subtracting instead of zeroing keeps the overshoot, so loops do not drift: 1.02 with
            // duration 1 goes on from 0.02.
            playTime_ -= duration;
            emit(burst);
        } else {
            playing_ = false;
        }
    }
}

void ParticleEmitter::appendVertices(const CameraView& view, std::vector<UiVertex>& out) const {
    const Vec3 right = view.rotation * Vec3(1, 0, 0), up = view.rotation * Vec3(0, 1, 0);
    for (std::size_t i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        // The check avoids dividing by zero when lifetime is 0; such a particle shows its end size
        // and colour.
        float t = p.life > 0 ? p.age / p.life : 1;
        float half = 0.5f * math::lerp(startSize, endSize, t);
        Color c = effects::mix(startColor, endColor, t);
        // Offsets along the camera's own right and up axes make the quad face the view.
        Vec3 r = right * half, u = up * half;
        effects::quad(out, p.position - r - u, p.position - r + u, p.position + r + u,
                      p.position + r - u, c, c);
    }
}

}  // namespace eng
