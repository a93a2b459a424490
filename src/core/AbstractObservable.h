// AbstractObservable: the base of every manager that tells registered observers of a change.
#pragma once

#include "core/ObserverInfo.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Registrations are matched by exact id text; "all" matches every id. Calls go out in
/// registration order, synchronously. Registering or unregistering from inside a notification
/// is safe: a new registration is first called by the next notification, a removed one is not
/// called again.
class AbstractObservable : public eng::Component {
public:
    static constexpr const char* kAll = "all";

    std::vector<ObserverInfo> observers;

    /// Appends a registration under "all".
    virtual void addObserver(IObserver* observer);
    /// Appends a registration under `id`; registering twice makes two registrations.
    virtual void addObserver(IObserver* observer, const std::string& id);
    /// Removes the observer's "all" registrations only.
    virtual void removeObserver(IObserver* observer);
    /// Removes every registration of this very observer under `id`.
    virtual void removeObserver(IObserver* observer, const std::string& id);
    /// Tells every registration, whatever its id.
    virtual void notifyAll();
    virtual void notifyAll(const std::string& arg);
    /// Tells the registrations under `Id` and under "all".
    virtual void NotifyObserver(const std::string& Id);
    virtual void NotifyObserver(const std::string& Id, const std::string& arg);

    static void describe(eng::TypeInfo<AbstractObservable>&) {}

protected:
    void notify(const std::string* id, const std::optional<std::string>& arg);

private:
    void prune();
    int notifying_ = 0;
    bool needsPrune_ = false;
};

}  // namespace fm
