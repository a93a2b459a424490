#include "adventure/cart/MineCartManager.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/LevelParameters.h"
#include "world/SoundManager.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace fm {

namespace {
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

eng::Quat yawed(eng::Quat q, float degrees) {
    return q * eng::math::angleAxis(degrees, eng::math::up());
}

float yawOf(eng::Quat q) {
    return eng::math::eulerAngles(q).y;
}
}  // namespace

MineCartManager::RAIL_PIECE MineCartManager::pieceKind(std::string_view name) {
    if (!startsWith(name, "Rail")) return RAIL_PIECE::NONE;
    if (startsWith(name, "RailStop")) return RAIL_PIECE::STOP;
    if (name == "RailCurveRight") return RAIL_PIECE::CURVE_RIGHT;
    if (name == "RailCurveLeft") return RAIL_PIECE::CURVE_LEFT;
    return RAIL_PIECE::STRAIGHT;
}

void MineCartManager::start() {
    audioSource.reset(getComponent<eng::AudioSource>());
    // Taken from the base each time, so a cart started again (a replayed level) turns as
    // tightly as the first time.
    timeFactor = kTimeFactor * transform().localScale().x;
    showSmoke(false);
    if (autoStart) StartMineCart();
}

void MineCartManager::StartMineCart() {
    isRunning = true;
    const SoundManager* sound = SoundManager::of(world());
    eng::AudioSource* rolling = audioSource.get();
    if (rolling && !(sound && sound->mute)) rolling->play();
    showSmoke(true);
}

void MineCartManager::StopMineCart() {
    if (isRunning) {
        const eng::Vec3 p = transform().position();
        char at[96];
        std::snprintf(at, sizeof at, "ride stopped at (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        gameplayLog(world(), name(), at);
    }
    isRunning = false;
    if (eng::AudioSource* a = audioSource.get()) a->stop();
    showSmoke(false);
}

void MineCartManager::InverseSense() {
    speed = -speed;
    if (eng::GameObject* smoke = smokeObject.get()) smoke->transform().rotate({0, 180, 0});
}

void MineCartManager::showSmoke(bool shown) {
    if (eng::GameObject* smoke = smokeObject.get()) smoke->setActive(shown);
}

// Outside a level there are no parameters: the cart runs at its own pace.
float MineCartManager::timeScale() {
    LevelParameters* level = LevelParameters::instance(world());
    return level ? level->m_timeScale : 1.0f;
}

void MineCartManager::update() {
    if (!isRunning) return;
    eng::Transform& tr = transform();
    // Each frame from the cart's own speed: the time scale never accumulates into it.
    tr.setPosition(tr.position() + tr.forward() * speed * eng::Time::deltaTime() * timeScale());
    if (rotating == ROTATION::NONE) return;
    if (t < 1) {
        turn();
        return;
    }
    snapOntoRail();
    rotating = ROTATION::NONE;
}

// The turn's progress follows the distance at the cart's own speed; a turn entered with a
// negative start holds the heading until its progress passes 0.
void MineCartManager::turn() {
    t += speed * eng::Time::deltaTime() / timeFactor;
    transform().setRotation(eng::math::lerp(initRot, targetRot, eng::math::clamp01(t)));
}

// The pieces' frames put the outgoing rail at these local coordinates, so the small drift of a
// turn made frame by frame does not add up along the track.
void MineCartManager::snapOntoRail() {
    eng::Transform& tr = transform();
    eng::Vec3 p = tr.localPosition();
    if (rotating == ROTATION::RIGHT)
        tr.setLocalPosition({p.x, 1, railPos.z});
    else
        tr.setLocalPosition({1, p.y, railPos.z});
}

void MineCartManager::onTriggerEnter(eng::Collider& other) {
    const std::string& name = other.gameObject().name();
    RAIL_PIECE kind = pieceKind(name);
    if (kind == RAIL_PIECE::NONE) return;
    if (kind == RAIL_PIECE::STOP) {
        StopMineCart();
        return;
    }
    eng::Transform* piece = other.transform().parent();
    eng::Transform& tr = transform();
    if (tr.parent() == piece) return;
    tr.setParent(piece, true);
    initRot = tr.rotation();
    t = 0;
    if (kind == RAIL_PIECE::CURVE_RIGHT) enterCurve(ROTATION::RIGHT);
    if (kind == RAIL_PIECE::CURVE_LEFT) enterCurve(ROTATION::LEFT);
}

// A curve after a curve of the same side turns on from where the first was going; a curve of
// the other side (an S-bend) turns by what the first still lacked, after a short straight run.
void MineCartManager::enterCurve(ROTATION side) {
    const float sign = side == ROTATION::RIGHT ? 1.0f : -1.0f;
    const eng::Quat current = transform().rotation();
    if (rotating == ROTATION::NONE) {
        targetRot = yawed(current, sign * 90);
    } else if (rotating == side) {
        targetRot = yawed(targetRot, sign * 90);
    } else {
        float e = std::abs(eng::math::deltaAngle(yawOf(current), yawOf(targetRot)));
        targetRot = yawed(current, sign * (90 - e));
        t = -0.1f;
    }
    rotating = side;
}

void MineCartManager::describe(eng::TypeInfo<MineCartManager>& t) {
    t.field("speed", &MineCartManager::speed)
        .field("railPos", &MineCartManager::railPos)
        .field("smokeObject", &MineCartManager::smokeObject)
        .field("autoStart", &MineCartManager::autoStart)
        .field("rotating", &MineCartManager::rotating, {"LEFT", "RIGHT", "NONE"})
        .field("initRot", &MineCartManager::initRot)
        .field("targetRot", &MineCartManager::targetRot)
        .field("initPos", &MineCartManager::initPos)
        .field("targetPos", &MineCartManager::targetPos)
        .field("t", &MineCartManager::t)
        .field("isRunning", &MineCartManager::isRunning)
        .field("audioSource", &MineCartManager::audioSource)
        .method("StartMineCart", &MineCartManager::StartMineCart)
        .method("StopMineCart", &MineCartManager::StopMineCart)
        .method("setSpeed", &MineCartManager::setSpeed)
        .method("InverseSense", &MineCartManager::InverseSense);
}

}  // namespace fm
