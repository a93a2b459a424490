// PlayerController: which bow the character holds, the arrows it shoots, the bracers it
// wears, and the idle gestures of the menu character.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

#include <vector>

namespace eng {
class Animator;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class WeaponManager;

class PlayerController : public eng::Component, public IObserver {
public:
    /// One bow model the character can hold.
    struct BowsList {
        eng::Ref<WeaponManager> bowManager;
        eng::Ref<eng::GameObject> bowObject;
        int id = 0;
        static void describe(eng::TypeInfo<BowsList>& t);
    };

    bool m_menuMode = false;
    std::vector<BowsList> m_bowsList;
    /// Arrow templates by equipped arrow: 101 → 1, 102 → 2, 103 → 3, anything else → 0.
    std::vector<eng::TemplateRef> m_arrowsList;
    eng::Ref<eng::GameObject> bracerALeft;
    eng::Ref<eng::GameObject> bracerARight;
    eng::Ref<eng::GameObject> bracerBLeft;
    eng::Ref<eng::GameObject> bracerBRight;
    eng::Ref<eng::Animator> m_playerAnimator;
    /// Index of the current entry of m_bowsList; -1 before the first.
    int m_activatedBow = -1;

    /// Takes the animator, makes the first bow current and equips 0.1 s later.
    void start() override;
    void onDestroy() override;

    /// Makes the bow with this item id current; an id no entry has keeps the current bow.
    void equipWeapon(int id);
    void PlayEquipBowAnimation();
    /// Raises the current bow (an on-screen control).
    void RaiseBow();
    int GetArrowsQuantity() const { return 1; }
    WeaponManager* getCurrentWeaponManager() const;
    void UpdateFromChange(const std::optional<std::string>& arg) override;

    /// The index in m_arrowsList for an equipped arrow item.
    static int arrowTemplateIndex(int arrowItemId);

    static void describe(eng::TypeInfo<PlayerController>& t);

private:
    void preEquipWeapon();
    void initializeMenuMode();
    void applyBracers();
    eng::Sequence MenuIdleLoop();
    const BowsList* current() const;
    bool observing_ = false;
};

}  // namespace fm
