// SimpleCollectionableObject: one collectable and whether it has been collected.
#pragma once

#include "engine/scene/assets.h"

#include <string>

namespace eng {
class Sprite;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

struct SimpleCollectionableObject {
    /// What is saved of a collectable, under "collectionableObjectWithId" + _id.
    struct SavedSimpleCollectionableObject {
        bool _isCollected = false;

        template <class Self, class V>
        static void members(Self& s, V& v) {
            v("_isCollected", s._isCollected);
        }
    };

    std::string _id;
    /// Shown once it is collected.
    eng::AssetRef<eng::Sprite> _image;
    /// Shown while it is still to be found.
    eng::AssetRef<eng::Sprite> _imageEmpty;
    bool _isCollected = false;
    SavedSimpleCollectionableObject savedCollectionableObject;

    std::string defaultSerializedId() const { return "collectionableObjectWithId" + _id; }
    std::string serializedItem();
    bool LoadFromSaved(const std::string& serializedItem);

    static void describe(eng::TypeInfo<SimpleCollectionableObject>& t);
};

}  // namespace fm
