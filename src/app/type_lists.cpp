#include "app/type_lists.h"

#include "core/CoreTypes.h"
#include "engine/app/application.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/uikit_types.h"

namespace fm {

void registerAllTypes(eng::TypeRegistry& types) {
    eng::registerUikitTypes(types);
    registerCoreTypes(types);
}

void addBackends(eng::Application& app) {
    app.addSetup(eng::setupUikit);
    addCoreServices(app);
}

}  // namespace fm
