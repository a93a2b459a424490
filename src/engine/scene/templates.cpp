#include "engine/scene/templates.h"

#include "engine/base/log.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

void Templates::registerSource(const std::string& name, std::string json) {
    sources_[name] = std::move(json);
    loaded_.erase(name);
}

bool Templates::exists(const std::string& name) const {
    return sources_.count(name) ||
           std::filesystem::exists(world_.dataDir() / "templates" / (name + ".json"));
}

GameObject* Templates::get(const std::string& name, std::vector<std::string>* errors) {
    if (auto it = loaded_.find(name); it != loaded_.end() && it->second) return it->second.get();
    std::vector<std::string> local;
    std::vector<std::string>& out = errors ? *errors : local;
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        out.push_back("template \"" + name + "\" contains itself");
        return nullptr;
    }
    std::string file = name + ".json";
    std::optional<std::string> text;
    if (auto s = sources_.find(name); s != sources_.end()) {
        text = s->second;
    } else {
        std::filesystem::path path = world_.dataDir() / "templates" / file;
        if (!std::filesystem::exists(path)) {
            out.push_back("no template file " + path.string());
            if (!errors) log::error("{}", out.back());
            return nullptr;
        }
        file = path.string();
        text = readTextFile(path, out);
    }
    std::optional<Json> doc;
    if (text) doc = parseJsonText(*text, file, out);
    GameObject* root = nullptr;
    if (doc) {
        loading_.push_back(name);
        LoadContext ctx(world_, file);
        root = buildTemplate(*doc, ctx);
        loading_.pop_back();
        for (const std::string& e : ctx.errors()) out.push_back(e);
    }
    if (!errors)
        for (const std::string& e : local) log::error("{}", e);
    if (root) loaded_[name] = Ref<GameObject>(root);
    return root;
}

namespace {
class TemplateRefOps final : public FieldOps {
    void read(void* v, const Json& j, LoadContext& ctx) const override {
        auto& r = *static_cast<TemplateRef*>(v);
        if (j.is_null()) return;
        if (!j.is_string()) {
            ctx.error("expected a template name, got " + j.dump());
            return;
        }
        r.name = j.get<std::string>();
        if (r.name.empty()) return;
        std::vector<std::string> errors;
        GameObject* proto = ctx.world().templates().get(r.name, &errors);
        if (!proto)
            ctx.error("no usable template \"" + r.name + "\"" +
                      (errors.empty() ? "" : " (" + errors.front() + ")"));
        r.prototype.reset(proto);
    }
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
