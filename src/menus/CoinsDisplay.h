// CoinsDisplay: the menu's coin counter, an observer of the game manager's purse.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <optional>
#include <string>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Registered under "coins" while enabled; the first refresh waits 0.5 s so the purse has been
/// read from the store whatever order the scene starts in.
class CoinsDisplay : public eng::Component, public IObserver {
public:
    static constexpr float kFirstRefreshDelay = 0.5f;

    eng::Ref<eng::Text> coinDisplay;

    void start() override;
    /// Registers again when the counter comes back after being disabled.
    void onEnable() override;
    void onDisable() override;

    /// A coins notice: the counter shows the purse.
    void UpdateFromChange(const std::optional<std::string>& arg) override;
    /// coinDisplay = the purse in decimal.
    void UpdateUI();

    static void describe(eng::TypeInfo<CoinsDisplay>& t);

private:
    void registerAsObserver();

    bool started_ = false;
    bool registered_ = false;
};

}  // namespace fm
