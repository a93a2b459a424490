// The explicit list of the player rig, controls and level session component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

/// Registers the character, its controls and the level session's components.
void registerPlayerSessionTypes(eng::TypeRegistry& types);

}  // namespace fm
