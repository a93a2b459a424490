/*
 * Changes the player's level, experience and luck, and moves the profile to and from the saver as
 * one JSON record. The mutators end in SaveValues(), which serializes the current fields under one
 * key; LoadPlayerStatus() reads that key back through LoadFromSaved(). The saver and the game
 * manager's log are reached through the registry, and when either is absent that step is skipped
 * while the fields still change.
 */
#include "core/PlayerManager.h"

#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "core/RecordJson.h"
#include "core/SaverManager.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <charconv>

namespace fm {

namespace {
// Gives the shortest digits that read back as the same float, whatever the locale; 32 bytes are
// enough for any float in this form.
std::string floatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

// The growth is integer division: a threshold of 100 becomes 120, then 144, then 172. The cap
// applies to level alone.
void PlayerManager::levelUpStep() {
    level = std::min(level + 1, levelMax);
    xp = 0;
    xpToLevelUp += xpToLevelUp / 5;
    SaveValues();
}

// One call gains at most one level: with xp 90 and a threshold of 100, adding 250 leaves xp at 0
// and the threshold at 120.
void PlayerManager::gainXP(int xp_p) {
    const int threshold = xpToLevelUp;
    xp += xp_p;
    if (xp >= threshold) levelUpStep();
    SaveValues();
}

void PlayerManager::levelUp() {
    levelUpStep();
}

void PlayerManager::IncrementLuck(float increment_p) {
    luck = std::clamp(luck + increment_p, 0.0f, 1.0f);
    ManagersRefs* refs = ManagersRefs::instance(world());
    if (GameManager* gm = refs ? refs->gameManager.get() : nullptr)
        gm->Log(name(), "Luck incremented by " + floatText(increment_p) +
                            ", now luck = " + floatText(luck));
    SaveValues();
}

std::string PlayerManager::serializedPlayerStats() {
    // Positional, so the order must match the members of SavedPlayerStats.
    savedPlayer = {playerName, PV, Mana, strength, precision, level, xp, xpToLevelUp, luck};
    return writeRecord(savedPlayer);
}

bool PlayerManager::LoadFromSaved(const std::string& text) {
    // Read into a local first, so an unreadable record changes no field. Members missing from the
    // text take the defaults of SavedPlayerStats, not the component's current values.
    SavedPlayerStats s;
    if (!readRecord(text, defaultSerializedId(), s)) return false;
    savedPlayer = s;
    playerName = s.playerName;
    PV = s.PV;
    Mana = s.Mana;
    strength = s.strength;
    precision = s.precision;
    level = s.level;
    xp = s.xp;
    xpToLevelUp = s.xpToLevelUp;
    luck = s.luck;
    return true;
}

void PlayerManager::SaveValues() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    if (SaverManager* s = refs ? refs->saverManager.get() : nullptr)
        s->saveStringParameter(defaultSerializedId(), serializedPlayerStats());
}

void PlayerManager::LoadPlayerStatus() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    SaverManager* s = refs ? refs->saverManager.get() : nullptr;
    if (!s) return;
    std::string text = s->getStringParameter(defaultSerializedId());
    // An empty text keeps the current fields and avoids the warning that parsing it would log.
    if (!text.empty()) LoadFromSaved(text);
}

void PlayerManager::describe(eng::TypeInfo<PlayerManager>& t) {
    t.field("playerName", &PlayerManager::playerName)
        .field("PV", &PlayerManager::PV)
        .field("maxPV", &PlayerManager::maxPV)
        .field("Mana", &PlayerManager::Mana)
        .field("maxMana", &PlayerManager::maxMana)
        .field("strength", &PlayerManager::strength)
        .field("precision", &PlayerManager::precision)
        .field("level", &PlayerManager::level)
        .field("levelMax", &PlayerManager::levelMax)
        .field("xp", &PlayerManager::xp)
        .field("xpToLevelUp", &PlayerManager::xpToLevelUp)
        .field("luck", &PlayerManager::luck)
        .method("gainXP", &PlayerManager::gainXP)
        .method("levelUp", &PlayerManager::levelUp)
        .method("IncrementLuck", &PlayerManager::IncrementLuck)
        .priority(-400);
}

}  // namespace fm
