/*
 * Keeps a list of observer registrations and calls the matching ones in order. Callbacks may add,
 * remove or notify again, so removal only empties an entry, and prune erases the empties once the
 * outermost notification has ended.
 */
#include "core/AbstractObservable.h"

#include <algorithm>

namespace fm {

void AbstractObservable::addObserver(IObserver* observer) {
    addObserver(observer, kAll);
}

void AbstractObservable::addObserver(IObserver* observer, const std::string& id) {
    if (!observer) return;
    observers.emplace_back(observer, id);
}

void AbstractObservable::removeObserver(IObserver* observer) {
    removeObserver(observer, kAll);
}

void AbstractObservable::removeObserver(IObserver* observer, const std::string& id) {
    for (ObserverInfo& o : observers)
        if (o.idString == id && o.observer.get() == observer) {
            o.observer.reset();  // dropped from the list once no notification runs
            needsPrune_ = true;
        }
    prune();
}

void AbstractObservable::notifyAll() {
    // A null id matches every registration, while the id "all" would reach only those under "all".
    notify(nullptr, std::nullopt);
}
void AbstractObservable::notifyAll(const std::string& arg) {
    notify(nullptr, arg);
}
void AbstractObservable::NotifyObserver(const std::string& Id) {
    notify(&Id, std::nullopt);
}
void AbstractObservable::NotifyObserver(const std::string& Id, const std::string& arg) {
    notify(&Id, arg);
}

void AbstractObservable::notify(const std::string* id, const std::optional<std::string>& arg) {
    ++notifying_;
    // Only the registrations present when the notification began are told.
    const std::size_t count = observers.size();
    // Indexed, because a callback that registers can reallocate the vector and break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        if (id && observers[i].idString != *id && observers[i].idString != kAll) continue;
        // Read anew at each turn, as an earlier callback may have emptied this entry.
        IObserver* target = observers[i].observer.get();
        if (!target) {
            needsPrune_ = true;
            continue;
        }
        target->UpdateFromChange(arg);
    }
    --notifying_;
    prune();
}

void AbstractObservable::prune() {
    // Erasing during a notification would shift entries under the running loop; the counter covers
    // nested ones.
    if (notifying_ > 0 || !needsPrune_) return;
    std::erase_if(observers, [](const ObserverInfo& o) { return !o.observer; });
    needsPrune_ = false;
}

}  // namespace fm
