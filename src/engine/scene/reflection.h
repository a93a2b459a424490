// Reflection: each component or record type describes its scene fields and scene-callable
// methods once, in a static describe(TypeInfo<T>&); the loader, the checker and cloning read it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field_ops.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

/// One described field: its scene name, how to read and copy its value, where it lives.
struct FieldInfo {
    std::string name;
    const FieldOps* ops = nullptr;
    std::function<void*(void* self)> address;
};

/// One scene-callable method: `Name()` or `Name(arg)`.
struct MethodInfo {
    std::string name;
    EventArg::Kind argKind = EventArg::Kind::None;
    std::function<void(void* self, const EventArg&)> call;
};

/// The type-erased description of a component or record type.
class TypeDesc {
public:
    const std::string& name() const { return name_; }
    int priority() const { return priority_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* findField(const std::string& name) const;
    const MethodInfo* findMethod(const std::string& name) const;
    /// This type's name and the names of the described bases it imported.
    const std::vector<std::string>& names() const { return names_; }
    bool isA(const std::string& typeName) const;

    /// For component types: a new default instance, and the described self of a component.
    std::unique_ptr<Component> create() const { return create_ ? create_() : nullptr; }
    void* self(Component* c) const { return selfOf_(c); }
    bool isComponent() const { return create_ != nullptr; }

protected:
    std::string name_;
    int priority_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<std::string> names_;
    std::function<std::unique_ptr<Component>()> create_;
    void* (*selfOf_)(Component*) = nullptr;
    std::vector<std::unique_ptr<FieldOps>> ownedOps_;  // enum tables and other per-field ops
    friend class TypeRegistry;
};

/// Typed builder handed to T::describe.
template <class T>
class TypeInfo : public TypeDesc {
public:
    template <class V, class C>
    TypeInfo& field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field must be a member of the described type");
        addField(name, &fieldOps<V>(), member);
        return *this;
    }
    /// An enum field read by name (names in value order, from 0) or by number.
    template <class E, class C>
    TypeInfo& field(const std::string& name, E C::*member,
                    std::initializer_list<const char*> names) {
        static_assert(std::is_enum_v<E>, "named values are for enum fields");
        auto ops =
            std::make_unique<EnumOps<E>>(std::vector<std::string>(names.begin(), names.end()));
        addField(name, ops.get(), member);
        ownedOps_.push_back(std::move(ops));
        return *this;
    }
    template <class R, class C>
    TypeInfo& method(const std::string& name, R (C::*fn)()) {
        methods_.push_back({name, EventArg::Kind::None,
                            [fn](void* self, const EventArg&) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }
    template <class R, class C, class A>
    TypeInfo& method(const std::string& name, R (C::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        methods_.push_back({name, EventArg::kindOf<Plain>(), [fn](void* self, const EventArg& a) {
                                (static_cast<T*>(self)->*fn)(a.as<Plain>());
                            }});
        return *this;
    }
    /// Execution priority: lower runs awake and start earlier within one pass (default 0).
    TypeInfo& priority(int p) {
        priority_ = p;
        return *this;
    }
    /// Imports the fields and methods a described base class declares.
    template <class B>
    TypeInfo& base() {
        static_assert(std::is_base_of_v<B, T>, "base<B>() needs B to be a base of the type");
        TypeInfo<B> b;
        B::describe(b);
        for (auto& f : b.fields_) {
            auto inner = f.address;
            fields_.push_back({f.name, f.ops, [inner](void* self) {
                                   return inner(static_cast<B*>(static_cast<T*>(self)));
                               }});
        }
        for (auto& m : b.methods_) {
            auto inner = m.call;
            methods_.push_back({m.name, m.argKind, [inner](void* self, const EventArg& a) {
                                    inner(static_cast<B*>(static_cast<T*>(self)), a);
                                }});
        }
        for (auto& n : b.names_)
            names_.push_back(n);
        for (auto& o : b.ownedOps_)
            ownedOps_.push_back(std::move(o));
        if (priority_ == 0) priority_ = b.priority_;
        return *this;
    }

private:
    template <class B>
    friend class TypeInfo;
    template <class V, class C>
    void addField(const std::string& name, const FieldOps* ops, V C::*member) {
        fields_.push_back({name, ops, [member](void* self) -> void* {
                               return &(static_cast<T*>(self)->*member);
                           }});
    }
};

/// Every described type by name; filled by the explicit registration list of each folder.
class TypeRegistry {
public:
    /// Registers a component type under `name`.
    template <class T>
    void add(const std::string& name) {
        auto info = std::make_unique<TypeInfo<T>>();
        T::describe(*info);
        info->name_ = name;
        info->names_.insert(info->names_.begin(), name);
        info->create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->selfOf_ = [](Component* c) -> void* { return static_cast<T*>(c); };
        insert(std::type_index(typeid(T)), std::move(info));
    }
    const TypeDesc* find(const std::string& name) const;
    /// The registered description of a live component, or nullptr.
    const TypeDesc* describe(const Component& c) const;
    std::vector<std::string> names() const;

private:
    void insert(std::type_index type, std::unique_ptr<TypeDesc> info);
    std::map<std::string, std::unique_ptr<TypeDesc>, std::less<>> types_;
    std::unordered_map<std::type_index, const TypeDesc*> byType_;
};

/// Description of a record type (a plain struct with describe), built once.
template <class R>
const TypeDesc& recordDesc() {
    static const TypeInfo<R> info = [] {
        TypeInfo<R> t;
        R::describe(t);
        return t;
    }();
    return info;
}

template <class R>
void RecordOps<R>::read(void* value, const Json& j, LoadContext& ctx) const {
    fieldio::readRecord(value, recordDesc<R>(), j, ctx);
}
template <class R>
void RecordOps<R>::copy(void* dst, const void* src, CloneContext& ctx) const {
    fieldio::copyRecord(dst, src, recordDesc<R>(), ctx);
}

}  // namespace eng
