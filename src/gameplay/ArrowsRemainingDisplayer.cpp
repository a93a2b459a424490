/*
 * Shows the arrows left, or an infinity image when there is no limit. Shortly after the start
 * hookWeapon() finds the weapon, subscribes to its shots and draws the first count itself; later
 * counts arrive through the shot event.
 */
#include "gameplay/ArrowsRemainingDisplayer.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/LevelParameters.h"
#include "gameplay/WeaponManager.h"

namespace fm {

std::string ArrowsRemainingDisplayer::counterText(int shotCount, int maxShot, int bonus) {
    // maxShot already includes the bonus. With 10 and a bonus of 2, 7 shots leave 1 and show ": 1
    // (+2)"; 8 shots leave 0 and show ": 2".
    int beforeBonus = maxShot - bonus - shotCount;
    if (beforeBonus <= 0) return ": " + std::to_string(maxShot - shotCount);
    std::string text = ": " + std::to_string(beforeBonus);
    if (bonus > 0) text += " (+" + std::to_string(bonus) + ")";
    return text;
}

void ArrowsRemainingDisplayer::start() {
    invoke("hookWeapon", 0.25f, [this] { hookWeapon(); });
}

void ArrowsRemainingDisplayer::hookWeapon() {
    if (!bowManager) {
        ArcherLevelController* session = world().findObjectOfType<ArcherLevelController>();
        bowManager = session ? session->currentWeapon() : nullptr;
    }
    WeaponManager* weapon = bowManager.get();
    if (weapon)
        weapon->_shotEvent.addListener(
            *this, [this](int shots, int max) { UpdateTextIndicator(shots, max); });
    LevelParameters* p = LevelParameters::instance(world());
    // Set before the first UpdateTextIndicator(), which reads it.
    bonusArrow = p ? p->GetBonusArrowCount() : 0;
    int maxArrow = p ? p->m_maxArrow : -1;
    // -1 stands for no limit and must not take the bonus: -1 + 2 would pass as a limit of 1.
    int limit = maxArrow == -1 ? -1 : maxArrow + bonusArrow;
    UpdateTextIndicator(weapon ? weapon->getWeaponShotCount() : 0, limit);
}

void ArrowsRemainingDisplayer::UpdateTextIndicator(int shotCount, int maxShot) {
    eng::Text* text = indicatorText.get();
    eng::GameObject* infinity = infinityImage.get();
    // Zero and negative limits alike show the infinity image.
    bool limited = maxShot > 0;
    if (text) {
        text->gameObject().setActive(limited);
        if (limited) text->setText(counterText(shotCount, maxShot, bonusArrow));
    }
    if (infinity) infinity->setActive(!limited);
}

void ArrowsRemainingDisplayer::describe(eng::TypeInfo<ArrowsRemainingDisplayer>& t) {
    t.field("indicatorText", &ArrowsRemainingDisplayer::indicatorText)
        .field("infinityImage", &ArrowsRemainingDisplayer::infinityImage)
        .field("bowManager", &ArrowsRemainingDisplayer::bowManager)
        .field("bonusArrow", &ArrowsRemainingDisplayer::bonusArrow);
}

}  // namespace fm
