/*
 * Swings an object sideways between plus and minus an amplitude, with a move animator bringing it
 * in and taking it out. The start sets the first leg and launches a sequence, which then moves the
 * object in fixed steps and ends after a set number of swings. The progress value and the two end
 * points are members shared by both.
 */
#include "gameplay/HandAnimation.h"

#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/rect_transform.h"

namespace fm {

void HandAnimation::start() {
    if (!_anim) _anim = getComponent<eng::MoveAnimator>();
    eng::Vec3 p = transform().localPosition();
    destination = {float(_amplitude), p.y, p.z};
    originalPosition = {0, p.y, p.z};
    // Starting halfway from 0 to the amplitude makes the first leg a half swing: with an amplitude
    // of 100 it begins at 50.
    t = 0.5f;
    startSequence(Animation());
}

eng::Sequence HandAnimation::Animation() {
    co_await eng::Wait::seconds(2);
    if (eng::MoveAnimator* anim = _anim.get()) anim->moveIn();
    int counter = 5;
    for (;;) {
        co_await eng::Wait::fixedStep();
        eng::Vec3 p = transform().localPosition();
        // A finished leg spends one step turning round: the old goal becomes the start and the new
        // goal is its mirror in x.
        if (t > 1) {
            originalPosition = destination;
            destination = {-destination.x, p.y, p.z};
            t = 0;
            // The turns take the counter through 4, 3, 2, 1, 0 and -1: the hand leaves at 1 and
            // the sequence ends at -1.
            --counter;
            if (counter == 1)
                if (eng::MoveAnimator* anim = _anim.get()) anim->moveOut();
            if (counter < 0) co_return;
        } else {
            t += eng::Time::fixedDeltaTime() * _speed;
            // The last step of a leg can push t past 1; the clamp keeps the object from
            // overshooting its goal.
            transform().setLocalPosition(
                eng::math::lerp(originalPosition, destination, eng::math::clamp01(t)));
        }
    }
}

void HandAnimation::describe(eng::TypeInfo<HandAnimation>& t) {
    t.field("_amplitude", &HandAnimation::_amplitude)
        .field("_speed", &HandAnimation::_speed)
        .field("animationCount", &HandAnimation::animationCount)
        .field("_transform", &HandAnimation::_transform)
        .field("_anim", &HandAnimation::_anim);
}

}  // namespace fm
