/*
 * Passes the caller's registry or run setup by reference through six folder lists, so everything
 * gathers in one object. Types and checks travel separately: a new folder needs a line in both
 * functions, or its components stay unregistered or its checks are never added.
 */
#include "adventure/AdventureTypes.h"

#include "adventure/cart/AdventureCartTypes.h"
#include "adventure/chests/AdventureChestsTypes.h"
#include "adventure/enemies/AdventureEnemiesTypes.h"
#include "adventure/figures/AdventureFiguresTypes.h"
#include "adventure/mechanisms/AdventureMechanismsTypes.h"
#include "adventure/motion/AdventureMotionTypes.h"

namespace fm {

void registerAdventureTypes(eng::TypeRegistry& types) {
    registerAdventureMotionTypes(types);
    registerAdventureMechanismsTypes(types);
    registerAdventureEnemiesTypes(types);
    registerAdventureCartTypes(types);
    registerAdventureChestsTypes(types);
    registerAdventureFiguresTypes(types);
}

void addAdventureChecks(eng::RunSetup& app) {
    addAdventureMotionChecks(app);
    addAdventureMechanismsChecks(app);
    addAdventureEnemiesChecks(app);
    addAdventureCartChecks(app);
    addAdventureChestsChecks(app);
    addAdventureFiguresChecks(app);
}

}  // namespace fm
