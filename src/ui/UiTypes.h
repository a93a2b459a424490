// The interface folder's explicit list of component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

void registerUiTypes(eng::TypeRegistry& types);

}  // namespace fm
