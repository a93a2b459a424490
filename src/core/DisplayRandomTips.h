// DisplayRandomTips: shows one tip, drawn at random, on the loading screen.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>
#include <vector>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class DisplayRandomTips : public eng::Component {
public:
    eng::Ref<eng::Text> _text;
    /// Translation keys.
    std::vector<std::string> _tips;

    /// The translation of one tip chosen uniformly with the run's random generator; the empty
    /// text when there are no tips.
    void start() override;

    static void describe(eng::TypeInfo<DisplayRandomTips>& t);
};

}  // namespace fm
