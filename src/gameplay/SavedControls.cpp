#include "gameplay/SavedControls.h"

#include "base/log.h"
#include "core/ManagersRefs.h"
#include "core/SaverManager.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

#include <vector>

namespace fm {

namespace {
SaverManager* saverOf(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    return refs ? refs->saverManager.get() : nullptr;
}
}  // namespace

void SavedControls::loadBindings(eng::World& world) {
    eng::Input* input = world.subsystem<eng::Input>();
    SaverManager* saver = saverOf(world);
    if (!input || !saver) return;
    std::string text = saver->getStringParameter(kBindingsKey);
    eng::KeyBindings bindings = eng::KeyBindings::defaults();
    std::vector<std::string> problems;
    bindings.load(text, problems);
    for (const std::string& p : problems)
        eng::log::warn("saved controls: {}", p);
    input->bindings() = bindings;
}

void SavedControls::saveBindings(eng::World& world) {
    eng::Input* input = world.subsystem<eng::Input>();
    if (SaverManager* saver = saverOf(world); input && saver)
        saver->saveStringParameter(kBindingsKey, input->bindings().save());
}

bool SavedControls::leftHanded(eng::World& world) {
    SaverManager* saver = saverOf(world);
    return saver && saver->getBoolParameter(kLeftHandedKey, false);
}

void SavedControls::setLeftHanded(eng::World& world, bool on) {
    if (SaverManager* saver = saverOf(world)) saver->saveBoolParameter(kLeftHandedKey, on);
}

}  // namespace fm
