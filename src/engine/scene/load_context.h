// LoadContext: a scene or template reader's place in its file, and what it must resolve later.
#pragma once

#include "base/read_context.h"
#include "engine/scene/field_ops.h"

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class World;
class Scene;
class GameObject;

/// Reads scene and template files: the shared reader's errors and JSON path, plus the objects
/// being built and the references waiting for the whole tree.
class LoadContext : public ReadContext {
public:
    LoadContext(World& world, std::string file) : ReadContext(std::move(file)), world_(world) {}

    World& world() const { return world_; }

    /// The object whose fields are being read; "." paths start here.
    GameObject* current = nullptr;
    /// What "@" names: a template's root object, or (when null) the scene being loaded.
    GameObject* containerRoot = nullptr;
    Scene* scene = nullptr;
    /// How many levels of "children" enclose the object being read.
    int depth = 0;

    /// A reference waiting for the whole tree.
    struct PendingRef {
        std::string where;  // the JSON path, for errors
        std::string path;
        GameObject* from;
        GameObject* containerRoot;
        std::function<std::string(GameObject*, const std::string&)> bind;
    };
    void defer(std::string path, std::function<std::string(GameObject*, const std::string&)> bind);
    /// Notes a template this file instantiates or names; what a reload after an edit looks at.
    void noteTemplate(const std::string& name) { templatesUsed_.insert(name); }
    /// The templates this file named directly (not those they include).
    const std::set<std::string>& templatesUsed() const { return templatesUsed_; }
    /// Resolves every pending reference; unresolved ones become errors.
    void resolveAll();
    /// Finds the object a path names, or nullptr; `type` receives the part after ":".
    GameObject* resolvePath(const std::string& path, GameObject* from, GameObject* containerRoot,
                            std::string& type, std::string& problem) const;

private:
    World& world_;
    std::vector<PendingRef> pending_;
    std::set<std::string> templatesUsed_;
    /// The scene's root objects by name while resolveAll runs, so a scene of many roots and
    /// many references is not a scan of every root per reference.
    std::unordered_map<std::string, std::vector<GameObject*>> rootsByName_;
};

}  // namespace eng
