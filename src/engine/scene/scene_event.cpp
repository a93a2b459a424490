/*
 * Runs the calls and listeners of an event, and reads, binds and copies the configured calls.
 * Reading takes two stages: the shape of each call is checked at once, while its target is only
 * deferred to the LoadContext, whose callback later finds the component and method and converts
 * the argument. A call gets its object, component and method only after its argument was accepted,
 * so one that failed stays empty and invoke() passes over it.
 */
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
        // No method means either SetActive or a call that was never bound; the latter has no
        // object, so the get() test drops it.
        if (!e.method) {
            if (GameObject* go = e.object.get()) go->setActive(e.argument.b);
            continue;
        }
        Component* c = e.component.get();
        if (!c) continue;
        // The method expects the address that self() derives from the component, not the Component
        // pointer itself.
        const TypeDesc* d = c->world().types().describe(*c);
        if (d) e.method->call(d->self(c), e.argument);
    }
    // Taken only after the entries have run: a listener added by one of those calls still runs in
    // this invoke, while one added by a listener waits for the next.
    std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners)
        if (!l.owner.expired()) l.fn();
}

void SceneEvent::addListener(const Object& owner, std::function<void()> fn) {
    // invoke() leaves expired listeners in the list, so listenerCount() can include them until the
    // next add sweeps them out here.
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
    listeners_.push_back({owner.lifeToken(), std::move(fn)});
}

namespace {

/// A path the argument of an object method names; none and "" mean no object.
bool isObjectPath(const Json& j) {
    // null also covers an omitted argument, because readEntry passes a missing member on as a null
    // Json.
    return j.is_null() ||
           (j.is_string() && (j.get<std::string>().empty() || j.get<std::string>()[0] == '@'));
}

/// Reads the argument of a call; the reads are those of ReadContext (kind and range), but
/// a problem is returned, as the call is bound after the whole tree is read.
bool readArgument(EventArg& arg, EventArg::Kind kind, const Json& j, std::string& problem) {
    // A throwaway context: only the result of its reads is used, and the message is built below
    // from the wanted kind.
    ReadContext check("");
    bool ok = true;
    switch (kind) {
        // An argument given to a method that takes none is not an error; it is left unread.
        case EventArg::Kind::None:
            break;
        case EventArg::Kind::Bool:
            ok = check.value(j, arg.b);
            break;
        case EventArg::Kind::Int:
            // Needs a JSON integer as well as a fitting range: 3.0 is a float to the parser and is
            // refused.
            ok = j.is_number_integer() && check.value(j, arg.i);
            break;
        case EventArg::Kind::Float:
            ok = check.value(j, arg.f);
            break;
        case EventArg::Kind::String:
            ok = check.value(j, arg.s);
            break;
        case EventArg::Kind::Object:
            ok = isObjectPath(j);  // bound as a reference
            break;
    }
    if (ok) {
        arg.kind = kind;
        return true;
    }
    // Indexed by the value of the kind, so the phrases must stay in the order of the enumerators.
    static const char* names[] = {"nothing",
                                  "true or false",
                                  "an integer in int's range",
                                  "a number that fits a float",
                                  "a string",
                                  "an object path like \"@/Object\""};
    problem = std::string("the argument should be ") + names[static_cast<int>(kind)] + ", got " +
              shownJson(j);
    return false;
}

}  // namespace

