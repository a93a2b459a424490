#include "engine/app/application.h"

#include "base/log.h"
#include "engine/app/window.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"
#include "engine/startup/scene_watch.h"
#include "engine/uikit/ui_dump.h"
#include "engine/uikit/ui_system.h"
#include "platform/watch/file_watcher.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace eng {

namespace fs = std::filesystem;

namespace {
// Set by SIGINT/SIGTERM so that a run ends through the normal shutdown path.
volatile std::sig_atomic_t g_stopSignal = 0;
void onStopSignal(int) {
    g_stopSignal = 1;
}

/// "shot.png@30" -> ("shot.png", 30); no "@N" suffix -> frame 0 ("the last frame").
std::pair<fs::path, std::int64_t> splitFrameOption(const std::string& option) {
    auto at = option.rfind('@');
    if (at == std::string::npos || at + 1 == option.size()) return {option, 0};
    std::int64_t frame = 0;
    for (char c : option.substr(at + 1)) {
        if (c < '0' || c > '9') return {option, 0};
        frame = frame * 10 + (c - '0');
    }
    return {option.substr(0, at), frame};
}

void dumpUi(World& world, const fs::path& file, std::int64_t frame) {
    UiSystem* ui = world.subsystem<UiSystem>();
    if (!ui) {
        log::warn("--ui-dump: this run has no interface to dump");
        return;
    }
    std::string error;
    if (writeUiDump(*ui, frame, file, error))
        log::info("interface of frame {} written to {}", frame, file.string());
    else
        log::error("--ui-dump: {}", error);
}

}  // namespace

std::unique_ptr<SceneWatch> Application::openSceneWatch(World& world) const {
    fm::platform::WatchConfig config;
    config.folders = SceneWatch::folders(world.dataDir());
    std::string problem;
    auto watcher = fm::platform::openFileWatcher(config, problem);
    if (!problem.empty()) log::warn("--watch: {}", problem);
    log::info("watching {} for saved scenes and templates", world.dataDir().string());
    return std::make_unique<SceneWatch>(
        world, std::move(watcher), [this](DataCheck& check) { setup_.setUpCheck(check); },
        setup_.levelReload());
}

Application::Application(AppOptions options, const TypeRegistry& types, const RunSetup& setup)
    : options_(std::move(options)), types_(types), setup_(setup) {}

Application::~Application() = default;

int Application::run() {
    if (!options_.logFile.empty()) log::addFileSink(options_.logFile);
    if (options_.checkData) return runCheckData();
    return runGame();
}

int Application::runCheckData() {
    fs::path dataDir = resolveDataDir(options_);
    DataCheck check(dataDir, types_);
    setup_.setUpCheck(check);
    std::vector<std::string> problems = check.run();
    for (const std::string& p : problems)
        std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("data check: %s is fine\n", dataDir.string().c_str());
        return 0;
    }
    std::printf("data check: %zu problem%s in %s\n", problems.size(),
                problems.size() == 1 ? "" : "s", dataDir.string().c_str());
    return 1;
}

Window* Application::openWindow(World& world) {
    std::string error;
    Window::Config config;
    config.width = options_.width;
    config.height = options_.height;
    std::unique_ptr<Window> window = Window::open(config, error);
    if (!window) {
        log::error("no window ({}); running without one, as --headless would", error);
        return nullptr;
    }
    Window* w = window.get();
    world.addSubsystem(std::move(window));
    return w;
}

bool Application::shouldStop(const World& world, std::int64_t frames, double elapsed) const {
    if (g_stopSignal || world.quitRequested()) return true;
    if (options_.frames && frames >= *options_.frames) return true;
    if (options_.seconds && elapsed + 1e-9 >= *options_.seconds) return true;
    return false;
}

