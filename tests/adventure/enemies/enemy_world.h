// EnemyWorld: a headless test world with physics, navigation and animation, holding one enemy
// on walkable ground facing +Z at the origin and the player where a case puts it.
#pragma once

#include "adventure/enemies/EnemyAnimation.h"
#include "adventure/enemies/EnemyIA.h"
#include "adventure/enemies/EnemySight.h"
#include "base/maths.h"
#include "test_world.h"

#include <string>

namespace eng {
class Animator;
}

namespace fm::test {

struct EnemySetup {
    eng::Vec3 player{0, 0, -30};  // outside the sight sphere unless a case says otherwise
    std::string enemyFields;      // added to the enemy's EnemyIA
    std::string sightFields;      // added to its EnemySight
    float resistence = 1;
    std::string objects;  // more scene objects, a JSON list body
};

class EnemyWorld {
public:
    explicit EnemyWorld(std::uint64_t seed = 1);

    eng::test::TestWorld tw;
    eng::World& world() { return tw.world(); }

    /// Loads the scene of `setup` and runs its first frame.
    void load(const EnemySetup& setup);
    void step(int frames = 1) { tw.step(frames); }

    EnemyIA& ia();
    EnemySight* sight();
    EnemyAnimation* anim();
    eng::Animator& animator();
    /// The state the enemy's state machine shows.
    std::string animState();
    /// A released test arrow (damage 10, its own body) at `from` flying at `velocity`.
    void fire(eng::Vec3 from, eng::Vec3 velocity);
};

void registerEnemyTestTypes(eng::TypeRegistry& types);

}  // namespace fm::test
