/*
 * Sets up a world with economy, interface and menu types, a screen, input, the interface system
 * and audio, for tests that need a chosen store. The constructor registers the types first and
 * then adds the subsystems, all owned by the world. Tests then load a scene, advance it with run()
 * and reach objects by path. The scene text for the two message boxes is supplied here as well.
 */
#include "settings_world.h"

#include "economy_world.h"
#include "engine/audio/audio_setup.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/ui_system.h"
#include "engine/uikit/uikit_types.h"
#include "menus/MenusTypes.h"
#include "platform/prefs/memory_prefs.h"
#include "ui/UiTypes.h"
#include "ui_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {

namespace {
void registerSettingsTestTypes(eng::TypeRegistry& t) {
    registerEconomyTestTypes(t);
    t.add<eng::RectTransform>("RectTransform");
    t.add<eng::Canvas>("Canvas");
    t.add<eng::EventSystem>("EventSystem");
    t.add<eng::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    t.add<eng::ContentSizeFitter>("ContentSizeFitter");
    t.add<eng::LayoutElement>("LayoutElement");
    registerUiTypes(t);
    registerMenusTypes(t);
}
}  // namespace

// Without a store the preferences are kept in memory, so each world starts empty; a test about
// restarts passes its own.
SettingsWorld::SettingsWorld(std::unique_ptr<platform::Prefs> store, int width, int height)
    : cw(platform::SystemLanguage::English, registerSettingsTestTypes,
         store ? std::move(store) : std::make_unique<platform::MemoryPrefs>()) {
    auto ownedScreen = std::make_unique<eng::Screen>(width, height);
    // The plain pointer is taken before ownership moves to the world, and stays valid as long as
    // the world keeps the screen.
    screen = ownedScreen.get();
    world().addSubsystem(std::move(ownedScreen));
    world().addSubsystem(std::make_unique<eng::Input>());
    auto ui = std::make_unique<eng::UiSystem>(world());
    const eng::Screen* s = screen;
    // Sets the size at once; the source below reads it from the screen again, so later changes are
    // followed.
    ui->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui->setScreenSizeSource(
        [s] { return eng::Vec2(static_cast<float>(s->width()), static_cast<float>(s->height())); });
    world().addSubsystem(std::move(ui));
    eng::registerSpriteLoader(world());
    audio = &eng::setupAudio(world(), true);
}

void SettingsWorld::run(float seconds) {
    // Steps are 0.02 seconds long, so 0.6 seconds makes 30. Rounding keeps an inexact quotient
    // such as 29.99 from losing a step.
    cw.tw.step(static_cast<int>(std::lround(seconds / 0.02f)));
}

eng::GameObject& SettingsWorld::object(const std::string& path) {
    eng::GameObject* go = world().find(path);
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
}

// Each box finds its text on its own Panel child. The result is one root object without a list
// around it, so a caller can append it to others after a comma.
std::string messageBoxes() {
    return R"({"name": "Boxes", "components": {"RectTransform": {}, "Canvas": {},
        "DialogBoxManager": {"yesNoDialogBox": "@/Boxes/YesNo:InfoDisplayController",
                             "okDialogBox": "@/Boxes/Ok:InfoDisplayController"}},
        "children": [)" +
           panelObject("YesNo", "InfoDisplayController", R"("text": "./Panel:Text")") + ", " +
           panelObject("Ok", "InfoDisplayController", R"("text": "./Panel:Text")") + "]}";
}

}  // namespace fm::test
