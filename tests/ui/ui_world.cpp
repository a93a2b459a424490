/*
 * Builds the world that the interface tests run in and drives it frame by frame. The constructor
 * registers the component types and then adds input and the UI system to the world, so both are in
 * place before a test loads a scene. Key helpers queue an event and step a frame for it to be
 * handled, and run turns seconds into frames. Lookups throw when an object is missing, and
 * panelObject writes the scene text for a box or menu with a hidden panel.
 */
#include "ui_world.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/image.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/scroll_rect.h"
#include "engine/uikit/ui_system.h"
#include "ui/UiTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace fm::test {

namespace {
// The strings are the names scene text uses for components, so a type missing here cannot be named
// in a test scene. The game's own interface types come from registerUiTypes.
void registerUiTestTypes(eng::TypeRegistry& t) {
    t.add<eng::RectTransform>("RectTransform");
    t.add<eng::Canvas>("Canvas");
    t.add<eng::Image>("Image");
    t.add<eng::Button>("Button");
    t.add<eng::ScrollRect>("ScrollRect");
    t.add<eng::VerticalLayoutGroup>("VerticalLayoutGroup");
    t.add<eng::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    t.add<eng::LayoutElement>("LayoutElement");
    t.add<eng::ContentSizeFitter>("ContentSizeFitter");
    t.add<eng::EventSystem>("EventSystem");
    t.add<eng::MoveAnimator>("MoveAnimator");
    registerUiTypes(t);
    t.add<RecordingAnswer>("RecordingAnswer");
    t.add<RecordingMenuHook>("RecordingMenuHook");
    t.add<RecordingArea>("RecordingArea");
}

}  // namespace

void RecordingArea::DisplayNotification(const std::string& text) {
    // Text and time are pushed together in both methods, so times[i] belongs to log[i].
    log.push_back("show:" + text);
    times.push_back(eng::Time::time());
}
void RecordingArea::CloseNotification() {
    log.push_back("close");
    times.push_back(eng::Time::time());
}

UiWorld::UiWorld(const std::function<void(eng::TypeRegistry&)>& extraTypes)
    : cw(platform::SystemLanguage::English, [&](eng::TypeRegistry& t) {
          registerUiTestTypes(t);
          // The default argument is an empty function, and calling that would throw
          // std::bad_function_call.
          if (extraTypes) extraTypes(t);
      }) {
    std::vector<std::string> problems;
    auto map = eng::InputMap::load((world().dataDir() / "input.json").string(), problems);
    EXPECT_TRUE(problems.empty());
    auto owned = std::make_unique<eng::Input>(std::move(map));
    // The raw pointer is taken before the move, because owned is null afterwards. The world owns
    // the input from then on, so this pointer must not outlive it.
    input = owned.get();
    world().addSubsystem(std::move(owned));
    auto ui = std::make_unique<eng::UiSystem>(world());
    ui->setScreenSize({800, 600});
    world().addSubsystem(std::move(ui));
}

void UiWorld::run(float seconds) {
    // Rounds to the nearest frame, since a float division can land just below a whole number and
    // truncation would then lose a frame. run(4.9f) gives 245 frames, and anything under 0.01 s
    // gives none.
    step(static_cast<int>(std::lround(seconds / 0.02f)));
}

eng::GameObject& UiWorld::object(const std::string& path) {
    eng::GameObject* go = world().find(path);
    // Throwing makes GoogleTest report a failed test with the path in it, where a null reference
    // would crash the whole run.
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
}

void UiWorld::keyDown(eng::Key key) {
    // The event only waits in the queue until the next frame, so the step is part of the key
    // press.
    input->queue({eng::InputEvent::Type::KeyDown, static_cast<int>(key)});
    step();
}

void UiWorld::keyUp(eng::Key key) {
    input->queue({eng::InputEvent::Type::KeyUp, static_cast<int>(key)});
    step();
}

void UiWorld::pressBack() {
    keyDown(eng::Key::Escape);
    // Without the release the key would stay down for the rest of the test.
    keyUp(eng::Key::Escape);
}

std::string panelObject(const std::string& name, const std::string& type,
                        const std::string& fields) {
    // The comma is written only when there are extra fields, as a trailing one would be invalid
    // JSON. The panel starts inactive, so a box built from this text is hidden until something
    // opens it.
    return R"({"name": ")" + name + R"(", "components": {"RectTransform": {}, ")" + type +
           R"(": {"panel": "./Panel")" + (fields.empty() ? "" : ", " + fields) +
           R"(}}, "children": [{"name": "Panel", "active": false, "components": {"RectTransform": {}, "MoveAnimator": {"startHidden": true}, "Text": {}}}]})";
}

}  // namespace fm::test
