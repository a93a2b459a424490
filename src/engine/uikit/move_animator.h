// MoveAnimator: slides an element in from an edge or offset to its laid-out place, and out.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/ease.h"

namespace eng {

enum class MoveFrom { Left, Right, Top, Bottom, Offset };

/// Runs in scaled time (a time scale of 0 holds it still). The displacement is applied after
/// layout, so layout groups keep placing the element while it moves.
class MoveAnimator : public Component {
public:
    MoveFrom from = MoveFrom::Bottom;
    /// With MoveFrom::Offset: where the element starts, relative to its place (canvas units).
    Vec2 offset{0, 0};
    float duration = 0.5f;
    float delay = 0;
    Ease easing = Ease::OutCubic;
    /// Starts away from its place, as if moved out, until the first move in.
    bool startHidden = false;

    static void describe(TypeInfo<MoveAnimator>& t);

    /// Slides to the laid-out place; with children, descendants' animators move in too.
    void moveIn(bool withChildren = false);
    /// Slides away from the laid-out place.
    void moveOut(bool withChildren = false);
    void MoveIn() { moveIn(false); }
    void MoveOut() { moveOut(false); }
    void MoveInWithChildren() { moveIn(true); }
    void MoveOutWithChildren() { moveOut(true); }

    bool isMoving() const { return moving_; }
    /// 1 at the laid-out place, 0 fully away.
    float shown() const { return shown_; }
    /// The displacement of the "away" position from the laid-out place (canvas units).
    Vec2 awayOffset() const;

    void awake() override;
    void update() override;

private:
    void begin(bool in);
    void apply();

    bool moving_ = false;
    bool towardsIn_ = true;
    float from_ = 1;  // shown() when the move began
    float shown_ = 1;
    float elapsed_ = 0;
};

}  // namespace eng
