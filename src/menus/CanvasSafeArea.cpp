/*
 * Fits a panel's anchors to the screen's safe area and refits them when that area changes. Each
 * World has one Shared record, made on first use, that listens to the Screen and remembers the
 * last orientation, resolution and safe area. Components list themselves there in awake() and
 * leave in onDestroy(). A resize enters through screenResized(), which calls the registered
 * listeners and then, if the safe area moved, ApplySafeArea() on the listed components.
 */
#include "menus/CanvasSafeArea.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/rect_transform.h"

#include <algorithm>
#include <memory>

namespace fm {

namespace {
/// Stands in for the window in a World that has none (a bare test world): never changes.
const eng::Screen& defaultScreen() {
    // Static, so the references handed out by screenOf() and screen() stay valid.
    static const eng::Screen kDefault;
    return kDefault;
}

const eng::Screen& screenOf(const eng::World& world) {
    const eng::Screen* screen = world.subsystem<eng::Screen>();
    return screen ? *screen : defaultScreen();
}

eng::Vec2 resolutionOf(const eng::Screen& s) {
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}
}  // namespace

CanvasSafeArea::Shared& CanvasSafeArea::Shared::of(eng::World& world) {
    if (auto* s = world.subsystem<Shared>()) return *s;
    auto owned = std::make_unique<Shared>();
    // Taken before the move: ownership passes to the World, but the record's address stays the
    // same.
    Shared& s = *owned;
    world.addSubsystem(std::move(owned));
    if (eng::Screen* screen = world.subsystem<eng::Screen>()) s.watch(*screen);
    return s;
}

CanvasSafeArea::Shared::~Shared() {
    // Subsystems go last added first, so the Screen added before this record is still there.
    if (screen_) screen_->removeListener(screenListener_);
}

void CanvasSafeArea::Shared::watch(eng::Screen& screen) {
    screen_ = &screen;
    // The callback captures this, so the handle is kept for the destructor to remove it.
    screenListener_ = screen.addListener([this](int, int) { screenResized(); });
}

const eng::Screen& CanvasSafeArea::Shared::screen() const {
    return screen_ ? *screen_ : defaultScreen();
}

void CanvasSafeArea::Shared::screenResized() {
    // Just one of the two branches runs, so listeners hear once per resize; a rotation updates the
    // stored resolution as well.
    if (screen_->orientation() != lastOrientation)
        OrientationChanged();
    else
        ResolutionChanged();
    if (!(screen_->safeArea() == lastSafeArea)) SafeAreaChanged();
}

int CanvasSafeArea::Shared::addListener(Listener listener) {
    OnResolutionOrOrientationChanged.emplace_back(nextHandle_, std::move(listener));
    // Handles only count up, so a removed one is not given to a later listener.
    return nextHandle_++;
}

void CanvasSafeArea::Shared::removeListener(int handle) {
    std::erase_if(OnResolutionOrOrientationChanged,
                  [handle](const auto& l) { return l.first == handle; });
}

void CanvasSafeArea::Shared::raise() {
    // Walks the live vector, so a listener must not add or remove listeners while it is being
    // called.
    for (auto& [handle, fn] : OnResolutionOrOrientationChanged)
        fn();
}

void CanvasSafeArea::Shared::OrientationChanged() {
    const eng::Screen& s = screen();
    lastOrientation = s.orientation();
    lastResolution = resolutionOf(s);
    raise();
}

void CanvasSafeArea::Shared::ResolutionChanged() {
    const eng::Screen& s = screen();
    lastResolution = resolutionOf(s);
    raise();
}

void CanvasSafeArea::Shared::SafeAreaChanged() {
    const eng::Screen& s = screen();
    lastSafeArea = s.safeArea();
    for (const eng::Ref<CanvasSafeArea>& helper : helpers)
        if (CanvasSafeArea* h = helper.get()) h->ApplySafeArea();
}

void CanvasSafeArea::awake() {
    Shared& shared = Shared::of(world());
    const bool listed = std::any_of(shared.helpers.begin(), shared.helpers.end(),
                                    [this](const auto& h) { return h.get() == this; });
    // Listed once even if awake() runs again, which would otherwise apply the area twice per
    // change.
    if (!listed) shared.helpers.emplace_back(this);
    canvas.reset(getComponent<eng::Canvas>());
    rectTransform.reset(getComponent<eng::RectTransform>());
    if (!safeAreaTransform)
        safeAreaTransform.reset(getComponentInChildren<eng::RectTransform>(true));
    // The first component to wake records the screen's state, giving the first resize something
    // real to compare with.
    if (!shared.screenChangeVarsInitialized) {
        const eng::Screen& s = screenOf(world());
        shared.lastOrientation = s.orientation();
        shared.lastResolution = resolutionOf(s);
        shared.lastSafeArea = s.safeArea();
        shared.screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void CanvasSafeArea::onDestroy() {
    // Looks the record up without Shared::of(), which would create a new one during teardown.
    if (auto* shared = world().subsystem<Shared>())
        std::erase_if(shared->helpers, [this](const auto& h) { return h.get() == this; });
}

void CanvasSafeArea::ApplySafeArea() {
    eng::RectTransform* panel = safeAreaTransform.get();
    if (!panel) return;
    const eng::Screen& s = screenOf(world());
    const eng::ScreenRect area = s.safeArea();
    // The canvas covers the window: its pixel rectangle is the screen's.
    const eng::Vec2 pixels = resolutionOf(s);
    // Anchors are fractions of the screen: on 1000 x 2000 pixels, an area at (0, 100) sized 1000 x
    // 1800 gives (0, 0.05) to (1, 0.95).
    panel->anchorMin = {area.x / pixels.x, area.y / pixels.y};
    panel->anchorMax = {(area.x + area.width) / pixels.x, (area.y + area.height) / pixels.y};
}

void CanvasSafeArea::describe(eng::TypeInfo<CanvasSafeArea>& t) {
    t.field("safeAreaTransform", &CanvasSafeArea::safeAreaTransform)
        .field("canvas", &CanvasSafeArea::canvas)
        .field("rectTransform", &CanvasSafeArea::rectTransform)
        .method("ApplySafeArea", &CanvasSafeArea::ApplySafeArea);
}

}  // namespace fm
