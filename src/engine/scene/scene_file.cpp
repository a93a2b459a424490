/*
 * Turns JSON scene and template documents into dormant objects. Text goes through a SAX handler
 * into a Json tree; readObject then creates or clones an object and walks its members, and
 * readChildren calls it again for the subtree. Most problems are added to the context and reading
 * goes on with the next member, so one pass can report several. The LoadContext carries the shared
 * state: current object, container root, nesting depth and waiting references. Those are resolved
 * only once the objects exist, so a caller building roots singly needs beginScene first and
 * resolveAll last.
 */
#include "engine/scene/scene_file.h"

#include "engine/scene/detail/object_graph.h"
#include "engine/scene/load_context.h"
#include "engine/scene/reflection.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace eng {

namespace {

/// Builds the value a SAX parse reports. Members of an open object wait in a plain vector and
/// go into the object once it closes, at their final size: an ordered object's members cannot
/// be moved, so every growth of it would copy all the subtrees read so far.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    // Returning true tells the parser to go on; the handlers stop it only by throwing from
    // parse_error.
    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return put(Json(v)); }
    // The parser passes its token buffer by non-const reference, so the text can be moved out
    // instead of copied.
    bool string(Json::string_t& v) { return put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
    // The size is ignored: JSON text does not announce how many members follow.
    bool start_object(std::size_t) {
        open_.push_back({true, Json(), {}});
        return true;
    }
    bool key(Json::string_t& k) {
        // The null is a placeholder that put() overwrites once the value is complete, possibly
        // after a whole nested subtree.
        open_.back().members.emplace_back(std::move(k), Json());
        return true;
    }
    bool end_object() {
        // Popped before put(), so that the finished object lands in its parent and not in itself.
        Open done = std::move(open_.back());
        open_.pop_back();
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        // Enough for the case without repeats. For {"a":1,"b":2,"a":3} three places are reserved
        // and the result is a=3, b=2.
        members.reserve(done.members.size());
        // A repeated key keeps its first place and its last value, as the DOM parser does.
        for (auto& [k, v] : done.members)
            members[k] = std::move(v);
        return put(std::move(object));
    }
    bool start_array(std::size_t) {
        open_.push_back({false, Json::array(), {}});
        return true;
    }
    bool end_array() {
        Json array = std::move(open_.back().array);
        open_.pop_back();
        return put(std::move(array));
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;  // the parser's own exception, so that its message is the usual one
    }

private:
    // A container whose end has not been reached: `array` collects the elements of an array,
    // `members` those of an object.
    struct Open {
        bool isObject;
        Json array;
        std::vector<std::pair<std::string, Json>> members;
    };

    // Hands a finished value to the innermost open container, or to the root when none is open.
    // For [1,{"a":2}], the 2 fills the placeholder of "a"; then end_object pops the object and
    // appends it after the 1.
    bool put(Json&& v) {
        if (open_.empty())
            root_ = std::move(v);
        else if (open_.back().isObject)
            open_.back().members.back().second = std::move(v);
        else
            open_.back().array.get_ref<Json::array_t&>().push_back(std::move(v));
        return true;
    }

    Json& root_;
    // Innermost container last; empty again once the outermost value has closed.
    std::vector<Open> open_;
};

}  // namespace

bool parseDocument(std::string_view text, ReadContext& ctx, Json& out) {
    out = nullptr;
    try {
        DocumentBuilder builder(out);
        // Strict parsing refuses text after the first value; comments are skipped.
        Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                        /*strict=*/true, /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The root may already be filled: in `{} x` the object is complete before the stray text
        // fails, so the value is discarded here.
        out = nullptr;
        ctx.error(std::string("not valid JSON: ") + e.what());
        return false;
    }
}

std::optional<Json> readDocument(const std::map<std::string, std::string>& sources,
                                 const std::string& name, const std::filesystem::path& path,
                                 const char* kind, std::string& file,
                                 std::vector<std::string>& errors) {
    auto source = sources.find(name);
    // Registered text wins over the disk, so messages name just the file name for it and the full
    // path for a real file.
    file = source != sources.end() ? path.filename().string() : path.string();
    if (source == sources.end() && !isFile(path)) {
        errors.push_back("no " + std::string(kind) + " named \"" + name + "\" (no file " + file +
                         ")");
        return std::nullopt;
    }
    ReadContext ctx(file);
    Json doc;
    std::string text;
    // A file that cannot be read is not parsed, which leaves the problem from readFile as the one
    // reported.
    const bool ok = source != sources.end()
                        ? parseDocument(source->second, ctx, doc)
                        : ctx.readFile(path, text) && parseDocument(text, ctx, doc);
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    if (!ok) return std::nullopt;
    return doc;
}

