// CoinsAdder: lets a scene event pay coins into the purse.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class CoinsAdder : public eng::Component {
public:
    /// Pay with the coin message and coin shower.
    bool withEffect = false;

    void AddCoins(int coins);
    static void describe(eng::TypeInfo<CoinsAdder>& t);
};

}  // namespace fm
