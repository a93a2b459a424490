/*
 * Turns JSON values into typed C++ field values and copies such values between objects, through
 * one stateless operations object per kind that works on untyped pointers. A read checks the shape
 * of the JSON first and reports a mismatch to the LoadContext, leaving the field as it was. Arrays
 * and records hand each element or field to its own FieldOps, so nested data recurses, while
 * references are only queued in the LoadContext and bound later.
 */
#include "engine/scene/field_ops.h"

#include "engine/scene/clone.h"
#include "engine/scene/load_context.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace eng {

namespace {

void expected(LoadContext& ctx, const char* what, const Json& j) {
    ctx.expected(what, j);
}

// Copies by plain assignment and ignores the CloneContext, since these kinds hold no references to
// remap. Both pointers must really point at a V, because static_cast checks nothing.
template <class V>
class PlainOps : public FieldOps {
public:
    void copy(void* dst, const void* src, CloneContext&) const override {
        *static_cast<V*>(dst) = *static_cast<const V*>(src);
    }
};

/// bool, int, float, double and string read as the shared reader reads them.
template <class V>
class ValueOps final : public PlainOps<V> {
    void read(void* v, const Json& j, LoadContext& ctx) const override {
        ctx.value(j, *static_cast<V*>(v));
    }
};

/// Reads [a, b, ...] of exactly n numbers; returns false after reporting.
bool readNumbers(const Json& j, LoadContext& ctx, std::size_t n, float* out, const char* what) {
    return ctx.numbers(j, n, out, what);
}

// The numbers land in a local array first, so a bad element cannot leave the vector half written.
template <class V, std::size_t N>
class VecOps final : public PlainOps<V> {
    void read(void* v, const Json& j, LoadContext& ctx) const override {
        float f[N];
        static const std::string what = "an array of " + std::to_string(N) + " numbers";
        if (readNumbers(j, ctx, N, f, what.c_str()))
            for (std::size_t i = 0; i < N; ++i)
                (*static_cast<V*>(v))[static_cast<int>(i)] = f[i];
    }
};

class ColorOps final : public PlainOps<Color> {
    void read(void* v, const Json& j, LoadContext& ctx) const override {
        auto& c = *static_cast<Color*>(v);
        if (j.is_string()) {
            // "#rrggbb" or "#rrggbbaa"
            std::string s = j.get<std::string>();
            // Checked before parsing because std::stoi throws when it finds no hex digit, and
            // would accept a sign or a leading space in a pair.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                auto byte = [&s](std::size_t at) {
                    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
                };
                // "#ff8000" gives 1.0, 128/255 (about 0.502) and 0, with alpha 1.0 because there
                // is no fourth pair.
                c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
                return;
            }
            expected(ctx, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", j);
            return;
        }
        float f[4] = {1, 1, 1, 1};
        // Three numbers mean an opaque colour. Every other shape, non-arrays included, goes to the
        // four-number read, which reports it if it doesn't fit.
        if (j.is_array() && j.size() == 3) {
            if (readNumbers(j, ctx, 3, f, "a colour [r, g, b] or [r, g, b, a]"))
                c = {f[0], f[1], f[2], 1};
        } else if (readNumbers(j, ctx, 4, f, "a colour [r, g, b] or [r, g, b, a]")) {
            c = {f[0], f[1], f[2], f[3]};
        }
    }
};

// Scenes give a rotation as three angles, not as quaternion components; the conversion happens
// once, on reading.
class QuatOps final : public PlainOps<Quat> {
    void read(void* v, const Json& j, LoadContext& ctx) const override {
        float f[3];
        if (readNumbers(j, ctx, 3, f, "Euler angles [x, y, z] in degrees"))
            *static_cast<Quat*>(v) = math::euler(f[0], f[1], f[2]);
    }
};

}  // namespace

// This accessor and those below build their object on the first call and return the same one
// afterwards, so callers may keep the reference, and a call from another file's static initialiser
// also works.
const FieldOps& boolOps() {
    static const ValueOps<bool> o;
    return o;
}
const FieldOps& intOps() {
    static const ValueOps<int> o;
    return o;
}
const FieldOps& floatOps() {
    static const ValueOps<float> o;
    return o;
}
const FieldOps& doubleOps() {
    static const ValueOps<double> o;
    return o;
}
const FieldOps& stringOps() {
    static const ValueOps<std::string> o;
    return o;
}
const FieldOps& vec2Ops() {
    static const VecOps<Vec2, 2> o;
    return o;
}
const FieldOps& vec3Ops() {
    static const VecOps<Vec3, 3> o;
    return o;
}
const FieldOps& vec4Ops() {
    static const VecOps<Vec4, 4> o;
    return o;
}
const FieldOps& colorOps() {
    static const ColorOps o;
    return o;
}
const FieldOps& quatOps() {
    static const QuatOps o;
    return o;
}

