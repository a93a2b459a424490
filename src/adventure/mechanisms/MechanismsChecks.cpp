/*
 * Walks an object tree and reports mechanism components whose required settings are empty. Nothing
 * is changed: each finding is appended to the caller's list, and entries already there stay.
 */
#include "adventure/mechanisms/MechanismsChecks.h"

#include "adventure/mechanisms/ConditionnalEvent.h"
#include "adventure/mechanisms/ExecuteOnce.h"
#include "adventure/mechanisms/LeverController.h"
#include "adventure/mechanisms/TimeObjectActivator.h"
#include "adventure/mechanisms/TrapController.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace fm {

namespace {
// The tests are independent, so one object can add several problems. With where "Cave" and an
// object path "Lever", a line starts "Cave: Lever: ".
void checkOne(const eng::GameObject& go, const std::string& where,
              std::vector<std::string>& problems) {
    const std::string at = where + ": " + go.path() + ": ";
    if (const auto* lever = go.getComponent<LeverController>(); lever && !lever->_actionnerParent)
        problems.push_back(at + "LeverController has no _actionnerParent: the lever cannot swing");
    if (const auto* trap = go.getComponent<TrapController>(); trap && !trap->_spikes)
        problems.push_back(at + "TrapController has no _spikes: the trap moves nothing");
    if (const auto* c = go.getComponent<ConditionnalEvent>(); c && c->conditions.values.empty())
        problems.push_back(at + "ConditionnalEvent has no conditions: its event can never fire");
    // ExecuteOnce reads and writes its done flag under this key, so objects with the same key
    // would share one flag.
    if (const auto* once = go.getComponent<ExecuteOnce>(); once && once->_executionId.empty())
        problems.push_back(at + "ExecuteOnce has no _executionId: it needs a saved-value key");
    if (const auto* timed = go.getComponent<TimeObjectActivator>(); timed && !timed->target)
        problems.push_back(at + "TimeObjectActivator has no target: it switches nothing");
}
}  // namespace

void checkMechanismsObjects(const eng::GameObject& root, const std::string& where,
                            std::vector<std::string>& problems) {
    root.visit(true, [&](const eng::GameObject& go) {
        checkOne(go, where, problems);
        // True is returned whatever was found, so a problem does not end the walk early.
        return true;
    });
}

}  // namespace fm
