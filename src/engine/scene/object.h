// Base of everything a Ref can point at: game objects and components.
#pragma once

#include <memory>

namespace eng {

/// Carries the lifetime token that weak references watch; the token dies with the object.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A weak view of this object's lifetime: expired once the object is freed.
    std::weak_ptr<char> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

}  // namespace eng
