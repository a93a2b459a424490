// ArrowsRemainingDisplayer: the arrow counter of the HUD, with the quiver bonus and the
// infinity image for levels without an allowance.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class WeaponManager;

class ArrowsRemainingDisplayer : public eng::Component {
public:
    eng::Ref<eng::Text> indicatorText;
    eng::Ref<eng::GameObject> infinityImage;
    eng::Ref<WeaponManager> bowManager;
    int bonusArrow = 0;

    /// 0.25 s after the start (once the bow is equipped): hears the weapon's shots.
    void start() override;

    /// The listener of the weapon's shot event.
    void UpdateTextIndicator(int shotCount, int maxShot);

    /// ": 6 (+2)" with 6 arrows left before the bonus of 2; ": 2" once into the bonus.
    static std::string counterText(int shotCount, int maxShot, int bonusArrow);

    static void describe(eng::TypeInfo<ArrowsRemainingDisplayer>& t);

private:
    void hookWeapon();
};

}  // namespace fm
