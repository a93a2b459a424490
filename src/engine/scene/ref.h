// Ref<T>: a weak handle to a game object, a component or an interface one implements.
#pragma once

#include "base/assert.h"
#include "engine/scene/object.h"

#include <memory>
#include <type_traits>

namespace eng {

/// Reads as empty once its target has been destroyed; never keeps the target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    /// The target, or nullptr when unset or destroyed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const {
        T* p = get();
        FM_ASSERT(p != nullptr, "dereferenced an empty or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void reset(T* target = nullptr) {
        ptr_ = target;
        life_.reset();
        if (!target) return;
        const Object* owner;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner = target;
        } else {
            // An interface: its implementing component carries the token.
            owner = dynamic_cast<const Object*>(target);
        }
        FM_ASSERT(owner != nullptr, "Ref target is neither an object nor a component");
        life_ = owner->lifeToken();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace eng
