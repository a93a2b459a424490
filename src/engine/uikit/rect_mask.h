// RectMask2D: clips the drawing and hit testing of its descendants to its rectangle.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/ui_parts.h"

namespace eng {

class RectMask2D : public Component, public UiPart {
public:
    void addTo(UiParts& p) override {
        if (!p.mask) p.mask = this;
    }
    static void describe(TypeInfo<RectMask2D>&) {}
};

}  // namespace eng
