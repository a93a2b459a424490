// AbstractObject: the shared part of shop items and levels (display name and text).
#pragma once

#include <string>

namespace eng {
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

struct AbstractObject {
    std::string Name;
    std::string Description;

    virtual ~AbstractObject() = default;
    /// What using the object does; nothing for the base.
    virtual void UseItem(eng::World& world) { (void)world; }

    static void describe(eng::TypeInfo<AbstractObject>& t);
};

}  // namespace fm
