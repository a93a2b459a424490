// ObserverInfo: one registration of an observer under an id text.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/ref.h"

#include <string>

namespace fm {

struct ObserverInfo {
    /// Weak: a destroyed observer is skipped and dropped, never called.
    eng::Ref<IObserver> observer;
    int id = 0;  // kept for the numeric constructor; matching only reads idString
    std::string idString;

    ObserverInfo(IObserver* observer_p, int id_p) : observer(observer_p), id(id_p) {}
    ObserverInfo(IObserver* observer_p, std::string id_p)
        : observer(observer_p), idString(std::move(id_p)) {}
};

}  // namespace fm
