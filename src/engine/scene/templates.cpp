/*
 * Builds template documents into dormant prototype objects, one per name, and caches them for
 * instantiation. A template that refers to another re-enters get() through TemplateRefOps::read()
 * while the outer one is still being built; loading_ is the stack of names in progress. The direct
 * uses noted on the way are kept in includes_, which addIncluded() follows to find indirect ones
 * and invalidate() uses to find what depends on a changed template.
 */
#include "engine/scene/templates.h"

#include "base/log.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

void Templates::registerSource(const std::string& name, std::string json) {
    sources_[name] = std::move(json);
    // Forgetting the cached result makes the next get() build from the new text.
    loaded_.erase(name);
    problems_.erase(name);
}

bool Templates::exists(const std::string& name) const {
    return sources_.count(name) || isFile(world_.dataDir() / "templates" / (name + ".json"));
}

const std::vector<std::string>& Templates::problems(const std::string& name) const {
    static const std::vector<std::string> none;
    auto it = problems_.find(name);
    return it == problems_.end() ? none : it->second;
}

GameObject* Templates::get(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
    // If A uses B and B uses A, the inner request for A ends here. The problem is recorded under
    // B, the template that made the request, and the null result breaks the recursion.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        problems_[loading_.back()].push_back("template \"" + name + "\" contains itself");
        return nullptr;
    }
    std::vector<std::string>& out = problems_[name];
    std::string file;
    std::optional<Json> doc = readDocument(
        sources_, name, world_.dataDir() / "templates" / (name + ".json"), "template", file, out);
    GameObject* root = nullptr;
    if (doc) {
        loading_.push_back(name);
        LoadContext ctx(world_, file);
        root = buildTemplate(*doc, ctx);
        loading_.pop_back();
        includes_[name] = ctx.templatesUsed();
        for (const std::string& e : ctx.errors())
            problems_[name].push_back(e);
    }
    // Remembered even when broken, so that each problem is reported once.
    loaded_[name] = Ref<GameObject>(root);
    if (logProblems_)
        for (const std::string& e : problems_[name])
            log::error("{}", e);
    return root;
}

void Templates::addIncluded(std::set<std::string>& names) const {
    std::vector<std::string> todo(names.begin(), names.end());
    while (!todo.empty()) {
        auto it = includes_.find(todo.back());
        todo.pop_back();
        if (it == includes_.end()) continue;
        // A name is queued only when it is new to the set, so circular includes come to an end.
        // Starting from A, where A uses B and B uses C, the set becomes A, B, C.
        for (const std::string& included : it->second)
            if (names.insert(included).second) todo.push_back(included);
    }
}

std::vector<std::string> Templates::invalidate(const std::string& name) {
    std::vector<std::string> dropped;
    // Names are collected first and erased afterwards, since the search needs includes_ intact. If
    // A uses B and B uses C, invalidating C drops all three, while invalidating A drops just A.
    for (const auto& entry : loaded_) {
        std::set<std::string> uses{entry.first};
        addIncluded(uses);
        if (uses.count(name)) dropped.push_back(entry.first);
    }
    // The old prototypes stay, dormant: objects that survive scene loads may still hold them
    // and instantiate from them. Only the cache forgets them, so the next use reads the file.
    for (const std::string& n : dropped) {
        loaded_.erase(n);
        problems_.erase(n);
        includes_.erase(n);
    }
    return dropped;
}

namespace {
class TemplateRefOps final : public FieldOps {
    void read(void* v, const Json& j, LoadContext& ctx) const override {
        auto& r = *static_cast<TemplateRef*>(v);
        if (j.is_null()) return;
        if (!j.is_string()) {
            ctx.expected("a template name", j);
            return;
        }
        r.name = j.get<std::string>();
        if (r.name.empty()) return;
        // Noted before the lookup, so a template that fails to build is still recorded as used.
        ctx.noteTemplate(r.name);
        GameObject* proto = ctx.world().templates().get(r.name);
        if (!proto) ctx.error("no usable template \"" + r.name + "\"");
        r.prototype.reset(proto);
    }
    // The copy refers to the same prototype; the prototype itself is not cloned.
    void copy(void* dst, const void* src, CloneContext&) const override {
        *static_cast<TemplateRef*>(dst) = *static_cast<const TemplateRef*>(src);
    }
};
}  // namespace

const FieldOps& TemplateRef::fieldOps() {
    static const TemplateRefOps ops;
    return ops;
}

}  // namespace eng
