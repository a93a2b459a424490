/*
 * Fills one registry on the first call and returns that same read-only object on later calls.
 */
#include "fuzz_game_types.h"

#include "app/type_lists.h"
#include "engine/scene/reflection.h"

namespace fuzz {

const eng::TypeRegistry& gameTypes() {
    static const eng::TypeRegistry registry = [] {
        eng::TypeRegistry r;
        fm::registerAllTypes(r);
        return r;
    }();
    return registry;
}

}  // namespace fuzz