bool isFile(const std::filesystem::path& path) {
    // A name of a few hundred characters fails the lookup with ENAMETOOLONG: it is simply
    // not there, so the error code is read and dropped.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

namespace {

/// Deeper trees are refused, so that a mutated file cannot exhaust the stack.
constexpr int kMostNesting = 100;

void readTransform(GameObject& go, const Json& j, LoadContext& ctx) {
    LoadContext::Step step(ctx, "transform");
    if (!j.is_object()) {
        ctx.error(
            "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}");
        return;
    }
    Transform& t = go.transform();
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Step s(ctx, it.key());
        if (it.key() == "position") {
            // Starts from the current value, so whatever the read leaves alone is written back
            // unchanged; in a template instance that is the template's position.
            Vec3 v = t.localPosition();
            vec3Ops().read(&v, it.value(), ctx);
            t.setLocalPosition(v);
        } else if (it.key() == "rotation") {
            Quat q = t.localRotation();
            quatOps().read(&q, it.value(), ctx);
            t.setLocalRotation(q);
        } else if (it.key() == "scale") {
            Vec3 v = t.localScale();
            // A bare number is shorthand for a uniform scale: 2 becomes Vec3(2). If it cannot be
            // read as a float, the old scale stays.
            if (float f = 0; it.value().is_number()) {
                if (ctx.value(it.value(), f)) v = Vec3(f);
            } else {
                vec3Ops().read(&v, it.value(), ctx);
            }
            t.setLocalScale(v);
        } else {
            ctx.error("unknown member (expected position, rotation or scale)");
        }
    }
}

/// The type name of a components key: "AudioSource" or "AudioSource#2" for a second one.
std::string typeOfKey(const std::string& key) {
    // Without a '#', find gives npos and substr returns the whole key.
    return key.substr(0, key.find('#'));
}

void readComponentFields(Component& c, const TypeDesc& desc, const Json& fields, LoadContext& ctx) {
    if (!fields.is_object()) {
        ctx.expected("an object of field values", fields);
        return;
    }
    // Field addresses are computed from this pointer, not from the Component pointer.
    void* self = desc.self(&c);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        LoadContext::Step s(ctx, it.key());
        // Handled ahead of findField, so a field that a type itself calls "enabled" cannot be
        // reached from a file.
        if (it.key() == "enabled") {
            bool on = c.enabled();
            boolOps().read(&on, it.value(), ctx);
            c.setEnabled(on);
            continue;
        }
        const FieldInfo* f = desc.findField(it.key());
        if (!f) {
            std::string known;
            for (const FieldInfo& fi : desc.fields())
                known += (known.empty() ? "" : ", ") + fi.name;
            ctx.error("unknown field of " + desc.name() +
                      (known.empty() ? " (it has none)" : " (known: " + known + ")"));
            continue;
        }
        f->ops->read(f->address(self), it.value(), ctx);
    }
}

// With addMissing each key attaches a new component; without it, keys only select components that
// the object already has.
void readComponents(GameObject& go, const Json& j, LoadContext& ctx, bool addMissing) {
    LoadContext::Step step(ctx, "components");
    if (!j.is_object()) {
        ctx.error("expected an object {\"Type\": {fields}, ...}");
        return;
    }
    const TypeRegistry& types = ctx.world().types();
    std::map<std::string, int> seen;
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Step s(ctx, it.key());
        std::string type = typeOfKey(it.key());
        const TypeDesc* desc = types.find(type);
        if (!desc || !desc->isComponent()) {
            ctx.error("unknown component type \"" + type + "\"");
            continue;
        }
        // Overrides address the n-th existing component of the type; scenes add new ones.
        int nth = seen[type]++;
        // nth counts the earlier keys of the same type name: "AudioSource" gets 0 and a following
        // "AudioSource#2" gets 1, whatever stands after the '#'. In the loop k grows only on
        // matching components, so the match found when k equals nth is the one wanted.
        Component* target = nullptr;
        if (!addMissing) {
            int k = 0;
            for (const auto& c : go.components())
                if (const TypeDesc* d = types.describe(*c); d && d->isA(type) && k++ == nth) {
                    target = c.get();
                    break;
                }
            if (!target) {
                ctx.error("the template has no " + type + " here to override");
                continue;
            }
        } else {
            target = &go.attach(desc->create(), false);
        }
        // An override matches with isA, so the component may be of a type derived from the key's;
        // its own description makes the derived fields available too.
        const TypeDesc* actual = types.describe(*target);
        readComponentFields(*target, *actual, it.value(), ctx);
    }
}

