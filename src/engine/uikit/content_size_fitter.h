// ContentSizeFitter: sizes its own rectangle to the minimum or preferred size of its content.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/ui_parts.h"

namespace eng {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public UiPart {
public:
    // Keeps a fitter already recorded in `p`, so when several are added to the same UiParts the
    // first one counts.
    void addTo(UiParts& p) override {
        if (!p.fitter) p.fitter = this;
    }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void describe(TypeInfo<ContentSizeFitter>& t) {
        // The names stand in the order of FitMode's enumerators; a new mode needs its name at the
        // same position in both lists.
        t.field("horizontalFit", &ContentSizeFitter::horizontalFit,
                {"Unconstrained", "MinSize", "PreferredSize"})
            .field("verticalFit", &ContentSizeFitter::verticalFit,
                   {"Unconstrained", "MinSize", "PreferredSize"});
    }
    // Axis 0 is horizontal; any other value reads the vertical mode.
    FitMode fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
};

}  // namespace eng
