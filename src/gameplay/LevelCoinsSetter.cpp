/*
 * Draws a random bonus once at start, shows it and pays the same amount into the session.
 */
#include "gameplay/LevelCoinsSetter.h"

#include "base/random.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/HitScoreDisplay.h"

namespace fm {

void LevelCoinsSetter::start() {
    int n = random().range(1, coinsMax);  // 1 to coinsMax - 1
    // The display and the session are looked up separately, so a missing one skips only its own
    // step.
    if (HitScoreDisplay* display = coinsGainedDisplay.get())
        display->DisplayText("+" + std::to_string(n) + " " + traduction(world(), "coins"));
    if (auto* session = world().findObjectOfType<ArcherLevelController>()) session->AddCoins(n);
}

void LevelCoinsSetter::describe(eng::TypeInfo<LevelCoinsSetter>& t) {
    t.field("coinsMax", &LevelCoinsSetter::coinsMax)
        .field("coinsGainedDisplay", &LevelCoinsSetter::coinsGainedDisplay);
}

}  // namespace fm
