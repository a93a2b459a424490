// RegisterButtonsClickSound: gives every button of the scene the menu click.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Only the buttons active when the scene starts are given the click; later ones are not.
class RegisterButtonsClickSound : public eng::Component {
public:
    void start() override;
    static void describe(eng::TypeInfo<RegisterButtonsClickSound>&) {}
};

}  // namespace fm
