// ReplayShotButton: the result dialog's "Replay last shot": plays the last recorded flight in
// the arrow camera with the dialog out of the way, then brings the dialog back.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ReplayShotButton : public eng::Component {
public:
    static constexpr const char* kName = "ButtonReplayShot";
    static constexpr const char* kLabel = "Replay last shot";

    /// What hides while the flight plays.
    eng::Ref<eng::GameObject> dialog;

    /// Makes the button in `row` from a copy of the row's `model` button (its look and label),
    /// once: nothing when the row has it already or has no such model.
    static void addTo(eng::Transform& row, const char* model, eng::GameObject& dialog);

    void Replay();
    /// Shown only when the level has an arrow camera and a flight to show.
    void refresh();

    static void describe(eng::TypeInfo<ReplayShotButton>& t);
};

}  // namespace fm
