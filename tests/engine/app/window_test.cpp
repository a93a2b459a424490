// The window's own events: focus, minimise, close and size, on the offscreen video driver.
#include "engine/app/window.h"

#include "engine/render/screen.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
// Mesa's GL drivers leak a little at exit from modules SDL has already unloaded, so the leak
// report cannot name them; the window code itself holds nothing past its destructor.
extern "C" const char* __lsan_default_options() {
    // The leak checker looks this function up by its C name and reads options from the string it
    // returns. It is built only with the address sanitizer on and turns off the leak report, not
    // the other memory checks.
    return "detect_leaks=0";
}
#endif

namespace eng {
namespace {

/// Records the pause calls a component hears.
class PauseRecorder : public Component {
public:
    // Both the order and the number of calls count: a repeated pause would show as an extra entry.
    std::vector<bool> calls;
    void onApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Members are destroyed in reverse order, so the window goes first, while the screen attached to
// it and the world still exist.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the window opens, since SDL picks its video driver when video
        // starts. The final 1 overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ = Window::open({"test", 320, 200}, error);
        // On failure this leaves SetUp at once, before the null window is used, and the test body
        // does not run.
        ASSERT_TRUE(window_) << "no offscreen GL window (mesa EGL missing?): " << error;
        window_->attachScreen(&screen_);
    }
    void push(Uint8 windowEvent) {
        // Zeroed first, so the fields not set here hold no stray values.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        // This only queues the event; the window reacts when pumpEvents is called.
        SDL_PushEvent(&e);
    }
    test::TestWorld tw;
    Screen screen_;
    std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, FocusChangesAreBroadcastAsApplicationPause) {
    tw.loadScene("S", R"({"objects": [{"name": "A"}]})");
    tw.step();
    auto& recorder = tw.find("A")->addComponent<PauseRecorder>();
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Both events are handled in one pump and must arrive as two calls in order, not merged into
    // the final state.
    window_->pumpEvents(tw.world());
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, MinimisingStopsFramesUntilRestoredAndClosingQuits) {
    push(SDL_WINDOWEVENT_MINIMIZED);
    window_->pumpEvents(tw.world());
    EXPECT_TRUE(window_->minimized());
    push(SDL_WINDOWEVENT_RESTORED);
    window_->pumpEvents(tw.world());
    EXPECT_FALSE(window_->minimized());
    // Checked before the close event, so the quit seen below can come only from closing.
    EXPECT_FALSE(tw.world().quitRequested());
    push(SDL_WINDOWEVENT_CLOSE);
    window_->pumpEvents(tw.world());
    EXPECT_TRUE(tw.world().quitRequested());
}

TEST_F(WindowTest, TheScreenFollowsTheDrawableSize) {
    // No events have been pumped yet: attaching the screen has already given it the window's size.
    EXPECT_EQ(screen_.width(), 320);
    EXPECT_EQ(screen_.height(), 200);
    int resizes = 0;
    // Added after the first size was set, so the count covers the change to 200 by 400 alone.
    screen_.addListener([&](int, int) { ++resizes; });
    window_->setSize(200, 400);
    window_->pumpEvents(tw.world());
    EXPECT_EQ(screen_.width(), 200);
    EXPECT_EQ(screen_.height(), 400);
    EXPECT_EQ(screen_.orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(resizes, 1) << "one change, however many events report it";
}

TEST_F(WindowTest, F11TogglesFullscreenAndStillReachesInput) {
    int f11 = 0;
    window_->setInputHandler([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ++f11;
        return true;
    });
    // Pumps after each press, so the toggle has taken effect before the next check.
    auto pressF11 = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
        window_->pumpEvents(tw.world());
    };
    EXPECT_FALSE(window_->fullscreen());
    pressF11();
    EXPECT_TRUE(window_->fullscreen());
    pressF11();
    EXPECT_FALSE(window_->fullscreen());
    // The handler saw both presses although the window also acted on them.
    EXPECT_EQ(f11, 2);
}

TEST_F(WindowTest, KeysOtherThanWindowEventsGoToTheInputHandler) {
    std::vector<SDL_Keycode> seen;
    window_->setInputHandler([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) seen.push_back(e.key.keysym.sym);
        return true;
    });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->pumpEvents(tw.world());
    // Just the one key: the focus event queued after it adds nothing to the list.
    EXPECT_EQ(seen, (std::vector<SDL_Keycode>{SDLK_ESCAPE}));
}

}  // namespace
}  // namespace eng
