/*
 * Builds a headless UI world for tests and turns short calls into pointer events and recorded
 * draws. The constructor registers the component types, adds the UI system and sets up SVG sprite
 * loading; load then reads a scene and runs one frame. Each pointer helper makes one event, and
 * send queues it before stepping, so its effects can be checked on return. Drawing fills a new
 * sink and does not step the world.
 */
#include "ui_fixture.h"

#include "engine/scene/assets.h"
#include "engine/uikit/sprite_loader.h"
#include "engine/uikit/uikit_types.h"

#include <memory>
#include <stdexcept>

namespace eng::test {

UiWorld::UiWorld(const std::function<void(TypeRegistry&)>& extraTypes)
    : tw([&](TypeRegistry& types) {
          registerUikitTypes(types);
          if (extraTypes) extraTypes(types);
      }) {
    auto ui = std::make_unique<UiSystem>(tw.world());
    // The plain pointer is taken before ownership moves to the world, and is valid only as long as
    // the world keeps the subsystem.
    ui_ = ui.get();
    ui_->setScreenSize({800, 600});
    ui_->setPointerSource(&pointers);
    tw.world().addSubsystem(std::move(ui));
    const std::filesystem::path dir = std::filesystem::path(FM_TEST_FIXTURES_DIR) / "uikit";
    tw.world().assets().registerKind(
        Sprite::kAssetKind, [dir](const std::string& name, std::string& error) {
            return std::static_pointer_cast<void>(loadSvgSprite(dir, name, 1.0f, error));
        });
}

void UiWorld::load(const std::string& json) {
    tw.loadScene("Ui", json);
    tw.step();
}

GameObject& UiWorld::object(const std::string& path) {
    GameObject* go = tw.find(path);
    // Throws with the path, so a mistyped name fails the test there and not later on a null
    // pointer.
    if (!go) throw std::runtime_error("no object " + path);
    return *go;
}

RectTransform& UiWorld::rect(const std::string& path) {
    return get<RectTransform>(path);
}

RecordingSink UiWorld::draw() {
    RecordingSink sink;
    ui_->drawScreen(sink, 800, 600);
    return sink;
}

void UiWorld::send(const PointerInput& in) {
    pointers.push(in);
    step();
}

void UiWorld::down(Vec2 p, int id, bool touch) {
    send({PointerInput::Kind::Down, id, p, PointerButton::Left, {0, 0}, touch});
}
void UiWorld::moveTo(Vec2 p, int id, bool touch) {
    send({PointerInput::Kind::Move, id, p, PointerButton::Left, {0, 0}, touch});
}
void UiWorld::up(Vec2 p, int id, bool touch) {
    send({PointerInput::Kind::Up, id, p, PointerButton::Left, {0, 0}, touch});
}
void UiWorld::wheel(Vec2 p, Vec2 delta) {
    send({PointerInput::Kind::Wheel, -1, p, PointerButton::Left, delta, false});
}

}  // namespace eng::test
