// LayoutElement: overrides the sizes a layout group or size fitter reads from an element.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/ui_parts.h"

namespace eng {

/// Negative values mean "not set": the element's own content decides.
class LayoutElement : public Component, public UiPart {
public:
    void addTo(UiParts& p) override {
        if (!p.element) p.element = this;
    }
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    static void describe(TypeInfo<LayoutElement>& t) {
        t.field("ignoreLayout", &LayoutElement::ignoreLayout)
            .field("minWidth", &LayoutElement::minWidth)
            .field("minHeight", &LayoutElement::minHeight)
            .field("preferredWidth", &LayoutElement::preferredWidth)
            .field("preferredHeight", &LayoutElement::preferredHeight)
            .field("flexibleWidth", &LayoutElement::flexibleWidth)
            .field("flexibleHeight", &LayoutElement::flexibleHeight);
    }
    float min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace eng