// Both operations receive the event as an untyped pointer, so callers must pass the address of a
// SceneEvent.
class SceneEventOps final : public FieldOps {
public:
    void read(void* value, const Json& j, LoadContext& ctx) const override {
        auto& ev = *static_cast<SceneEvent*>(value);
        if (!j.is_array()) {
            ctx.expected("a list of calls [{\"target\": ..., \"method\": ...}]", j);
            return;
        }
        // Sized once, before the loop: readEntry gives the address of each element to deferred
        // callbacks, so the vector must not be resized, nor the event moved, until those have run.
        ev.entries_.assign(j.size(), SceneEvent::Entry{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Step step(ctx, i);
            readEntry(ev.entries_[i], j[i], ctx);
        }
    }

    void copy(void* dst, const void* src, CloneContext& ctx) const override {
        auto& d = *static_cast<SceneEvent*>(dst);
        const auto& s = *static_cast<const SceneEvent*>(src);
        // The copy still refers to the source's targets, so each live reference is then replaced
        // by what remap returns for this clone; the casts rely on getting back the type passed in.
        // Listeners are not carried over.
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
    /// Reads "target"; false (reported) when it is missing or not a path.
    static bool readTarget(const Json& j, LoadContext& ctx, std::string& target) {
        const Json* t = ReadContext::member(j, "target");
        if (!t) return ctx.error("missing \"target\""), false;
        // Entered after the presence test, so a missing target is reported at the call and a wrong
        // kind at the member.
        LoadContext::Step step(ctx, "target");
        if (!t->is_string()) return ctx.expected("a reference path like \"@/Object\"", *t), false;
        target = t->get<std::string>();
        return true;
    }

    /// A call with any member of the wrong kind is left empty: it does nothing when invoked.
    static void readEntry(SceneEvent::Entry& entry, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.expected(
                "a call {\"target\": \"@/Object\", \"component\": \"Type\", \"method\": "
                "\"Name\", \"argument\": value}",
                j);
            return;
        }
        // An unknown member is reported but does not keep the call from being bound.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
                it.key() != "argument")
                ctx.error("unknown member \"" + it.key() + "\" in a call");
        std::string target, component, method;
        // All three members are read before the decision, so one bad member does not hide the
        // problems of the others.
        bool targetOk = readTarget(j, ctx, target);
        bool componentOk =
            !ReadContext::member(j, "component") || ctx.read(j, "component", component);
        bool methodOk = ctx.require(j, "method", method);
        if (!targetOk || !componentOk || !methodOk) return;
        const Json* given = ReadContext::member(j, "argument");
        // Copied, because the callbacks run later and must not depend on the JSON tree or on
        // locals.
        Json argument = given ? *given : Json();
        SceneEvent::Entry* e = &entry;
        // The parameter kind is unknown until the target is bound, so the text alone decides
        // whether to look up a reference.
        if (argument.is_string() && !argument.get<std::string>().empty() &&
            argument.get<std::string>()[0] == '@') {
            ctx.defer(argument.get<std::string>(), [e](GameObject* go, const std::string&) {
                e->argument.object.reset(go);
                return std::string();
            });
        }
        ctx.defer(target,
                  [e, component, method, argument](GameObject* go, const std::string& type) {
                      // An explicit "component" wins over the type that comes with the resolved
                      // path.
                      return bind(*e, *go, component.empty() ? type : component, method, argument);
                  });
    }

    /// Binds a call once its target is found; on a problem the entry stays empty, so a broken
    /// call is skipped rather than made with a default argument.
    static std::string bind(SceneEvent::Entry& e, GameObject& go, const std::string& component,
                            const std::string& method, const Json& argument) {
        std::string problem;
        if (component.empty()) {
            // With no component named in either place the object itself is the target, and the
            // method stays null to select SetActive in invoke().
            if (method != "SetActive")
                return "objects only offer SetActive; name a \"component\" for \"" + method + "\"";
            if (!readArgument(e.argument, EventArg::Kind::Bool, argument, problem)) return problem;
            e.object.reset(&go);
            return {};
        }
        const TypeRegistry& types = go.world().types();
        Component* c = fieldio::findComponent(go, component, [](Component*) { return true; });
        if (!c) return "\"" + go.name() + "\" has no " + component + " component";
        // Describes the component found, not the requested name, so the method belongs to the same
        // description that invoke() looks up.
        const TypeDesc* d = types.describe(*c);
        const MethodInfo* m = d ? d->findMethod(method) : nullptr;
        if (!m) return component + " has no scene-callable method \"" + method + "\"";
        if (!readArgument(e.argument, m->argKind, argument, problem)) return problem;
        e.object.reset(&go);
        e.component.reset(c);
        // Kept without ownership: the type's description must outlive the event.
        e.method = m;
        return {};
    }
};

const FieldOps& SceneEvent::fieldOps() {
    // Built on the first call, so it is ready even when another static initialiser asks for it.
    static const SceneEventOps ops;
    return ops;
}

}  // namespace eng
