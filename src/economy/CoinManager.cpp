/*
 * Exposes the pickup's quantity to reflection, on top of what ObjectsManager describes.
 */
#include "economy/CoinManager.h"

#include "engine/scene/reflection.h"

namespace fm {

void CoinManager::describe(eng::TypeInfo<CoinManager>& t) {
    t.base<ObjectsManager>().field("quantity", &CoinManager::quantity);
}

}  // namespace fm
