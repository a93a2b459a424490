// How a scene field of each kind is read from JSON and copied when a tree is cloned.
#pragma once

#include "base/maths.h"
#include "engine/scene/ref.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

using Json = nlohmann::ordered_json;
class GameObject;
class Component;
class LoadContext;
class CloneContext;
class TypeDesc;

/// Reads and copies values of one field kind.
class FieldOps {
public:
    virtual ~FieldOps() = default;
    /// Reads `j` into the value at `value`; problems go to ctx, the value keeps its default.
    virtual void read(void* value, const Json& j, LoadContext& ctx) const = 0;
    /// Copies a value, remapping references into the cloned tree.
    virtual void copy(void* dst, const void* src, CloneContext& ctx) const = 0;
};

/// The constant argument of a scene event entry or a scene-callable method.
struct EventArg {
    enum class Kind { None, Bool, Int, Float, String, Object };
    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<GameObject> object;

    template <class A>
    static constexpr Kind kindOf() {
        if constexpr (std::is_same_v<A, bool>)
            return Kind::Bool;
        else if constexpr (std::is_same_v<A, int>)
            return Kind::Int;
        else if constexpr (std::is_same_v<A, float>)
            return Kind::Float;
        else if constexpr (std::is_same_v<A, std::string>)
            return Kind::String;
        else if constexpr (std::is_same_v<A, GameObject*>)
            return Kind::Object;
        else
            static_assert(sizeof(A) == 0,
                          "scene methods take bool, int, float, string or GameObject*");
    }
    template <class A>
    A as() const {
        if constexpr (std::is_same_v<A, bool>)
            return b;
        else if constexpr (std::is_same_v<A, int>)
            return i;
        else if constexpr (std::is_same_v<A, float>)
            return f;
        else if constexpr (std::is_same_v<A, std::string>)
            return s;
        else
            return object.get();
    }
};

// ---- plain kinds (defined in field_ops.cpp) ----
const FieldOps& boolOps();
const FieldOps& intOps();
const FieldOps& floatOps();
const FieldOps& doubleOps();
const FieldOps& stringOps();
const FieldOps& vec2Ops();
const FieldOps& vec3Ops();
const FieldOps& vec4Ops();
const FieldOps& colorOps();
const FieldOps& quatOps();

// ---- helpers the templated kinds delegate to, so headers need no JSON parser ----
namespace fieldio {
/// Reads an array: calls resize(n), then reads each element with elem into at(i).
void readArray(const Json& j, LoadContext& ctx, const std::function<void(std::size_t)>& resize,
               const std::function<void*(std::size_t)>& at, const FieldOps& elem);
/// Reads a JSON object into a described record.
void readRecord(void* record, const TypeDesc& desc, const Json& j, LoadContext& ctx);
void copyRecord(void* dst, const void* src, const TypeDesc& desc, CloneContext& ctx);
/// Reads an enum by name or number; returns false (with an error in ctx) when it is neither.
bool readEnum(int& out, const std::vector<std::string>& names, const Json& j, LoadContext& ctx);
/// Queues a reference for resolution once the whole tree exists. `bind` receives the object the
/// path names and the component type after ":" (may be empty) and returns an error or "".
void readRef(const Json& j, LoadContext& ctx,
             std::function<std::string(GameObject*, const std::string&)> bind);
/// The clone of `original` when it belongs to the copied tree, else `original` itself.
Object* remap(CloneContext& ctx, Object* original);
/// Finds the component of `go` named `typeName` (or any, if empty) that casts to the target.
Component* findComponent(GameObject& go, const std::string& typeName,
                         const std::function<bool(Component*)>& accepts);
}  // namespace fieldio

template <class V>
const FieldOps& fieldOps();

/// Fields that are a std::vector of any described kind.
template <class V>
class VectorOps final : public FieldOps {
public:
    void read(void* value, const Json& j, LoadContext& ctx) const override {
        auto& vec = *static_cast<std::vector<V>*>(value);
        fieldio::readArray(
            j, ctx, [&vec](std::size_t n) { vec.assign(n, V{}); },
            [&vec](std::size_t i) -> void* { return &vec[i]; }, fieldOps<V>());
    }
    void copy(void* dst, const void* src, CloneContext& ctx) const override {
        auto& d = *static_cast<std::vector<V>*>(dst);
        const auto& s = *static_cast<const std::vector<V>*>(src);
        d.assign(s.size(), V{});
        for (std::size_t i = 0; i < s.size(); ++i)
            fieldOps<V>().copy(&d[i], &s[i], ctx);
    }
};

