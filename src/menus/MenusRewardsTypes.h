// The reward screens' explicit list of component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

void registerMenusRewardsTypes(eng::TypeRegistry& types);

}  // namespace fm
