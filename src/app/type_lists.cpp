#include "app/type_lists.h"

#include "engine/app/application.h"
#include "engine/scene/reflection.h"

namespace fm {

void registerAllTypes(eng::TypeRegistry& types) { (void)types; }

void addBackends(eng::Application& app) { (void)app; }

}  // namespace fm
