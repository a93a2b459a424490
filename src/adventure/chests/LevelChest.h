// LevelChest: the in-level half of a treasure chest: an arrow opens the ChestManager beside it,
// its prize goes to the level session's coins and the arrow is given back.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ChestManager;

/// The chest pays once; every arrow hit, also on an open chest, invokes `_onHit`.
class LevelChest : public eng::Component {
public:
    /// The chest that opens; the one on this object when unset.
    eng::Ref<ChestManager> chest;
    eng::SceneEvent _onHit;

    void start() override;
    /// An arrow ("Arrow" or "ArrowFire") opens the chest, then `_onHit` is invoked.
    void onCollisionEnter(const eng::Collision& collision) override;

    /// Swings the lid open without paying at once: the prize joins the session's coins (paid
    /// at its end) and the player's current weapon gets its shot back. Nothing once opened.
    void OpenChest();

    static void describe(eng::TypeInfo<LevelChest>& t);

private:
    void giveShotBack();
};

}  // namespace fm
