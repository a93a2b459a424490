// ParticleEmitter: a small pool of camera-facing particles for puffs, sparkles and smoke.
#pragma once

#include "base/maths.h"
#include "base/random.h"
#include "engine/render/ui_draw.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

#include <vector>

namespace eng {

class Renderer;
struct CameraView;

/// Emits `burst` particles when it starts playing and `rate` per second while it plays (for
/// `duration` seconds, again and again when looping). Particles fly out within `spread`
/// degrees of the object's forward axis, fall with `gravity` times 9.81 m/s², and go from
/// startSize/startColor to endSize/endColor over their life. Positions are in world space.
class ParticleEmitter : public Component {
public:
    static void describe(TypeInfo<ParticleEmitter>& t);

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1;
    int burst = 20;
    float rate = 0;
    int maxParticles = 64;
    float lifetime = 1;
    float speed = 2;
    float spread = 30;
    float gravity = 0;
    float startSize = 0.2f;
    float endSize = 0.05f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool additive = false;  // glows (sparkles) instead of covering (smoke)

    void play();
    void stop();
    void clear() { alive_ = 0; }
    bool isPlaying() const { return playing_; }
    /// Playing, or still showing particles.
    bool isAlive() const { return playing_ || alive_ > 0; }
    int particleCount() const { return int(alive_); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void appendVertices(const CameraView& view, std::vector<UiVertex>& out) const;

private:
    struct Particle {
        Vec3 position, velocity;
        float age, life;
    };
    void emit(int count);

    std::vector<Particle> pool_;
    std::size_t alive_ = 0;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by `rate`
    Random random_;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
