// Templates: stored object trees loaded on demand by name, and TemplateRef fields naming them.
#pragma once

#include "engine/scene/field_ops.h"
#include "engine/scene/ref.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

class World;
class GameObject;

/// Loads data/templates/<name>.json into dormant prototypes that are never active or found.
class Templates {
public:
    explicit Templates(World& world) : world_(world) {}

    /// The prototype of the template, loading it on first use; nullptr when it is missing or
    /// broken beyond use. The problems of the first load are kept and logged once.
    GameObject* get(const std::string& name);
    /// The problems found when the template was loaded (empty when it loaded cleanly).
    const std::vector<std::string>& problems(const std::string& name) const;
    /// Off: problems are only kept, not logged (the data check prints them itself).
    void setLogProblems(bool on) { logProblems_ = on; }
    /// Registers template text in memory (tests, tools); it wins over files.
    void registerSource(const std::string& name, std::string json);
    bool exists(const std::string& name) const;

    /// Adds to `names` every template the named ones include, directly or through others,
    /// as far as those have been loaded.
    void addIncluded(std::set<std::string>& names) const;
    /// Forgets the loaded template and every loaded one that includes it, so that their next
    /// use reads their files again; returns the names forgotten.
    std::vector<std::string> invalidate(const std::string& name);

private:
    World& world_;
    std::map<std::string, std::string> sources_;
    std::map<std::string, Ref<GameObject>> loaded_;
    std::map<std::string, std::vector<std::string>> problems_;
    std::map<std::string, std::set<std::string>> includes_;  // templates each one names
    bool logProblems_ = true;
    std::vector<std::string> loading_;  // guards against a template containing itself
};

/// A scene field naming a template; `get()` is its prototype.
struct TemplateRef {
    std::string name;
    Ref<GameObject> prototype;
    GameObject* get() const { return prototype.get(); }
    explicit operator bool() const { return prototype.get() != nullptr; }
    static const FieldOps& fieldOps();
};

}  // namespace eng
