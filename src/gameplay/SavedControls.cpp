/*
 * Moves the control settings between the saved-value store and the engine. Nothing is cached here:
 * each call looks up the store again, and without one the getters give their defaults and the
 * setters save nothing.
 */
#include "gameplay/SavedControls.h"

#include "base/log.h"
#include "core/SaverManager.h"
#include "economy/EconomyRefs.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/uikit/ui_system.h"

#include <vector>

namespace fm {

void SavedControls::loadBindings(eng::World& world) {
    eng::Input* input = world.subsystem<eng::Input>();
    SaverManager* saver = saverOf(world);
    if (!input || !saver) return;
    std::string text = saver->getStringParameter(kBindingsKey);
    // Loading starts from the full default set, and the result replaces Input's bindings as a
    // whole only after the text has been read.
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

int SavedControls::uiScalePercent(eng::World& world) {
    SaverManager* saver = saverOf(world);
    const int percent = saver ? saver->getIntParameter(kUiScaleKey, 100) : 100;
    // A stored 110, for example, is logged and read as 100; the stored value itself is not
    // corrected.
    if (percent == 100 || percent == 125 || percent == 150) return percent;
    eng::log::warn("saved controls: interface size {} % is not 100, 125 or 150; 100 % used",
                   percent);
    return 100;
}

void SavedControls::setUiScalePercent(eng::World& world, int percent) {
    if (SaverManager* saver = saverOf(world)) saver->saveIntParameter(kUiScaleKey, percent);
    // applyUiScale() reads the size back from the store, so the save has to come first.
    applyUiScale(world);
}

void SavedControls::applyUiScale(eng::World& world) {
    if (eng::UiSystem* ui = world.subsystem<eng::UiSystem>())
        ui->setInterfaceScale(float(uiScalePercent(world)) / 100);
}

int SavedControls::nextUiScalePercent(int percent) {
    // Expects a size from uiScalePercent(): 125 gives 150 and 150 wraps to 100, but 110 would give
    // 135, which is not an accepted size.
    return percent >= 150 ? 100 : percent + 25;
}

}  // namespace fm
