// SetLabelTraduction: translates the fixed text of its object's label when its scene starts.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class SetLabelTraduction : public eng::Component {
public:
    std::string keyTraduction;
    /// The label's scene text is the key.
    bool currentTextIsTheKey = true;

    /// An empty translation leaves the label as it is.
    void start() override;
    static void describe(eng::TypeInfo<SetLabelTraduction>& t);
};

}  // namespace fm
