/*
 * Puts a gate and per-type mirrors in front of the integrity store. A save passes savingOn, is
 * mirrored in its map and then goes to the store; a read skips the maps and asks the store, or
 * gives the default at once when the keys are unusable. The store is built on first use over a
 * grouping layer on the preferences, and SaveGroup objects hold and release that same layer.
 */
#include "core/SaverManager.h"

#include "base/log.h"
#include "core/CoreServices.h"
#include "core/SaveGroupPrefs.h"
#include "core/SaveIntegrity.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/prefs.h"

namespace fm {

SaverManager::SaverManager() = default;
// Defined here, where SaveGroupPrefs and SaveIntegrity are complete types, because the unique_ptr
// members need that to delete them.
SaverManager::~SaverManager() = default;

// Builds both objects once. The grouping layer comes first because the integrity store keeps a
// reference to it and must not outlive it.
SaveIntegrity& SaverManager::store() {
    if (!store_) {
        CoreServices& s = CoreServices::of(world());
        grouped_ = std::make_unique<SaveGroupPrefs>(s.prefs());
        store_ = std::make_unique<SaveIntegrity>(*grouped_, s.saverKeys(), s.md5(), random());
    }
    return *store_;
}

// Calls store() so that grouped_ exists before hold() is called on it. A null saver makes the
// group do nothing; any other must outlive the group, whose destructor uses it again.
SaverManager::SaveGroup::SaveGroup(SaverManager* saver) : saver_(saver) {
    if (saver_) {
        saver_->store();
        saver_->grouped_->hold();
    }
}

SaverManager::SaveGroup::~SaveGroup() {
    if (saver_) saver_->grouped_->release();
}

void SaverManager::InitializeKeys() {
    store();
}

bool SaverManager::keysUsable() {
    return CoreServices::of(world()).saverKeys().usable();
}

bool SaverManager::savingOn() {
    // Without the settings' keys every digest would be wrong for the next run: saving is off.
    return saveProgression && keysUsable();
}

// While saving is off the mirror stays untouched too, so this method puts nothing in the map that
// it does not also pass to the store.
void SaverManager::saveIntParameter(const std::string& key, int value) {
    if (!savingOn()) return;
    _intValues.insert_or_assign(key, value);
    store().saveInt(key, value);
}

void SaverManager::saveBoolParameter(const std::string& key, bool value) {
    saveIntParameter(key, value ? 1 : 0);
}

void SaverManager::saveFloatParameter(const std::string& key, float value) {
    if (!savingOn()) return;
    _floatValues.insert_or_assign(key, value);
    store().saveFloat(key, value);
}

void SaverManager::saveStringParameter(const std::string& key, const std::string& value) {
    if (!savingOn()) return;
    _stringValues.insert_or_assign(key, value);
    store().saveString(key, value);
}

int SaverManager::getIntParameter(const std::string& key, int defaultValue) {
    // Nothing verifies without the keys; each read would only add a warning.
    return keysUsable() ? store().getInt(key, defaultValue) : defaultValue;
}

bool SaverManager::getBoolParameter(const std::string& key, bool defaultValue) {
    return keysUsable() ? store().getBool(key, defaultValue) : defaultValue;
}

float SaverManager::getFloatParameter(const std::string& key, float defaultValue) {
    return keysUsable() ? store().getFloat(key, defaultValue) : defaultValue;
}

std::string SaverManager::getStringParameter(const std::string& key,
                                             const std::string& defaultvalue) {
    return keysUsable() ? store().getString(key, defaultvalue) : defaultvalue;
}

// Does not look at saveProgression, so a reset still goes through when only that flag has switched
// saving off.
void SaverManager::resetAll() {
    // A run that cannot save must not wipe what a run with the right settings would read.
    if (!keysUsable()) return;
    // Deleting everything already removes the mirrored keys; the mirrors keep their content.
    store();
    grouped_->removeAll();
    eng::log::info("Delete all saved data");
}

std::string SaverManager::Md5(const std::string& strToEncrypt) {
    platform::Md5 md5;
    return md5.hex(strToEncrypt);
}

// Writes the record alone, not the value, and depends on the keys but not on saveProgression.
void SaverManager::SaveEncryption(const std::string& key, const std::string& type,
                                  const std::string& value) {
    if (keysUsable()) store().saveEncryption(key, type, value);
}

bool SaverManager::CheckEncryption(const std::string& key, const std::string& type,
                                   const std::string& value) {
    return keysUsable() && store().check(key, type, value);
}

void SaverManager::describe(eng::TypeInfo<SaverManager>& t) {
    t.field("saveProgression", &SaverManager::saveProgression).priority(-900);
}

}  // namespace fm
