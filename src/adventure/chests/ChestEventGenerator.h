// ChestEventGenerator: when a level begins, may place a treasure chest at one of its spots.
//
// A level gets a chest spot from one object: an instance of the template "ChestSpot" (a
// generator whose only spot is itself, started when its scene starts). For one roll among
// several spots, give one generator every spot in `positionSpawns` instead.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

#include <string>
#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// The chance of a chest is the player's luck, raised by kRingBonus while the luck ring is
/// equipped; its colour is drawn with the weights `brownProba` and `blueProba` (gold takes
/// the rest of a hundred, so `goldProba` is only stored).
class ChestEventGenerator : public eng::Component {
public:
    /// How much the equipped luck ring adds to the chance of a chest.
    static constexpr float kRingBonus = 0.2f;
    /// The luck used when the run has no player profile (the profile's own default).
    static constexpr float kDefaultLuck = 0.1f;

    std::string eventName = "chestEvent";
    eng::TemplateRef highChest;
    int goldProba = 15;
    eng::TemplateRef normalChest;
    int blueProba = 35;
    eng::TemplateRef lowChest;
    int brownProba = 50;
    eng::AssetRef<eng::AudioClip> appearSound;
    std::vector<eng::Ref<eng::Transform>> positionSpawns;

    /// Rolls the chance, and on success places a chest of a drawn colour at a random spot.
    void SpawnChest();
    void IncrementSessionPlayed() {}

    /// The chest of a draw `a` in [0, 100): brown below `brownProba`, blue below
    /// `brownProba` + `blueProba`, gold above.
    const eng::TemplateRef& chestFor(int a) const;

    static void describe(eng::TypeInfo<ChestEventGenerator>& t);

private:
    /// The draw in [0, 1] that must fall below the luck, the ring's bonus taken off.
    float chanceDraw();
    float playerLuck();
    void place(const eng::GameObject& chest, eng::Transform& spot);
};

}  // namespace fm
