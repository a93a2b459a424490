// The settings, statistics and HUD widgets' explicit list of component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

void registerMenusSettingsTypes(eng::TypeRegistry& types);

}  // namespace fm