int Application::runGame() {
    fs::path dataDir = resolveDataDir(options_);
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        log::error("the data folder {} does not exist (use --data-dir)", dataDir.string());
        return 2;
    }
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    World world({dataDir, options_.seed, &types_});
    Window* window = options_.headless ? nullptr : openWindow(world);
    setup_.setUp(world, options_);
    // Without a window the screen keeps the size it is given: --size, else 1280 x 720.
    if (Screen* screen = world.subsystem<Screen>(); screen && !window)
        screen->resize(options_.width, options_.height);
    auto [shotFile, shotFrame] = splitFrameOption(options_.screenshot);
    if (!options_.screenshot.empty() && shotFrame == 0 && options_.frames)
        shotFrame = *options_.frames;
    Renderer* renderer = world.subsystem<Renderer>();
    if (renderer && shotFrame > 0) renderer->requestScreenshot(shotFile, shotFrame);
    auto [dumpFile, dumpFrame] = splitFrameOption(options_.uiDump);
    if (!options_.uiDump.empty() && dumpFrame == 0 && options_.frames) dumpFrame = *options_.frames;
    // Runs without a window are reproducible: additive loads advance by a count of root objects
    // per frame, not by the wall clock.
    constexpr int kHeadlessLoadRootsPerFrame = 8;
    if (!window) world.scenes().setLoadRootBudget(kHeadlessLoadRootsPerFrame);
    world.scenes().loadBuildList(dataDir / "build.json");
    if (!options_.scene.empty())
        world.scenes().loadScene(options_.scene);
    else if (!world.scenes().buildList().empty())
        world.scenes().loadScene(0);
    else
        log::warn("the build list is empty; nothing to load");

    // Headless runs (and runs whose window could not open) use a fixed delta so that they are
    // reproducible; windowed runs follow the wall clock, clamped so that a stall does not turn
    // into a burst of fixed steps. While minimised no frame runs: the game clock stands still.
    // The first frame is drawn at once, as if one frame's time had passed: nothing came before
    // it to pace against.
    std::unique_ptr<SceneWatch> watch = options_.watch ? openSceneWatch(world) : nullptr;
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrameTime = std::chrono::microseconds(16667);
    auto last = Clock::now() - kFrameTime;
    std::int64_t frames = 0;
    double elapsed = 0;
    while (!shouldStop(world, frames, elapsed)) {
        float dt = options_.dt;
        if (window) {
            window->pumpEvents(world);
            if (window->minimized()) {
                window->waitForEvent(100);
                last = Clock::now();
                continue;
            }
            auto frameEnd = last + kFrameTime;
            if (!window->vsync() && Clock::now() < frameEnd)
                std::this_thread::sleep_until(frameEnd);
            auto now = Clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
        } else if (watch) {
            // A watched run without a window keeps to the wall clock (its game time still
            // steps by the fixed delta), so that there is time to edit while it runs.
            auto frameEnd = last + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<float>(dt));
            if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
            last = Clock::now();
        }
        if (watch) watch->poll(Clock::now());
        world.step(dt);
        ++frames;
        elapsed += dt;
        if (dumpFrame > 0 && frames == dumpFrame) dumpUi(world, dumpFile, frames);
    }
    // "--ui-dump FILE" without a frame: the interface the run ended with.
    if (!options_.uiDump.empty() && dumpFrame == 0) dumpUi(world, dumpFile, frames);
    if (dumpFrame > frames)
        log::warn("--ui-dump: the run ended at frame {}, before frame {}; nothing written", frames,
                  dumpFrame);
    // "--screenshot FILE" without a frame: the state the run ended in.
    if (renderer && !options_.screenshot.empty() && shotFrame == 0)
        renderer->renderScreenshot(shotFile);
    // GL objects must go while the window's context exists. shutdown frees subsystems last
    // added first, so the window (added first) outlives the renderer; the device is released
    // before that anyway, so that nothing shutdown tears down reaches GL.
    if (renderer) renderer->releaseDevice();
    world.shutdown();
    log::info("stopped after {} frames ({:.2f} s of game time)", frames, elapsed);
    return 0;
}

}  // namespace eng
