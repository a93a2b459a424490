// The menus folder's explicit list of component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

void registerMenusTypes(eng::TypeRegistry& types);

}  // namespace fm
