// The game's whole type registry, built once per fuzzing process, for the scene and template
// targets (so every component field kind is reached).
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fuzz {

const eng::TypeRegistry& gameTypes();

}  // namespace fuzz
