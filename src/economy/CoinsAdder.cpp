/*
 * Forwards a coin amount from a scene event to the run's game manager, with or without the effect;
 * when there is no manager nothing is paid.
 */
#include "economy/CoinsAdder.h"

#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"

namespace fm {

void CoinsAdder::AddCoins(int coins) {
    GameManager* gm = gameManagerOf(world());
    if (!gm) return;
    if (withEffect)
        gm->AddCoinsWithEffect(coins);
    else
        gm->AddCoins(coins);
}

void CoinsAdder::describe(eng::TypeInfo<CoinsAdder>& t) {
    t.field("withEffect", &CoinsAdder::withEffect).method("AddCoins", &CoinsAdder::AddCoins);
}

}  // namespace fm
