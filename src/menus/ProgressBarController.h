// ProgressBarController: a bar filled in proportion to a value out of a maximum (experience,
// item characteristics).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class RectTransform;
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// The fill never leaves its frame: a value above the maximum shows a full bar, a negative one
/// an empty bar, and a maximum of 0 or less shows full for any positive value.
class ProgressBarController : public eng::Component {
public:
    eng::Ref<eng::Text> m_XpDisplay;
    /// The fill.
    eng::Ref<eng::RectTransform> m_progressBarXP;
    /// The full-length frame whose width is the bar's maximum.
    eng::Ref<eng::RectTransform> m_progressBarParent;
    /// The fill is placed by its size and centre (inside a layout) rather than by its right edge.
    bool m_isInLayout = false;
    float m_progressBarMaxWidth = 0;
    int m_xp = 0;

    /// Takes the frame's width.
    void start() override;

    /// Shows `xp_p` and fills the bar by xp_p out of xpToLevelUp_p of the frame's current width.
    void setXp(int xp_p, int xpToLevelUp_p);

    /// The fraction of the frame to fill, kept within 0 and 1.
    static float fillFraction(int value, int maximum);

    static void describe(eng::TypeInfo<ProgressBarController>& t);

private:
    float frameWidth() const;
};

}  // namespace fm