/// Nested records: structs with a static describe(TypeInfo<R>&).
template <class R>
class RecordOps final : public FieldOps {
public:
    void read(void* value, const Json& j, LoadContext& ctx) const override;
    void copy(void* dst, const void* src, CloneContext& ctx) const override;
};

template <class E>
class EnumOps final : public FieldOps {
public:
    explicit EnumOps(std::vector<std::string> names) : names_(std::move(names)) {}
    void read(void* value, const Json& j, LoadContext& ctx) const override {
        int v = 0;
        if (fieldio::readEnum(v, names_, j, ctx)) *static_cast<E*>(value) = static_cast<E>(v);
    }
    void copy(void* dst, const void* src, CloneContext&) const override {
        *static_cast<E*>(dst) = *static_cast<const E*>(src);
    }

private:
    std::vector<std::string> names_;
};

/// Ref<T> fields: a path "@/A/B" or "@/A/B:Type", resolved when the tree is complete.
template <class T>
class RefOps final : public FieldOps {
public:
    void read(void* value, const Json& j, LoadContext& ctx) const override {
        auto* ref = static_cast<Ref<T>*>(value);
        fieldio::readRef(j, ctx, [ref](GameObject* go, const std::string& type) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                if (!type.empty()) return "a reference to an object takes no \":" + type + "\"";
                ref->reset(go);
                return {};
            } else {
                Component* c = fieldio::findComponent(
                    *go, type, [](Component* k) { return dynamic_cast<T*>(k) != nullptr; });
                if (!c) return "no matching component on the object";
                ref->reset(dynamic_cast<T*>(c));
                return {};
            }
        });
    }
    void copy(void* dst, const void* src, CloneContext& ctx) const override {
        const auto& s = *static_cast<const Ref<T>*>(src);
        T* target = s.get();
        if (!target) {
            static_cast<Ref<T>*>(dst)->reset();
            return;
        }
        Object* asObject;
        if constexpr (std::is_base_of_v<Object, T>)
            asObject = target;
        else
            asObject = dynamic_cast<Object*>(target);
        static_cast<Ref<T>*>(dst)->reset(dynamic_cast<T*>(fieldio::remap(ctx, asObject)));
    }
};

/// Picks the operations for a field's C++ type.
template <class V>
const FieldOps& fieldOps() {
    if constexpr (std::is_same_v<V, bool>)
        return boolOps();
    else if constexpr (std::is_same_v<V, int>)
        return intOps();
    else if constexpr (std::is_same_v<V, float>)
        return floatOps();
    else if constexpr (std::is_same_v<V, double>)
        return doubleOps();
    else if constexpr (std::is_same_v<V, std::string>)
        return stringOps();
    else if constexpr (std::is_same_v<V, Vec2>)
        return vec2Ops();
    else if constexpr (std::is_same_v<V, Vec3>)
        return vec3Ops();
    else if constexpr (std::is_same_v<V, Vec4>)
        return vec4Ops();
    else if constexpr (std::is_same_v<V, Color>)
        return colorOps();
    else if constexpr (std::is_same_v<V, Quat>)
        return quatOps();
    else if constexpr (requires { V::fieldOps(); })
        return V::fieldOps();
    else {
        static const auto ops = [] {
            if constexpr (requires(V v) {
                              v.reset();
                              v.get();
                          }) {
                using T = std::remove_pointer_t<decltype(std::declval<V>().get())>;
                return RefOps<T>();
            } else if constexpr (requires(V v) {
                                     v.size();
                                     v.data();
                                     typename V::value_type;
                                 }) {
                return VectorOps<typename V::value_type>();
            } else {
                return RecordOps<V>();
            }
        }();
        return ops;
    }
}

}  // namespace eng
