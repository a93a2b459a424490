/*
 * Registers an enabled mark with the autoplay bot and answers its two questions: where to aim and
 * whether the mark counts from a given spot.
 */
#include "gameplay/BotTarget.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/AutoplayBot.h"

namespace fm {

eng::Vec3 BotTarget::aimPoint() const {
    return transform().transformPoint(aimOffset);
}

bool BotTarget::counts(eng::Vec3 from) const {
    if (!enabled() || !gameObject().activeInHierarchy() || gameObject().isMarkedForDestroy())
        return false;
    if (range <= 0) return true;
    eng::Vec3 d = aimPoint() - from;
    // Compares squared lengths, so no square root is needed: with range 10, a point 6 across and 8
    // up gives 36 + 64 = 100 and still counts.
    return glm::dot(d, d) <= range * range;
}

// Marks are known to the bot only while one plays, so a run without --autoplay pays nothing.
void BotTarget::onEnable() {
    if (auto* bot = world().subsystem<AutoplayBot>()) bot->addMark(*this);
}

void BotTarget::onDisable() {
    if (auto* bot = world().subsystem<AutoplayBot>()) bot->removeMark(*this);
}

void BotTarget::describe(eng::TypeInfo<BotTarget>& t) {
    t.field("priority", &BotTarget::priority)
        .field("range", &BotTarget::range)
        .field("aimOffset", &BotTarget::aimOffset);
}

}  // namespace fm
