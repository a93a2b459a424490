// RectMask2D: clips the drawing and hit testing of its descendants to its rectangle.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

class RectMask2D : public Component {
public:
    static void describe(TypeInfo<RectMask2D>&) {}
};

}  // namespace eng
