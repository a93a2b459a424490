// IObserver: what a menu or widget implements to hear that an observable manager changed.
#pragma once

#include <optional>
#include <string>

namespace fm {

class IObserver {
public:
    virtual ~IObserver() = default;
    /// Called synchronously by the observable; `arg` is empty unless the notifier passes one.
    virtual void UpdateFromChange(const std::optional<std::string>& arg) = 0;
};

}  // namespace fm
