/*
 * Offers a rewarded video for coins in steps that span several frames. ShowAd puts the question in
 * the yes/no box with this component as the asker, the box brings the answer back through
 * YesNoAnswer, and a yes hands the advertising manager a callback that ends in payReward. The
 * amount is read from that manager for the question and again for the payment.
 */
#include "services/ShowAdRequest.h"

#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "services/AdvertismentManager.h"
#include "ui/DialogBoxManager.h"

namespace fm {

namespace {
// Pays nothing when the game manager or the advertising manager is absent.
void payReward(eng::World& world) {
    auto* ads = registryManager<AdvertismentManager>(world);
    if (GameManager* gm = gameManagerOf(world); gm && ads)
        gm->AddCoinsWithEffect(ads->rewardedCoinsPerVideo);
}
}  // namespace

void ShowAdRequest::ShowAd() {
    auto* ads = registryManager<AdvertismentManager>(world());
    if (!ads || !ads->CanShowRewardedVideo()) return;
    DialogBoxManager* boxes = DialogBoxManager::instance(world());
    if (!boxes) return;
    eng::World& w = world();
    boxes->AskYesNo(traduction(w, "Watch a small video clip to earn") + " " +
                        std::to_string(ads->rewardedCoinsPerVideo) + " " + traduction(w, "coins") +
                        "?",
                    *this);
}

void ShowAdRequest::YesNoAnswer(bool answer) {
    if (!answer) return;
    // Looked up afresh, because ShowAd keeps nothing while the question is open.
    auto* ads = registryManager<AdvertismentManager>(world());
    if (!ads) return;
    // Through the World, not this button: it may be gone when the video ends.
    ads->ShowRewardedVideoAd([w = &world()] { payReward(*w); });
}

void ShowAdRequest::VideoAdFinished() {
    payReward(world());
}

void ShowAdRequest::describe(eng::TypeInfo<ShowAdRequest>& t) {
    t.method("ShowAd", &ShowAdRequest::ShowAd)
        .method("YesNoAnswer", &ShowAdRequest::YesNoAnswer)
        .method("VideoAdFinished", &ShowAdRequest::VideoAdFinished);
}

}  // namespace fm
