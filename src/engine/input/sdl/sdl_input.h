// SdlInput: turns SDL keyboard, mouse, touch and game-controller events into Input events.
#pragma once

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Input;

/// Needs SDL's video and game-controller parts initialised (the window does that). Pointer
/// positions become drawable pixels from the bottom-left, so they match Screen on high-DPI.
class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Handles the event if it is input; returns whether it was.
    bool handle(const SDL_Event& event);

private:
    void addController(int deviceIndex);
    void removeController(int instanceId);

    Input& input_;
    std::map<int, _SDL_GameController*> controllers_;  // by SDL instance id
};

}  // namespace eng
