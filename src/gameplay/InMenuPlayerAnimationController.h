// InMenuPlayerAnimationController: the menu character's occasional idle gestures.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class InMenuPlayerAnimationController : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    int minTime = 10;
    int maxTime = 30;

    void start() override { scheduleNext(); }
    /// Draws 0..4: 0 "EquipBow", 1 "Idle1", 2 "Idle2", 3 and 4 nothing; then schedules again.
    void change();

    static void describe(eng::TypeInfo<InMenuPlayerAnimationController>& t);

private:
    void scheduleNext();
};

}  // namespace fm
