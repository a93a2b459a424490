// The services' explicit list of component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

/// Registers the advertising, games, rating, analytics and reminder components.
void registerServicesTypes(eng::TypeRegistry& types);

}  // namespace fm
