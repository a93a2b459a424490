/*
 * Builds the screen, render device, asset and input parts of a run and hands the parts it creates
 * to the World. addPresentation looks for a Window first: if there is one, its drawable size
 * drives the Screen, its swap is given to the GL device and its events reach Input through
 * SdlInput. Without one the Screen is resized directly and a NullDevice stands in. The data check
 * reuses the same asset registration and input map loader.
 */
#include "engine/app/presentation.h"

#include "base/log.h"
#include "engine/app/window.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/material_file.h"
#include "engine/render/null_device.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/startup/data_check.h"
#include "engine/startup/options.h"
#include "engine/uikit/ui_script_click.h"

namespace eng {

namespace {
// Falls back to a NullDevice when GL cannot start, so the run goes on with a window but no
// picture. The swap callback keeps a bare pointer, so the window has to outlive the device.
std::unique_ptr<RenderDevice> makeDevice(Window* window) {
    if (!window) return std::make_unique<NullDevice>();
    std::string error;
    auto gl = gl::GlDevice::create([window] { window->swap(); }, error);
    if (gl) return gl;
    log::error("renderer: {}; nothing will be drawn", error);
    return std::make_unique<NullDevice>();
}

void addInput(World& world, const AppOptions& options, Window* window, Screen& screen) {
    std::vector<std::string> problems;
    auto input = std::make_unique<Input>(
        InputMap::load((world.dataDir() / "input.json").string(), problems));
    for (const std::string& p : problems)
        log::warn("{}", p);
    // Taken before the move: ownership passes to the World, but the object stays at the same
    // address.
    Input& in = *input;
    world.addSubsystem(std::move(input));
    if (window) {
        // Shared because std::function needs a copyable callable; the stored handler is what keeps
        // the SdlInput alive.
        auto sdl = std::make_shared<SdlInput>(in);
        window->setInputHandler([sdl](const SDL_Event& e) { return sdl->handle(e); });
    }
    if (options.inputScript.empty()) return;
    // Without this, problems already logged for input.json would be logged again as errors of the
    // script.
    problems.clear();
    auto script = std::make_unique<InputScript>(InputScript::load(options.inputScript, problems));
    for (const std::string& p : problems)
        log::error("{}", p);
    script->setHooks({[&world] { world.quit(); },
                      [window, &screen](int w, int h) {
                          // Window::setSize also brings the attached Screen up to date, so only a
                          // run without a window resizes it here.
                          if (window)
                              window->setSize(w, h);
                          else
                              screen.resize(w, h);
                      },
                      // The UI kit is set up after this; its clicker is found when a click is due.
                      [&world](const std::string& target) {
                          if (auto* clicks = world.subsystem<ScriptedClicks>())
                              clicks->click(target);
                          else
                              log::warn("input script: click \"{}\": no interface to click in",
                                        target);
                      }});
    log::info("input script {}: {} events", options.inputScript, script->size());
    in.addSource(std::move(script));
}
}  // namespace

// A Window must already be among the subsystems when this runs; one added later would be missed
// and the run set up on a NullDevice.
void addPresentation(World& world, const AppOptions& options) {
    Window* window = world.subsystem<Window>();
    auto screen = std::make_unique<Screen>();
    Screen& s = *screen;
    world.addSubsystem(std::move(screen));
    if (window) window->attachScreen(&s);
    registerRenderAssets(world);
    addInput(world, options, window, s);
    world.addSubsystem(std::make_unique<Renderer>(world, makeDevice(window), s));
}

void addPresentationChecks(DataCheck& check) {
    check.addWorldSetup([](World& scratch) { registerRenderAssets(scratch); });
    check.addValidator("materials/", [](World&, const std::filesystem::path& file,
                                        std::vector<std::string>& problems) {
        // Only the collected errors matter here; the loaded material itself is dropped.
        ReadContext ctx(file.string());
        loadMaterialFile(file, file.stem().string(), ctx);
        problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
    });
    check.addValidator("input.json", [](World&, const std::filesystem::path& file,
                                        std::vector<std::string>& problems) {
        InputMap::load(file.string(), problems);
    });
}

}  // namespace eng
