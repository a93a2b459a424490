// SelectionBase: a marker that names an object as a selectable root in the scene; no behaviour.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class SelectionBase : public eng::Component {
public:
    static void describe(eng::TypeInfo<SelectionBase>&) {}
};

}  // namespace fm
