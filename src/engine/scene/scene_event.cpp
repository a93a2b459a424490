#include "engine/scene/scene_event.h"

#include "base/log.h"
#include "engine/scene/clone.h"
#include "engine/scene/load_context.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

namespace eng {

void SceneEvent::invoke() const {
    // Copies, because a call may add entries or listeners to this very event.
    std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) {
        if (!e.method) {
            if (GameObject* go = e.object.get()) go->setActive(e.argument.b);
            continue;
        }
        Component* c = e.component.get();
        if (!c) continue;
        const TypeDesc* d = c->world().types().describe(*c);
        if (d) e.method->call(d->self(c), e.argument);
    }
    std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners)
        if (!l.owner.expired()) l.fn();
}

void SceneEvent::addListener(const Object& owner, std::function<void()> fn) {
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
    listeners_.push_back({owner.lifeToken(), std::move(fn)});
}

namespace {

bool readArgument(EventArg& arg, EventArg::Kind kind, const Json& j, std::string& problem) {
    arg.kind = kind;
    switch (kind) {
        case EventArg::Kind::None:
            return true;
        case EventArg::Kind::Bool:
            if (!j.is_boolean()) break;
            arg.b = j.get<bool>();
            return true;
        case EventArg::Kind::Int:
            if (!j.is_number_integer()) break;
            arg.i = j.get<int>();
            return true;
        case EventArg::Kind::Float:
            if (!j.is_number()) break;
            arg.f = j.get<float>();
            return true;
        case EventArg::Kind::String:
            if (!j.is_string()) break;
            arg.s = j.get<std::string>();
            return true;
        case EventArg::Kind::Object:
            return true;  // bound as a reference
    }
    static const char* names[] = {"nothing",  "true or false", "an integer",
                                  "a number", "a string",      "an object path"};
    problem = std::string("the argument should be ") + names[static_cast<int>(kind)] + ", got " +
              j.dump();
    return false;
}

}  // namespace

class SceneEventOps final : public FieldOps {
public:
    void read(void* value, const Json& j, LoadContext& ctx) const override {
        auto& ev = *static_cast<SceneEvent*>(value);
        if (!j.is_array()) {
            ctx.error("expected a list of calls [{\"target\": ..., \"method\": ...}], got " +
                      j.dump());
            return;
        }
        ev.entries_.assign(j.size(), SceneEvent::Entry{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Step step(ctx, i);
            readEntry(ev.entries_[i], j[i], ctx);
        }
    }

    void copy(void* dst, const void* src, CloneContext& ctx) const override {
        auto& d = *static_cast<SceneEvent*>(dst);
        const auto& s = *static_cast<const SceneEvent*>(src);
        d.entries_ = s.entries_;
        for (SceneEvent::Entry& e : d.entries_) {
            if (GameObject* go = e.object.get())
                e.object.reset(static_cast<GameObject*>(fieldio::remap(ctx, go)));
            if (Component* c = e.component.get())
                e.component.reset(static_cast<Component*>(fieldio::remap(ctx, c)));
            if (GameObject* go = e.argument.object.get())
                e.argument.object.reset(static_cast<GameObject*>(fieldio::remap(ctx, go)));
        }
    }

private:
    static void readEntry(SceneEvent::Entry& entry, const Json& j, LoadContext& ctx) {
        if (!j.is_object() || !j.contains("target") || !j.contains("method") ||
            !j["target"].is_string() || !j["method"].is_string()) {
            ctx.error(
                "expected {\"target\": \"@/Object\", \"component\": \"Type\", \"method\": "
                "\"Name\", \"argument\": value}, got " +
                j.dump());
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
                it.key() != "argument")
                ctx.error("unknown member \"" + it.key() + "\" in a call");
        std::string component = j.value("component", std::string());
        std::string method = j["method"].get<std::string>();
        Json argument = j.contains("argument") ? j["argument"] : Json();
        SceneEvent::Entry* e = &entry;
        if (argument.is_string() && !argument.get<std::string>().empty() &&
            argument.get<std::string>()[0] == '@') {
            ctx.defer(argument.get<std::string>(), [e](GameObject* go, const std::string&) {
                e->argument.object.reset(go);
                return std::string();
            });
        }
        ctx.defer(j["target"].get<std::string>(),
                  [e, component, method, argument](GameObject* go, const std::string& type) {
                      return bind(*e, *go, component.empty() ? type : component, method, argument);
                  });
    }

    static std::string bind(SceneEvent::Entry& e, GameObject& go, const std::string& component,
                            const std::string& method, const Json& argument) {
        e.object.reset(&go);
        if (component.empty()) {
            if (method != "SetActive")
                return "objects only offer SetActive; name a \"component\" for \"" + method + "\"";
            std::string problem;
            if (!readArgument(e.argument, EventArg::Kind::Bool, argument, problem)) return problem;
            return {};
        }
        const TypeRegistry& types = go.world().types();
        Component* c = fieldio::findComponent(go, component, [](Component*) { return true; });
        if (!c) return "\"" + go.name() + "\" has no " + component + " component";
        const TypeDesc* d = types.describe(*c);
        const MethodInfo* m = d ? d->findMethod(method) : nullptr;
        if (!m) return component + " has no scene-callable method \"" + method + "\"";
        e.component.reset(c);
        e.method = m;
        bool isObjectArg = m->argKind == EventArg::Kind::Object;
        std::string problem;
        if (!isObjectArg && !readArgument(e.argument, m->argKind, argument, problem))
            return problem;
        e.argument.kind = m->argKind;
        return {};
    }
};

const FieldOps& SceneEvent::fieldOps() {
    static const SceneEventOps ops;
    return ops;
}

}  // namespace eng
