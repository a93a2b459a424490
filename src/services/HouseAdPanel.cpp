/*
 * Mirrors the house network's current ad by polling it in update: the panel opens when an ad
 * appears, counts down while it lasts and hides once it is gone. The network owns the ad and its
 * time; this class remembers only what it last displayed.
 */
#include "services/HouseAdPanel.h"

#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/button.h"
#include "engine/uikit/text.h"
#include "services/AdsService.h"

#include <cmath>

namespace fm {

void HouseAdPanel::start() {
    if (eng::Button* b = closeButton.get()) b->onClick.addListener(*this, [this] { Close(); });
    show(false);
}

void HouseAdPanel::show(bool on) {
    visible_ = on;
    // No real countdown is negative, so -1 makes the next ad write its number even if it equals
    // the last one shown.
    shownSeconds_ = -1;
    if (eng::GameObject* p = panel.get()) p->setActive(on);
}

void HouseAdPanel::update() {
    platform::ads::HouseAdNetwork* network = AdsService::houseOf(world());
    // Null both without a house network and without an ad on screen, so either case hides the
    // panel.
    const auto* ad = network && network->shown() ? &*network->shown() : nullptr;
    if (!ad) {
        if (visible_) show(false);
        return;
    }
    if (!visible_) {
        show(true);
        if (eng::Text* t = adText.get()) t->setText(traduction(world(), ad->text));
    }
    // Rounded up, so 2.3 seconds left reads 3, and 0 appears only when the time is used up.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, ad->secondsLeft)));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (eng::Text* t = countdownText.get())
        t->setText(ad->rewarded ? traduction(world(), "Reward in") + " " + std::to_string(seconds)
                                : std::to_string(seconds));
}

void HouseAdPanel::Close() {
    if (platform::ads::HouseAdNetwork* network = AdsService::houseOf(world())) network->close();
    // Polls at once, so the panel need not wait for the next frame to follow the close.
    update();
}

void HouseAdPanel::describe(eng::TypeInfo<HouseAdPanel>& t) {
    t.field("panel", &HouseAdPanel::panel)
        .field("adText", &HouseAdPanel::adText)
        .field("countdownText", &HouseAdPanel::countdownText)
        .field("closeButton", &HouseAdPanel::closeButton)
        .method("Close", &HouseAdPanel::Close);
}

}  // namespace fm
