/*
 * Turns an achievement's changing state into record text and back, and exposes its fields for
 * reflection. Both directions pass through savedAchievment, which mirrors the count and the three
 * flags; the texts, limits and reward are not part of the record.
 */
#include "core/SimpleAchievment.h"

#include "core/RecordJson.h"
#include "engine/scene/reflection.h"

namespace fm {

std::string SimpleAchievment::serializedItem() {
    // Positional: the order must match the members of SavedSimpleAchievment, since swapped bools
    // would still compile.
    savedAchievment = {Increments, isVisible, isUnlock, isClaimed};
    return writeRecord(savedAchievment);
}

bool SimpleAchievment::LoadFromSaved(const std::string& text) {
    // Read into a local first, so a failed read leaves the achievement as it was.
    SavedSimpleAchievment loaded;
    if (!readRecord(text, defaultSerializedId(), loaded)) return false;
    savedAchievment = loaded;
    Increments = loaded.Increments;
    isVisible = loaded.isVisible;
    isUnlock = loaded.isUnlock;
    isClaimed = loaded.isClaimed;
    return true;
}

void SimpleAchievment::describe(eng::TypeInfo<SimpleAchievment>& t) {
    t.field("Id", &SimpleAchievment::Id)
        .field("Name", &SimpleAchievment::Name)
        .field("Description", &SimpleAchievment::Description)
        .field("Type", &SimpleAchievment::Type, {"STANDARD", "INCREMENTAL"})
        .field("Increments", &SimpleAchievment::Increments)
        .field("MaxIncrement", &SimpleAchievment::MaxIncrement)
        .field("RewardType", &SimpleAchievment::RewardType, {"POINTS", "COINS"})
        .field("rewardAmount", &SimpleAchievment::rewardAmount)
        .field("isVisible", &SimpleAchievment::isVisible)
        .field("isUnlock", &SimpleAchievment::isUnlock)
        .field("isClaimed", &SimpleAchievment::isClaimed)
        .field("nextAchievment", &SimpleAchievment::nextAchievment);
}

}  // namespace fm
