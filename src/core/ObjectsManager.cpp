/*
 * Registers two fields for reflection; the names given for objectType follow the order of
 * ObjectTypeList, so change both together.
 */
#include "core/ObjectsManager.h"

#include "engine/scene/reflection.h"

namespace fm {

void ObjectsManager::describe(eng::TypeInfo<ObjectsManager>& t) {
    t.field("objectType", &ObjectsManager::objectType,
            {"Item", "Weapon", "Quiver", "Arrow", "Shield", "Key", "Coin"})
        .field("playerRightHanded", &ObjectsManager::playerRightHanded);
}

}  // namespace fm
