// SDL events become Input events: key codes, the back key, pointers from the bottom-left, pads.
#include "engine/input/sdl/sdl_input.h"

#include "engine/app/window.h"
#include "engine/input/input.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
// Mesa's GL drivers leak a little at exit from modules SDL has already unloaded.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace eng {
namespace {

// Runs an event along the real path: SDL's queue, Window::pumpEvents, the handler set in SetUp,
// SdlInput::handle, and then the Input subsystem, which the tests read after the world has
// stepped.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver when video starts, so this must come before Window::open. The final
        // 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ = Window::open({"input test", 320, 200}, error);
        ASSERT_TRUE(window_) << error;
        InputMap map;
        // R2 is bound to an axis, not to a button, so the controller test can see a trigger pull
        // arrive as a named button press.
        map.addButton("R2", {ButtonSource::Kind::PadAxis, int(PadAxis::RightTrigger), 0.5f});
        auto input = std::make_unique<Input>(std::move(map));
        // Taken before the move into the world, which leaves the local pointer null. The world
        // owns the Input from then on.
        input_ = input.get();
        tw_.world().addSubsystem(std::move(input));
        sdl_ = std::make_unique<SdlInput>(*input_);
        window_->setInputHandler([this](const SDL_Event& e) { return sdl_->handle(e); });
        // Mouse and wheel events carry a window id, so the made-up ones are stamped with the id of
        // the window opened above.
        windowId_ = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    }
    /// Pushes the events, pumps them through the window and runs a frame.
    void frame(std::vector<SDL_Event> events) {
        // SDL_PushEvent copies each event into SDL's queue, so the vector need not outlive this
        // call.
        for (SDL_Event& e : events)
            SDL_PushEvent(&e);
        window_->pumpEvents(tw_.world());
        tw_.step();
    }
    SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    // A `which` of SDL_TOUCH_MOUSEID marks the mouse event SDL makes from a touch; the default 0
    // stands for an ordinary mouse.
    SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                          Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId_;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    // Members are destroyed in reverse order: sdl_ goes first and the world last, so the Input
    // that sdl_ was built on outlives it.
    test::TestWorld tw_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlInput> sdl_;
    Input* input_ = nullptr;
    Uint32 windowId_ = 0;
};

TEST_F(SdlInputTest, KeysKeepTheirCodesAndThePhoneBackKeyIsEscape) {
    frame({key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_UP), key(SDL_KEYDOWN, SDLK_AC_BACK)});
    EXPECT_TRUE(input_->keyDown(Key('a')));
    EXPECT_TRUE(input_->keyDown(Key::UpArrow));
    EXPECT_TRUE(input_->backDown());
    // No key-up for A is sent between the frames, so A stays held: keyDown turns false while key
    // stays true.
    frame({key(SDL_KEYDOWN, SDLK_a, true), key(SDL_KEYUP, SDLK_UP)});
    EXPECT_FALSE(input_->keyDown(Key('a'))) << "a held key's repeats are not presses";
    EXPECT_TRUE(input_->key(Key('a')));
    EXPECT_TRUE(input_->keyUp(Key::UpArrow));
}

TEST_F(SdlInputTest, TheMouseIsAPointerCountedFromTheBottomLeft) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
    const Pointer* mouse = input_->pointer(kMousePointer);
    ASSERT_TRUE(mouse);
    EXPECT_TRUE(mouse->pressedThisFrame);
    // SDL counts y down from the top, so in a window 200 high, 20 becomes 200 - 20 = 180. x is
    // unchanged.
    EXPECT_EQ(mouse->position, Vec2(10, 180));
    // The copy SDL makes of a touch as a mouse is left out: touches arrive as fingers.
    frame({mouseButton(SDL_MOUSEBUTTONUP, 50, 50, SDL_TOUCH_MOUSEID)});
    // Had the touch copy been handled, its button-up would have released the pointer pressed in
    // the frame before.
    EXPECT_TRUE(input_->pointer(kMousePointer)->pressed);
}

TEST_F(SdlInputTest, OtherMouseButtonsReadAsKeysAndTheWheelAsAnEvent) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT),
           mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_MIDDLE)});
    EXPECT_TRUE(input_->keyDown(Key::MouseRight));
    EXPECT_TRUE(input_->keyDown(Key::MouseMiddle));
    EXPECT_EQ(input_->pointer(kMousePointer), nullptr) << "only the left button points";
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = windowId_;
    wheel.wheel.y = 2;
    // SDL carries the wheel step both as an integer and as a float. Both are set to 2, so the
    // event reads the same from either field.
    wheel.wheel.preciseY = 2;
    // Only the right button is released, so the middle one must still read as held below.
    frame({mouseButton(SDL_MOUSEBUTTONUP, 10, 20, 0, SDL_BUTTON_RIGHT), wheel});
    EXPECT_TRUE(input_->keyUp(Key::MouseRight));
    EXPECT_TRUE(input_->key(Key::MouseMiddle));
    bool sawWheel = false;
    // The frame's events can still be listed after the step. If there were several wheel events,
    // the last would decide the result.
    for (const InputEvent& e : input_->events())
        if (e.type == InputEvent::Type::Wheel) sawWheel = e.value == 2.0f;
    EXPECT_TRUE(sawWheel);
}

TEST_F(SdlInputTest, ControllerAxesAndButtonsReachTheNamedControls) {
    SDL_Event trigger{};
    trigger.type = SDL_CONTROLLERAXISMOTION;
    // Both events name controller 3, and the pad queries below take the same number.
    trigger.caxis.which = 3;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // 32767 is the top of SDL's signed 16-bit axis range and must read as exactly 1, which is past
    // the 0.5 that R2 was set up with.
    trigger.caxis.value = 32767;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 3;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    frame({trigger, button});
    EXPECT_TRUE(input_->buttonDown("R2"));
    EXPECT_FLOAT_EQ(input_->padAxis(3, PadAxis::RightTrigger), 1);
    EXPECT_TRUE(input_->padButton(3, PadButton::DpadUp));
}

}  // namespace
}  // namespace eng
