/*
 * Moves one coin through two phases: physics carries it after a single random push, then a
 * sequence moves it by hand along a straight line. start fixes the target and the body before the
 * push and the sequence, as both rely on them. The coin removes its own object at the end.
 */
#include "ui/CollectingCoinsEffect.h"

#include "base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace fm {

void CollectingCoinsEffect::start() {
    // Without a camera the coin simply falls and flies back to where it began.
    if (const eng::Camera* camera = eng::Camera::main(world()))
        targetdPos = camera->viewportToWorldPoint(kTargetViewport);
    else
        targetdPos = transform().position();
    rigid.reset(getComponent<eng::Rigidbody>());
    burstPush();
    startSequence(CoinAnimation());
}

void CollectingCoinsEffect::burstPush() {
    eng::Rigidbody* body = rigid.get();
    if (!body) return;
    eng::Random& r = random();
    const float x = static_cast<float>(r.range(-500, 500));
    const float y = static_cast<float>(r.range(800, 1600));
    const float z = static_cast<float>(r.range(-150, 150));
    body->addForce({x, y, z}, eng::ForceMode::Force);
}

eng::Sequence CollectingCoinsEffect::CoinAnimation() {
    co_await eng::Wait::seconds(kFallTime);
    // Taken after the fall, so the flight begins exactly where physics left the coin.
    initPos = transform().position();
    // With the body gone, gravity no longer works against the positions set below.
    if (eng::Rigidbody* body = rigid.get()) world().destroy(*body);
    float t = 0;
    for (;;) {
        transform().setPosition(initPos + (targetdPos - initPos) * std::clamp(t, 0.0f, 1.0f));
        // t is the fraction of the path covered, and speed grows once per step. With steps of 0.02
        // s, t runs 0, 0.01, 0.0205, 0.0315, so the coin sets off slowly and gathers pace.
        t += eng::Time::deltaTime() * speed;
        speed += kSpeedGain;
        co_await eng::Wait::fixedStep();
        if (t >= 1) {
            world().destroy(gameObject());
            co_return;
        }
    }
}

void CollectingCoinsEffect::describe(eng::TypeInfo<CollectingCoinsEffect>& t) {
    t.field("speed", &CollectingCoinsEffect::speed)
        .field("targetdPos", &CollectingCoinsEffect::targetdPos)
        .field("initPos", &CollectingCoinsEffect::initPos)
        .field("rigid", &CollectingCoinsEffect::rigid);
}

}  // namespace fm
