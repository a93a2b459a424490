// Registration of the world's audio component types.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace fm {

void registerWorldAudioTypes(eng::TypeRegistry& types);

}  // namespace fm