namespace fieldio {

void readArray(const Json& j, LoadContext& ctx, const std::function<void(std::size_t)>& resize,
               const std::function<void*(std::size_t)>& at, const FieldOps& elem) {
    if (!j.is_array()) {
        expected(ctx, "an array", j);
        return;
    }
    // Sized once, before any element is read: a Ref element queues a callback that holds its
    // address, so the storage must not move afterwards.
    resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::Step step(ctx, i);
        elem.read(at(i), j[i], ctx);
    }
}

void readRecord(void* record, const TypeDesc& desc, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        expected(ctx, "an object", j);
        return;
    }
    // Walks the JSON keys, not the described fields, so a field the JSON omits keeps its value and
    // a misspelt key is noticed. An unknown key is reported and skipped, and the remaining keys
    // are still read.
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Step step(ctx, it.key());
        const FieldInfo* f = desc.findField(it.key());
        if (!f) {
            std::string known;
            for (const FieldInfo& fi : desc.fields())
                known += (known.empty() ? "" : ", ") + fi.name;
            ctx.error("unknown field" +
                      (desc.name().empty() ? std::string() : " of " + desc.name()) +
                      (known.empty() ? " (it has none)" : " (known: " + known + ")"));
            continue;
        }
        f->ops->read(f->address(record), it.value(), ctx);
    }
}

// The const_cast is there only because address() takes a mutable pointer; the source is passed on
// to copy() as const.
void copyRecord(void* dst, const void* src, const TypeDesc& desc, CloneContext& ctx) {
    for (const FieldInfo& f : desc.fields())
        f.ops->copy(f.address(dst), f.address(const_cast<void*>(src)), ctx);
}

// With names Off and On, both 1 and "On" give 1. The numbers 2 and -1, or "on" in lower case, fall
// through to the error, and out stays untouched.
bool readEnum(int& out, const std::vector<std::string>& names, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        auto n = j.get<long long>();
        if (n >= 0 && n < static_cast<long long>(names.size())) {
            out = static_cast<int>(n);
            return true;
        }
    } else if (j.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) {
                out = static_cast<int>(i);
                return true;
            }
    }
    std::string list;
    for (const auto& n : names)
        list += (list.empty() ? "" : ", ") + n;
    expected(ctx, ("one of " + list).c_str(), j);
    return false;
}

void readRef(const Json& j, LoadContext& ctx,
             std::function<std::string(GameObject*, const std::string&)> bind) {
    // Null or empty text means no reference: nothing is queued, no error is raised and the field
    // keeps its default.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
    if (!j.is_string()) {
        expected(ctx, "a reference path like \"@/Object/Child:Component\"", j);
        return;
    }
    // bind runs after this call has returned, so whatever it captures, such as the field's address
    // in RefOps, must stay valid until then.
    ctx.defer(j.get<std::string>(), std::move(bind));
}

Object* remap(CloneContext& ctx, Object* original) {
    Object* copy = ctx.lookup(original);
    return copy ? copy : original;
}

Component* findComponent(GameObject& go, const std::string& typeName,
                         const std::function<bool(Component*)>& accepts) {
    const TypeRegistry& types = go.world().types();
    for (const auto& c : go.components()) {
        if (!typeName.empty()) {
            const TypeDesc* d = types.describe(*c);
            // isA lets a base type's name match a derived component. A component without a
            // description can match only as "Transform", and only if it is this object's own
            // transform.
            bool named = d ? d->isA(typeName)
                           : (typeName == "Transform" &&
                              c.get() == static_cast<Component*>(&go.transform()));
            if (!named) continue;
        }
        // A matching name is not enough: the C++ type must fit too, otherwise the search goes on.
        // The first fit in list order wins.
        if (accepts(c.get())) return c.get();
    }
    return nullptr;
}

}  // namespace fieldio
}  // namespace eng
