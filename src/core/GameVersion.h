// GameVersion: writes "Version " and the application's version on its label.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class GameVersion : public eng::Component {
public:
    eng::Ref<eng::Text> _text;

    void start() override;
    static void describe(eng::TypeInfo<GameVersion>& t);
};

}  // namespace fm
