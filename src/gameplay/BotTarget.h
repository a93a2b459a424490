// BotTarget: marks a scene object the autoplay bot shoots before the level's targets (an enemy,
// a lever on the way on) while it is enabled and active; the bot takes the highest priority in
// range, the nearest among equals.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class BotTarget : public eng::Component {
public:
    /// Higher is shot first; the level's targets come after every mark.
    int priority = 1;
    /// Metres from the player within which the mark counts; 0 for any distance.
    float range = 0;
    /// The aimed point, in the object's own axes from its origin.
    eng::Vec3 aimOffset{0, 0, 0};

    /// The point the bot aims at, in world space.
    eng::Vec3 aimPoint() const;
    /// Whether the mark counts for a player standing at `from`.
    bool counts(eng::Vec3 from) const;

    void onEnable() override;
    void onDisable() override;
    static void describe(eng::TypeInfo<BotTarget>& t);
};

}  // namespace fm
