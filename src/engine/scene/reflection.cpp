/*
 * Answers lookups by name in a type's description, and finds the description itself by registered
 * name or from a live component.
 */
#include "engine/scene/reflection.h"

#include "base/assert.h"
#include "engine/scene/component.h"

#include <algorithm>

namespace eng {

const FieldInfo* TypeDesc::findField(const std::string& name) const {
    // With duplicate names, such as a field repeated from an imported base, the one described
    // first wins.
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeDesc::findMethod(const std::string& name) const {
    for (const MethodInfo& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

bool TypeDesc::isA(const std::string& typeName) const {
    return std::find(names_.begin(), names_.end(), typeName) != names_.end();
}

void TypeRegistry::insert(std::type_index type, std::unique_ptr<TypeDesc> info) {
    FM_ASSERT(!types_.count(info->name()), "a component type was registered twice");
    // A plain pointer into the description that types_ owns, valid as long as its entry stays
    // there.
    byType_[type] = info.get();
    types_.emplace(info->name(), std::move(info));
}

const TypeDesc* TypeRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeDesc* TypeRegistry::describe(const Component& c) const {
    // typeid gives the object's dynamic type, so a Component reference finds its concrete class.
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    // The map keeps names sorted.
    for (const auto& [name, desc] : types_)
        out.push_back(name);
    return out;
}

}  // namespace eng
