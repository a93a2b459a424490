// LoadContext: where a loader is in a file (for error messages) and what it must resolve later.
#pragma once

#include "engine/scene/field_ops.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class World;
class Scene;
class GameObject;

class LoadContext {
public:
    LoadContext(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }

    /// Records "file: json.path: message"; loading goes on with the default value.
    void error(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    /// The JSON path being read, like objects[4].components.SimpleTarget.m_points.
    std::string path() const;

    /// Pushes one step of the JSON path for as long as it lives.
    class Step {
    public:
        Step(LoadContext& ctx, std::string key) : ctx_(ctx) {
            ctx_.steps_.push_back(std::move(key));
        }
        Step(LoadContext& ctx, std::size_t index) : ctx_(ctx) {
            ctx_.steps_.push_back("[" + std::to_string(index) + "]");
        }
        ~Step() { ctx_.steps_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        LoadContext& ctx_;
    };

    /// The object whose fields are being read; "." paths start here.
    GameObject* current = nullptr;
    /// What "@" names: a template's root object, or (when null) the scene being loaded.
    GameObject* containerRoot = nullptr;
    Scene* scene = nullptr;

    /// A reference waiting for the whole tree.
    struct PendingRef {
        std::string where;  // the JSON path, for errors
        std::string path;
        GameObject* from;
        GameObject* containerRoot;
        std::function<std::string(GameObject*, const std::string&)> bind;
    };
    void defer(std::string path, std::function<std::string(GameObject*, const std::string&)> bind);
    /// Resolves every pending reference; unresolved ones become errors.
    void resolveAll();
    /// Finds the object a path names, or nullptr; `type` receives the part after ":".
    GameObject* resolvePath(const std::string& path, GameObject* from, GameObject* containerRoot,
                            std::string& type, std::string& problem) const;

private:
    World& world_;
    std::string file_;
    std::vector<std::string> steps_;
    std::vector<std::string> errors_;
    std::vector<PendingRef> pending_;
};

}  // namespace eng
