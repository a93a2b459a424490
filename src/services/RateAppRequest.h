// RateAppRequest: a button that opens the store's rating page.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class RateAppRequest : public eng::Component {
public:
    /// When set, a player who has rated is not sent to the page again.
    bool checkIfAlreadyRated = false;

    /// Becomes the listener of the button on its own object.
    void start() override;
    void OnClick();

    static void describe(eng::TypeInfo<RateAppRequest>& t);
};

}  // namespace fm
