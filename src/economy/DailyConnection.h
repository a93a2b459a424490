// DailyConnection: a button that shows whether an event is available and, until it is, how
// long is left.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class Button;
class Image;
class Text;
class MoveAnimator;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Listens to the events manager under `eventName`. While the event is unavailable the button
/// is dimmed and not interactable, and the text counts down every second as [-][d.]hh:mm:ss
/// (with seven fraction digits when the time left has a fraction of a second).
class DailyConnection : public eng::Component, public IObserver {
public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Image> image;
    std::string eventName;
    eng::Ref<eng::Text> timeLeftText;
    eng::Ref<eng::MoveAnimator> buttonAnim;

    /// Registers with the events manager, listens to the button, refreshes 0.1 s later.
    void start() override;
    void onDestroy() override;
    void UpdateFromChange(const std::optional<std::string>&) override { UpdateUI(); }

    void UpdateUI();
    void OnClick() { UpdateUI(); }
    void EventAvailable();
    void EventNotAvailable();

    static void describe(eng::TypeInfo<DailyConnection>& t);

private:
    eng::Sequence timeBeforeAvailable();
    void setLook(bool available);
    eng::SequenceHandle countdown_;
};

}  // namespace fm
