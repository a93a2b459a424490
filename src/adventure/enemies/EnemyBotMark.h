// EnemyBotMark: keeps an enemy's autoplay mark (BotTarget) on while the enemy lives and the
// player can see it, so the bot deals with visible enemies before the level's targets.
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

    /// Finds the mark and the enemy; without the bot there is nothing to keep.
    void start() override;
    /// Every physics step: alive and in the player's line of sight.
    void fixedUpdate() override;

    static void describe(eng::TypeInfo<EnemyBotMark>& t);

private:
    bool seenByPlayer() const;
    eng::Ref<eng::GameObject> player_;
};

}  // namespace fm
