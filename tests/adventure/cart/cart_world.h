// CartWorld: a test world with physics, audio and the cart types, and scene text for a cart
// and the rail pieces it meets.
#pragma once

#include "adventure/cart/MineCartManager.h"
#include "test_world.h"

#include <string>

namespace fm::test {

/// A rail piece: a root at `position` turned by `yaw` with one trigger volume `volume` at its
/// origin, wide enough for a cart drifting in a turn.
struct Piece {
    std::string volume;
    eng::Vec3 position{0, 0, 0};
    float yaw = 0;
};

class CartWorld {
public:
    CartWorld();

    eng::test::TestWorld tw;
    eng::World& world() { return tw.world(); }

    /// Loads a scene of the cart "Cart" (at the origin heading +z, `speed`, running from the
    /// start, kinematic with a small box, rolling sound and a "Smoke" child), the pieces
    /// "Piece0", "Piece1" … and, when `timeScale` is positive, LevelParameters with it.
    void load(const std::vector<Piece>& pieces, float speed = 2, float timeScale = 0,
              const std::string& cartExtra = "");
    MineCartManager& cart();
    /// The collider of the volume of piece `i`, for calling the cart's trigger handler.
    eng::Collider& volume(int i);
    /// The cart's world heading in degrees, in [0, 360).
    float heading();
    void step(int frames = 1) { tw.step(frames); }
};

/// Scene text of the cart object alone.
std::string cartObject(float speed, const std::string& extra = "");

}  // namespace fm::test