// Declared ahead because readChildren and readObject call each other. The default argument belongs
// here only; repeating it in the definition would not compile.
GameObject* readObject(const Json& j, Scene* scene, GameObject* parent, LoadContext& ctx,
                       bool templateRoot = false);

void readChildren(GameObject& go, const Json& j, LoadContext& ctx) {
    LoadContext::Step step(ctx, "children");
    if (!j.is_array()) {
        ctx.error("expected an array of objects");
        return;
    }
    // Tested before depth is raised: a list reached at depth 99 is read, one reached at 100 is
    // skipped whole while its parent is kept.
    if (ctx.depth >= kMostNesting) {
        ctx.error("objects nested deeper than " + std::to_string(kMostNesting) +
                  " levels; these children are skipped");
        return;
    }
    ++ctx.depth;
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::Step s(ctx, i);
        // A child is placed by its parent; the scene is passed for roots only.
        readObject(j[i], nullptr, &go, ctx);
    }
    // Must balance the increment, or sibling subtrees would be counted as deeper than they are.
    --ctx.depth;
}

// A value of the wrong kind is reported and the old setting stays. For "layer", 0 and 31 are
// accepted, while 32, -1 and 2.0 are reported. The caller passes these four keys only, so no
// branch handles an unknown one.
void readCommon(GameObject& go, const std::string& key, const Json& v, LoadContext& ctx) {
    LoadContext::Step s(ctx, key);
    std::string text;
    bool on = false;
    if (key == "name") {
        if (ctx.value(v, text)) go.setName(text);
    } else if (key == "tag") {
        if (ctx.value(v, text)) go.setTag(text);
    } else if (key == "layer") {
        // Non-negative integers read as unsigned; anything else is no layer.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() <= 31)
            go.setLayer(static_cast<int>(v.get<std::uint64_t>()));
        else
            ctx.expected("a layer number 0..31", v);
    } else if (key == "active") {
        if (ctx.value(v, on)) go.setActive(on);
    }
}

void readOverrides(GameObject& go, const Json& j, LoadContext& ctx) {
    LoadContext::Step s(ctx, "overrides");
    if (!j.is_object()) {
        ctx.error("expected {\"child/path\": {\"Type\": {fields}}}, \"\" for the root");
        return;
    }
    for (auto o = j.begin(); o != j.end(); ++o) {
        // The empty key is shown as a pair of quotes, as it would otherwise be invisible in the
        // message's path.
        LoadContext::Step os(ctx, o.key().empty() ? "\"\"" : o.key());
        Transform* t = go.transform().find(o.key());
        if (!t) {
            ctx.error("the template has no child \"" + o.key() + "\"");
            continue;
        }
        // Component fields are read with their own object as the current one; the outer object is
        // put back for the members that follow.
        GameObject* outer = ctx.current;
        ctx.current = &t->gameObject();
        readComponents(t->gameObject(), o.value(), ctx, false);
        ctx.current = outer;
    }
}

/// Reads the members of an object description into `go`; a template instance takes
/// "overrides" where a plain object takes "components".
void readMembers(GameObject& go, const Json& j, LoadContext& ctx, bool instance) {
    // Descriptions nest, so the enclosing object is remembered here and becomes current again at
    // the end.
    GameObject* previous = ctx.current;
    ctx.current = &go;
    const char* expected =
        instance ? "template, name, tag, layer, active, transform, overrides, children"
                 : "name, tag, layer, active, transform, components, children";
    // Members take effect in document order: "children" placed before "overrides" adds its objects
    // before the override paths are looked up.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "transform") {
            readTransform(go, it.value(), ctx);
        } else if (key == "children") {
            readChildren(go, it.value(), ctx);
        } else if (key == "components" && !instance) {
            readComponents(go, it.value(), ctx, true);
        } else if (key == "overrides" && instance) {
            readOverrides(go, it.value(), ctx);
        } else if (key == "name" || key == "tag" || key == "layer" || key == "active") {
            readCommon(go, key, it.value(), ctx);
        } else if (key != "template" || !instance) {
            // An instance's "template" was already used by readTemplateInstance and is passed over
            // without an error. "components" on an instance, or "overrides" on a plain object,
            // ends up here.
            LoadContext::Step s(ctx, key);
            ctx.error(std::string("unknown member (expected one of ") + expected + ")");
        }
    }
    ctx.current = previous;
}

