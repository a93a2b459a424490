// SimpleTarget: a target that scores a classified hit once: points and experience to the
// level session, achievements, a floating message, a destroyed piece in its place.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/templates.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ArcherLevelController;

/// How an arrow touched a target; the zone colliders around a target name it.
enum class HIT_TYPE { ALMOST = 0, NORMAL = 1, PERFECT = 2, DAMAGE = 3 };

class SimpleTarget : public eng::Component {
public:
    static constexpr float DELAY_BEFORE_DESTROY = 0;

    eng::TemplateRef _destroyedTarget;
    int m_points = 1;
    int m_Xp = 10;
    int m_XpPerfect = 20;
    eng::TemplateRef m_ImpactEffect;
    bool destroyWhenHit = true;
    bool m_hitOnlyOnce = true;
    eng::SceneEvent OnShotOneEvent;
    std::string hitAchievmentsPrefix;
    std::string perfectHitAchievmentsPrefix;
    eng::Ref<ArcherLevelController> _levelController;
    bool _hasBeenHit = false;
    std::string m_hitMessage;

    /// Finds the scene's level session.
    void start() override;

    /// A classified hit; ignored once hit when the target takes one hit only.
    void Hit(HIT_TYPE hitType_p);
    /// Scores an accepted hit (also the entry of scene events and of damage hits).
    void Hit();
    void setHitMessage(const std::string& message) { m_hitMessage = message; }
    void AddPoints();
    void AddXp() { AddXp(m_Xp); }
    void AddXp(int xpToAdd);

    static void describe(eng::TypeInfo<SimpleTarget>& t);

private:
    void advanceAchievments(const std::string& prefix);
    /// The quality of the hit being scored, for its message; DAMAGE outside a classified hit.
    HIT_TYPE scoredAs_ = HIT_TYPE::DAMAGE;
};

}  // namespace fm
