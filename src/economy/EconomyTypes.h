// Registration of the economy's component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

void registerEconomyTypes(eng::TypeRegistry& types);

}  // namespace fm
