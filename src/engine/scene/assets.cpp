#include "engine/scene/assets.h"

#include "engine/scene/load_context.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace eng {

void Assets::registerKind(const std::string& kind, Loader loader) {
    loaders_[kind] = std::move(loader);
}

std::shared_ptr<void> Assets::load(const std::string& kind, const std::string& name,
                                   std::string& error) {
    std::string key = kind + ":" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) {
        error = "no loader for " + kind + " assets";
        return nullptr;
    }
    std::shared_ptr<void> made;
    try {
        made = loader->second(name, error);
    } catch (const std::exception& e) {
        // Loaders read outside files through libraries that may throw (a name too long for
        // the file system, a malformed file): the asset is missing, the game goes on.
        error = "cannot load " + kind + " \"" + name + "\": " + e.what();
        made = nullptr;
    }
    if (made)
        cache_[key] = made;
    else if (error.empty())
        error = "no " + kind + " named \"" + name + "\"";
    return made;
}

namespace fieldio {

std::shared_ptr<void> readAsset(const Json& j, LoadContext& ctx, const char* kind,
                                std::string& name) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) {
        ctx.expected(std::string("the name of a ") + kind, j);
        return nullptr;
    }
    name = j.get<std::string>();
    if (name.empty()) return nullptr;
    Assets& assets = ctx.world().assets();
    if (!assets.hasKind(kind)) return nullptr;  // headless runs without that backend
    std::string error;
    auto made = assets.load(kind, name, error);
    if (!made) ctx.error(error);
    return made;
}

}  // namespace fieldio
}  // namespace eng
