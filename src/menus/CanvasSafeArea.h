// CanvasSafeArea: fits a canvas's panel into the screen's safe area (clear of notches).
#pragma once

#include "base/maths.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"

#include <functional>
#include <utility>
#include <vector>

namespace eng {
class Canvas;
class RectTransform;
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Fitted when created. The screen's size changes (a resized window) reach the change
/// operations through the shared record, which applies a changed safe area to every live
/// instance; on a desktop the safe area is the whole window.
class CanvasSafeArea : public eng::Component {
public:
    /// What all the instances of one World share: kept per World, so two Worlds never mix.
    class Shared final : public eng::Subsystem {
    public:
        using Listener = std::function<void()>;

        std::vector<eng::Ref<CanvasSafeArea>> helpers;
        /// Raised after the orientation or the resolution changed.
        std::vector<std::pair<int, Listener>> OnResolutionOrOrientationChanged;
        bool screenChangeVarsInitialized = false;
        eng::ScreenOrientation lastOrientation = eng::ScreenOrientation::Landscape;
        eng::Vec2 lastResolution{0, 0};
        eng::ScreenRect lastSafeArea{};

        /// The World's one record, added (and watching the World's Screen) on first use.
        static Shared& of(eng::World& world);
        ~Shared() override;

        /// Returns a handle for removeListener.
        int addListener(Listener listener);
        void removeListener(int handle);

        /// Records the orientation and resolution, then raises the event.
        void OrientationChanged();
        /// Records the resolution, then raises the event.
        void ResolutionChanged();
        /// Records the safe area and fits every live instance again.
        void SafeAreaChanged();

    private:
        void watch(eng::Screen& screen);
        void screenResized();
        void raise();
        /// The watched screen, or a default one when the World has none.
        const eng::Screen& screen() const;

        eng::Screen* screen_ = nullptr;
        int screenListener_ = 0;
        int nextHandle_ = 1;
    };

    /// The panel that is fitted; the first layout rectangle on or below this object when unset.
    eng::Ref<eng::RectTransform> safeAreaTransform;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::RectTransform> rectTransform;

    /// Joins the shared list, takes its canvas and panel, and fits the panel.
    void awake() override;
    /// Leaves the shared list.
    void onDestroy() override;

    /// Anchors the panel to the safe area, as fractions of the canvas's pixel rectangle.
    void ApplySafeArea();

    static void describe(eng::TypeInfo<CanvasSafeArea>& t);
};

}  // namespace fm