GameObject* readTemplateInstance(const Json& j, Scene* scene, GameObject* parent, LoadContext& ctx,
                                 bool templateRoot) {
    // Dereferenced without a test because readObject comes here only when the member exists.
    const Json& name = *ReadContext::member(j, "template");
    // Noted before the lookup, so a name that yields no template is recorded as well.
    if (name.is_string()) ctx.noteTemplate(name.get<std::string>());
    GameObject* proto =
        name.is_string() ? ctx.world().templates().get(name.get<std::string>()) : nullptr;
    if (!proto) {
        LoadContext::Step s(ctx, "template");
        if (name.is_string())
            ctx.error("no usable template \"" + name.get<std::string>() + "\"");
        else
            ctx.expected("a template name", name);
        return nullptr;
    }
    GameObject& go = graphOf(ctx.world()).cloneDormant(*proto, scene, parent);
    // Set before the members are read, and only for the outermost object of a template; instances
    // nested in it leave the root alone.
    if (templateRoot) ctx.containerRoot = &go;
    readMembers(go, j, ctx, true);
    return &go;
}

GameObject* readObject(const Json& j, Scene* scene, GameObject* parent, LoadContext& ctx,
                       bool templateRoot) {
    if (!j.is_object()) {
        ctx.expected("an object description", j);
        return nullptr;
    }
    if (ReadContext::member(j, "template"))
        return readTemplateInstance(j, scene, parent, ctx, templateRoot);
    // A name of the wrong kind is reported with the other members; the default stands.
    const Json* name = ReadContext::member(j, "name");
    // The name serves at creation already and is set again when readMembers reaches it.
    GameObject& go =
        graphOf(ctx.world())
            .createDormant(name && name->is_string() ? name->get<std::string>() : "GameObject",
                           scene, parent);
    if (templateRoot) ctx.containerRoot = &go;  // "@" in a template names its root
    readMembers(go, j, ctx, false);
    return &go;
}

}  // namespace

const Json* beginScene(const Json& doc, Scene& scene, LoadContext& ctx) {
    ctx.scene = &scene;
    // Cleared so that a root left from building a template does not apply to this scene.
    ctx.containerRoot = nullptr;
    const Json* objects = ReadContext::member(doc, "objects");
    if (!objects) {
        ctx.error("expected a scene {\"objects\": [...]}");
        return nullptr;
    }
    // Unknown members are reported without giving up: the object list is still returned.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") {
            LoadContext::Step s(ctx, it.key());
            ctx.error("unknown member (a scene has \"objects\")");
        }
    if (!objects->is_array()) {
        LoadContext::Step step(ctx, "objects");
        ctx.error("expected an array of objects");
        return nullptr;
    }
    // Points into `doc`, which must stay alive and unchanged until the last root is built.
    return objects;
}

// `index` must be below objects.size(), as the const element access does not check it. The two
// steps put "objects" and the index into the path of messages.
GameObject* buildSceneRoot(const Json& objects, std::size_t index, Scene& scene, LoadContext& ctx) {
    LoadContext::Step step(ctx, "objects");
    LoadContext::Step at(ctx, index);
    return readObject(objects[index], &scene, nullptr, ctx);
}

std::vector<GameObject*> buildScene(const Json& doc, Scene& scene, LoadContext& ctx) {
    std::vector<GameObject*> roots;
    const Json* objects = beginScene(doc, scene, ctx);
    if (!objects) return roots;
    // Entries that could not be read are left out, so positions in `roots` may differ from those
    // in the list.
    for (std::size_t i = 0; i < objects->size(); ++i)
        if (GameObject* go = buildSceneRoot(*objects, i, scene, ctx)) roots.push_back(go);
    // A reference may name an object further down the list, so none is resolved before the last
    // root is built.
    ctx.resolveAll();
    return roots;
}

GameObject* buildTemplate(const Json& doc, LoadContext& ctx) {
    ctx.scene = nullptr;
    ctx.containerRoot = nullptr;
    // Passing true makes the new object the container root, where "@" paths of the template start.
    GameObject* root = readObject(doc, &graphOf(ctx.world()).prototypeScene(), nullptr, ctx, true);
    // readObject returns null only before it has read any member, so a failed template has queued
    // no references of its own.
    if (root) ctx.resolveAll();
    return root;
}

}  // namespace eng
