// The services' explicit list of component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

/// Registers the advertising components.
void registerServicesTypes(eng::TypeRegistry& types);

}  // namespace fm
