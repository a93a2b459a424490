/*
 * Opens the rating page through the SocialManager when its button is clicked, then records the
 * click in analytics.
 */
#include "services/RateAppRequest.h"

#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/button.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"

namespace fm {

void RateAppRequest::start() {
    if (eng::Button* button = getComponent<eng::Button>())
        button->onClick.addListener(*this, [this] { OnClick(); });
}

void RateAppRequest::OnClick() {
    auto* social = registryManager<SocialManager>(world());
    // With checkIfAlreadyRated off, hasRatedApp is not consulted and each click goes through. A
    // click stopped here posts no event either.
    if (!social || (checkIfAlreadyRated && social->hasRatedApp())) return;
    social->OpenRatingPage();
    // Analytics is optional; the page has already been requested by this point.
    if (auto* analytics = registryManager<AnalyticsManager>(world()))
        analytics->PostAnalyticData("Rate app clicked");
}

void RateAppRequest::describe(eng::TypeInfo<RateAppRequest>& t) {
    t.field("checkIfAlreadyRated", &RateAppRequest::checkIfAlreadyRated)
        .method("OnClick", &RateAppRequest::OnClick);
}

}  // namespace fm
