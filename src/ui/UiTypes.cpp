#include "ui/UiTypes.h"

#include "engine/scene/reflection.h"
#include "ui/ScreenFaderInOut.h"

namespace fm {

void registerUiTypes(eng::TypeRegistry& types) {
    types.add<ScreenFaderInOut>("ScreenFaderInOut");
}

}  // namespace fm
