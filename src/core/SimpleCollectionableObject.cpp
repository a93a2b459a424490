/*
 * Saves and restores the single collected flag of a collectable as record text. The id and the two
 * images come from the described fields and are not in the record.
 */
#include "core/SimpleCollectionableObject.h"

#include "core/RecordJson.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/sprite.h"

namespace fm {

std::string SimpleCollectionableObject::serializedItem() {
    savedCollectionableObject = {_isCollected};
    return writeRecord(savedCollectionableObject);
}

bool SimpleCollectionableObject::LoadFromSaved(const std::string& text) {
    // The live flag and its saved copy change together, and only after the whole read has
    // succeeded.
    SavedSimpleCollectionableObject loaded;
    if (!readRecord(text, defaultSerializedId(), loaded)) return false;
    savedCollectionableObject = loaded;
    _isCollected = loaded._isCollected;
    return true;
}

void SimpleCollectionableObject::describe(eng::TypeInfo<SimpleCollectionableObject>& t) {
    t.field("_id", &SimpleCollectionableObject::_id)
        .field("_image", &SimpleCollectionableObject::_image)
        .field("_imageEmpty", &SimpleCollectionableObject::_imageEmpty)
        .field("_isCollected", &SimpleCollectionableObject::_isCollected);
}

}  // namespace fm
