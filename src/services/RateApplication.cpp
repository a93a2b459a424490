/*
 * Asks the player to rate the game once enough starts of this component have been counted. The
 * counter and the "already asked" flag are kept through the SaverManager, so start decides from
 * saved values. The dialog's reply comes back to YesNoAnswer, which opens the rating page or just
 * records the refusal.
 */
#include "services/RateApplication.h"

#include "core/SaverManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"
#include "ui/DialogBoxManager.h"

namespace fm {

namespace {
void post(eng::World& world, const std::string& name) {
    if (auto* analytics = registryManager<AnalyticsManager>(world))
        analytics->PostAnalyticData(name);
}
}  // namespace

void RateApplication::start() {
    SaverManager* saver = saverOf(world());
    if (!saver) return;
    _hasAlreadyAsked = saver->getBoolParameter(key, false);
    // Counts this start too: a saved 4 becomes 5, and with nothing saved the first start is 1.
    _levelPlayed = saver->getIntParameter(keyCount, 0) + 1;
    // Saved before the early return, so starts that do not ask still move the count on.
    saver->saveIntParameter(keyCount, _levelPlayed);
    // The limit itself does not ask yet: with a limit of 3, starts 1 to 3 return and the fourth
    // asks.
    if (_hasAlreadyAsked || _levelPlayed <= PLAY_NEEDED_BEFORE_ASK) return;
    _hasAlreadyAsked = true;
    // Saved before the dialog opens, so a player who quits without answering is not asked again.
    saver->saveBoolParameter(key, true);
    if (DialogBoxManager* boxes = DialogBoxManager::instance(world()))
        boxes->AskYesNo(traduction(world(), "Do you like this game ?") + "\n" +
                            traduction(world(), "Please rate it to help the indie game studio!"),
                        *this);
}

void RateApplication::RateApplicationClicked() {
    if (auto* social = registryManager<SocialManager>(world())) social->OpenRatingPage();
    post(world(), "Rate app ask: yes");
    if (DialogBoxManager* boxes = DialogBoxManager::instance(world()))
        boxes->ShowOkMessage(traduction(world(), "Thank you!"));
}

// The flag set in start stays set, so a refusal does not bring the question back.
void RateApplication::RateLaterClicked() {
    post(world(), "Rate app ask: no");
}

void RateApplication::YesNoAnswer(bool answer) {
    if (answer)
        RateApplicationClicked();
    else
        RateLaterClicked();
}

void RateApplication::describe(eng::TypeInfo<RateApplication>& t) {
    t.field("PLAY_NEEDED_BEFORE_ASK", &RateApplication::PLAY_NEEDED_BEFORE_ASK)
        .field("key", &RateApplication::key)
        .field("keyCount", &RateApplication::keyCount)
        .method("RateApplicationClicked", &RateApplication::RateApplicationClicked)
        .method("RateLaterClicked", &RateApplication::RateLaterClicked);
}

}  // namespace fm
