// CoinManager: tags a scene object as a coin pickup.
#pragma once

#include "core/ObjectsManager.h"

namespace fm {

class CoinManager : public ObjectsManager {
public:
    int quantity = 1;

    void start() override { objectType = ObjectTypeList::Coin; }
    static void describe(eng::TypeInfo<CoinManager>& t);
};

}  // namespace fm
