/*
 * Collects data problems from a scene subtree: one line of text per missing reference that would
 * leave a figure idle. The entry point visits the objects, builds a location prefix for each and
 * passes it to two helpers, one for way-point walkers and one for the training and model-swap
 * components. The helpers only read the objects and append to the caller's list, so earlier
 * entries stay in place. They follow the fallbacks the components use at run time.
 */
#include "adventure/figures/FiguresChecks.h"

#include "adventure/figures/DummyHitCounter.h"
#include "adventure/figures/RandomAppear.h"
#include "adventure/figures/ReplaceModel.h"
#include "adventure/figures/Training3TargetsController.h"
#include "adventure/figures/TrainingDummyController.h"
#include "adventure/figures/WayPoints.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"

namespace fm {

namespace {
// A template lets both controllers share the test, as it needs only an `animator` member. An
// Animator on the same object is enough, because each controller's start() adopts it when the
// reference is unset.
template <class C>
bool hasAnimator(const eng::GameObject& go, const C& component) {
    return component.animator || go.getComponent<eng::Animator>();
}

void checkWalker(const eng::GameObject& go, const std::string& at,
                 std::vector<std::string>& problems) {
    const WayPoints* walker = go.getComponent<WayPoints>();
    if (!walker) return;
    // WayPoints::awake falls back to the object's own agent, so only the lack of both is reported.
    if (!walker->navAgent && !go.getComponent<eng::NavMeshAgent>())
        problems.push_back(at + "WayPoints without a NavMeshAgent: the figure cannot walk");
    // Every unset entry is reported under its own index: of three points with only the first set,
    // [1] and [2] are listed. An empty list reports nothing.
    for (size_t i = 0; i < walker->Points.size(); ++i)
        if (!walker->Points[i])
            problems.push_back(at + "WayPoints.Points[" + std::to_string(i) +
                               "] is unset: the figure would stop there");
}

void checkTraining(const eng::GameObject& go, const std::string& at,
                   std::vector<std::string>& problems) {
    if (const auto* popUp = go.getComponent<Training3TargetsController>())
        if (!hasAnimator(go, *popUp))
            problems.push_back(at +
                               "Training3TargetsController without an Animator: the "
                               "targets never rise");
    if (const auto* dummy = go.getComponent<TrainingDummyController>())
        if (!hasAnimator(go, *dummy))
            problems.push_back(at +
                               "TrainingDummyController without an Animator: the dummy "
                               "never turns, attacks or falls");
    if (const auto* appear = go.getComponent<RandomAppear>())
        for (size_t i = 0; i < appear->targets.size(); ++i)
            if (!appear->targets[i])
                problems.push_back(at + "RandomAppear.targets[" + std::to_string(i) +
                                   "] is unset: nothing to reveal there");
    if (const auto* counter = go.getComponent<DummyHitCounter>())
        if (!counter->dummy && !go.getComponent<TrainingDummyController>())
            problems.push_back(at + "DummyHitCounter without a dummy: the hits kill nothing");
    // Only the intact model is required: without a destroyedModel, StartAnimation still hides the
    // original and logs a warning.
    if (const auto* swap = go.getComponent<ReplaceModel>())
        if (!swap->originalModel)
            problems.push_back(at + "ReplaceModel without an originalModel: nothing to swap");
}
}  // namespace

void checkFiguresObjects(const eng::GameObject& root, const std::string& where,
                         std::vector<std::string>& problems) {
    root.visit(true, [&](const eng::GameObject& go) {
        const std::string at = where + ": " + go.path() + ": ";
        checkWalker(go, at, problems);
        checkTraining(go, at, problems);
        return true;
    });
}

}  // namespace fm
