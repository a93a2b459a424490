// IGameReset: a manager whose records the game reset brings back to their starting state.
#pragma once

namespace fm {

/// Implemented by managers on the managers object that live outside core (inventory,
/// achievements, collectables). ResetGameValues calls them after the store is cleared and the
/// levels are reset, in the order they sit on the managers object.
class IGameReset {
public:
    virtual ~IGameReset() = default;
    virtual void onGameReset() = 0;
};

}  // namespace fm
