// EnemyBotMark: keeps an enemy's autoplay mark (BotTarget) on while the enemy lives, the player
// can see it and it is close enough to threaten, so the bot deals with those enemies before the
// level's targets and spends no arrow on one held off at a distance.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class BotTarget;
class EnemyIA;

class EnemyBotMark : public eng::Component {
public:
    eng::Ref<BotTarget> mark;
    eng::Ref<EnemyIA> enemyIA;
    /// Height of the player's eyes above the player's origin.
    float eyeHeight = 1.6f;
    /// Metres from the player within which the enemy threatens and is worth an arrow; 0 for
    /// any distance.
    float threatDistance = 4;

    /// Finds the mark and the enemy; without the bot there is nothing to keep.
    void start() override;
    /// Every physics step: alive, near enough and in the player's line of sight.
    void fixedUpdate() override;

    static void describe(eng::TypeInfo<EnemyBotMark>& t);

private:
    bool threatens() const;
    bool seenByPlayer() const;
    eng::Ref<eng::GameObject> player_;
};

}  // namespace fm
