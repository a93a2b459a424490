/*
 * Turns a hit on a target into its rewards. The overload taking a hit type grants experience and
 * picks the message, then hands over to the plain Hit(), which adds points, spawns the effects,
 * fires the event and schedules the destruction. The two share m_hitMessage and scoredAs_, so both
 * have to be set before the plain Hit() runs.
 */
#include "gameplay/SimpleTarget.h"

#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/HitScoreDisplay.h"

namespace fm {

void SimpleTarget::start() {
    // A controller that is already assigned is kept; the search is only the fallback.
    if (!_levelController)
        _levelController.reset(world().findObjectOfType<ArcherLevelController>());
}

void SimpleTarget::Hit(HIT_TYPE hitType_p) {
    // This is the only check of _hasBeenHit: the plain Hit() neither reads nor sets it, so direct
    // calls score every time.
    if (_hasBeenHit && m_hitOnlyOnce) return;
    switch (hitType_p) {
        case HIT_TYPE::DAMAGE:
            Hit();
            break;
        case HIT_TYPE::PERFECT:
            AddXp(m_XpPerfect);
            m_hitMessage = traduction(world(), "Perfect!");
            // A perfect hit advances two groups, this one and, through Hit(), that of
            // hitAchievmentsPrefix. With the default values it brings 20 experience and 1 point.
            advanceAchievments(perfectHitAchievmentsPrefix);
            scoredAs_ = hitType_p;
            Hit();
            break;
        case HIT_TYPE::NORMAL:
            AddXp(m_Xp);
            m_hitMessage = traduction(world(), "Nice!");
            scoredAs_ = hitType_p;
            Hit();
            break;
        case HIT_TYPE::ALMOST:
            break;
    }
    // Set for every type, so an ALMOST hit scores nothing but still uses up the one hit of a
    // target with m_hitOnlyOnce.
    _hasBeenHit = true;
}

void SimpleTarget::Hit() {
    AddPoints();
    const eng::Vec3 position = transform().position();
    if (m_ImpactEffect) {
        eng::GameObject& effect = world().instantiate(
            *m_ImpactEffect.get(), position + eng::Vec3(0, 0.3f, 0), eng::Quat(1, 0, 0, 0));
        if (auto* display = effect.getComponentInChildren<HitScoreDisplay>(true))
            display->DisplayHit(m_hitMessage, scoredAs_);
    }
    // Reset after the display has read it, so that a later plain Hit() is not shown with this
    // hit's quality.
    scoredAs_ = HIT_TYPE::DAMAGE;
    OnShotOneEvent.invoke();
    advanceAchievments(hitAchievmentsPrefix);
    if (_destroyedTarget)
        world().instantiate(*_destroyedTarget.get(), position, transform().rotation());
    if (destroyWhenHit) world().destroy(gameObject(), DELAY_BEFORE_DESTROY);
}

void SimpleTarget::AddPoints() {
    if (_levelController) _levelController->AddPoints(m_points);
}

void SimpleTarget::AddXp(int xpToAdd) {
    if (_levelController) _levelController->AddXp(xpToAdd);
}

void SimpleTarget::advanceAchievments(const std::string& prefix) {
    // An empty prefix means that this kind of hit advances no achievement.
    if (prefix.empty()) return;
    if (auto* achievments = registryManager<AchievmentManager>(world()))
        achievments->incrementAchievmentsStartingWith(prefix, 1, true);
}

void SimpleTarget::describe(eng::TypeInfo<SimpleTarget>& t) {
    t.field("_destroyedTarget", &SimpleTarget::_destroyedTarget)
        .field("m_points", &SimpleTarget::m_points)
        .field("m_Xp", &SimpleTarget::m_Xp)
        .field("m_XpPerfect", &SimpleTarget::m_XpPerfect)
        .field("m_ImpactEffect", &SimpleTarget::m_ImpactEffect)
        .field("destroyWhenHit", &SimpleTarget::destroyWhenHit)
        .field("m_hitOnlyOnce", &SimpleTarget::m_hitOnlyOnce)
        .field("OnShotOneEvent", &SimpleTarget::OnShotOneEvent)
        .field("hitAchievmentsPrefix", &SimpleTarget::hitAchievmentsPrefix)
        .field("perfectHitAchievmentsPrefix", &SimpleTarget::perfectHitAchievmentsPrefix)
        .field("_levelController", &SimpleTarget::_levelController)
        .field("m_hitMessage", &SimpleTarget::m_hitMessage)
        .method("Hit", static_cast<void (SimpleTarget::*)()>(&SimpleTarget::Hit))
        .method("setHitMessage", &SimpleTarget::setHitMessage)
        .method("AddPoints", &SimpleTarget::AddPoints)
        .method("AddXp", static_cast<void (SimpleTarget::*)()>(&SimpleTarget::AddXp));
}

}  // namespace fm
