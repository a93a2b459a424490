// AbstractObject: the shared part of shop items and levels (display name, text and picture).
#pragma once

#include "engine/scene/assets.h"

#include <string>

namespace eng {
class Sprite;
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

struct AbstractObject {
    std::string Name;
    std::string Description;
    eng::AssetRef<eng::Sprite> Image;

    virtual ~AbstractObject() = default;
    /// What using the object does; nothing for the base.
    virtual void UseItem(eng::World& world) { (void)world; }

    static void describe(eng::TypeInfo<AbstractObject>& t);
};

}  // namespace fm
