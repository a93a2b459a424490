// ArrowCamera: follows a recorded arrow flight from behind in slow motion: the shot that ends a
// level with three stars, and the last shot again when the result dialog asks for it.
#pragma once

#include "base/maths.h"
#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

#include <functional>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ArcherLevelController;

/// The time scale eases to `slowScale` over `easeSeconds` of real time as the flight starts
/// and back to 1 after it ends. A click or the back key skips what is left at once. A camera
/// playing never lasts past its scene: leaving it puts the time scale back to 1.
class ArrowCamera : public eng::Component, public IObserver {
public:
    /// The arrow shown flying during the flight; its colliders and arrow logic are removed.
    eng::TemplateRef ghost;
    /// Metres behind and above the arrow the camera rides.
    float behind = 1.4f;
    float above = 0.3f;
    float slowScale = 0.2f;
    float easeSeconds = 0.3f;
    /// The longest real time a finished level waits for its last arrow to land.
    float landingWait = 1;

    void start() override;
    void onDestroy() override;
    void update() override;
    /// After everything else has placed the camera, so the ride wins.
    void lateUpdate() override;
    /// "sessionFinished": a three-star ending follows its last arrow once it has landed.
    void UpdateFromChange(const std::optional<std::string>& arg) override;

    /// Plays the last recorded flight; `done` runs when it ends or is skipped. False (and
    /// `done` not kept) when there is no flight to show.
    bool play(std::function<void()> done = {});
    void ReplayLastShot() { play(); }
    /// Ends a flight being played at once: the camera goes back, the time scale to 1.
    void skip();
    bool playing() const { return playing_; }
    /// Whether a finished level is waiting for its last arrow before playing it.
    bool waitingForLanding() const { return waiting_; }
    /// Seconds of flight shown so far.
    float flightTime() const { return flight_; }
    /// Where the arrow shown is now (the recorded pose at the flight time).
    eng::Vec3 shownPosition() const { return shown_; }

    static void describe(eng::TypeInfo<ArrowCamera>& t);

private:
    bool threeStarEnding() const;
    bool skipAsked() const;
    void advance(float realDt, float gameDt);
    void placeCamera();
    void takeCamera();
    void giveCameraBack();
    void makeGhost();
    void restoreTimeScale();

    eng::Ref<ArcherLevelController> session_;
    eng::Ref<eng::Transform> camera_;
    eng::Ref<eng::GameObject> ghost_;
    eng::Vec3 savedPosition_{0, 0, 0};
    eng::Quat savedRotation_{1, 0, 0, 0};
    eng::Vec3 shown_{0, 0, 0};
    std::function<void()> done_;
    bool playing_ = false;
    bool waiting_ = false;
    float waited_ = 0;
    float real_ = 0;
    float flight_ = 0;
    float afterEnd_ = 0;
};

}  // namespace fm
