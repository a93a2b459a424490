// DisplayTimer: shows and logs the stopwatch's loading time on its label when asked to.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Sits on an object with a Text; runs without a registry by doing nothing.
class DisplayTimer : public eng::Component {
public:
    void start() override;
    static void describe(eng::TypeInfo<DisplayTimer>&) {}
};

}  // namespace fm
