// ShowEventTimer: a countdown text showing the time left before a timed event is available.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "platform/clock/local_time.h"

#include <string>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Refreshed once a second, the first time one second after it starts; the event's change
/// stops it, leaving its last text until its scene is loaded again.
class ShowEventTimer : public eng::Component, public IObserver {
public:
    static constexpr float kRefreshPeriod = 1;

    eng::Ref<eng::Text> text;
    std::string eventName;

    /// "hh:mm:ss" of the span's hours, minutes and seconds; whole days are not shown and a
    /// negative span shows negative components ("-01:-02:-03").
    static std::string formatRemaining(platform::Ticks span);

    /// Listens to the event and starts the countdown.
    void start() override;
    void onDisable() override;
    void UpdateFromChange(const std::optional<std::string>& arg) override;

    static void describe(eng::TypeInfo<ShowEventTimer>& t);

private:
    eng::Sequence displayEventTime();
    eng::SequenceHandle countdown_{};
};

}  // namespace fm
