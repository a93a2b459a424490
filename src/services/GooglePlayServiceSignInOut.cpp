/*
 * Keeps a caption in step with the sign-in state and turns a click into the opposite action.
 * OnClick does not touch the caption itself: SignIn and SignOut make the service raise
 * EventSignInOut, and the listener added in start then calls Refresh.
 */
#include "services/GooglePlayServiceSignInOut.h"

#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/button.h"
#include "engine/uikit/text.h"
#include "services/PlayService.h"

namespace fm {

void GooglePlayServiceSignInOut::start() {
    // The service registers itself in its awake, so it must have awoken before this for the
    // caption to follow later changes.
    if (PlayService* service = PlayService::Instance(world()))
        service->EventSignInOut.addListener(*this, [this] { Refresh(); });
    if (eng::Button* button = getComponent<eng::Button>())
        button->onClick.addListener(*this, [this] { OnClick(); });
    // The event reports only changes, so the first caption is written here.
    Refresh();
}

void GooglePlayServiceSignInOut::Refresh() {
    PlayService* service = PlayService::Instance(world());
    // Having no service reads as signed out.
    const bool signedIn = service && service->IsSignedIn();
    if (eng::Text* t = _text.get())
        t->setText(traduction(world(), signedIn ? "Sign out from GooglePlay services"
                                                : "Sign in GooglePlay services"));
}

void GooglePlayServiceSignInOut::OnClick() {
    PlayService* service = PlayService::Instance(world());
    if (!service) return;
    if (service->IsSignedIn())
        service->SignOut();
    else
        service->SignIn();
}

void GooglePlayServiceSignInOut::describe(eng::TypeInfo<GooglePlayServiceSignInOut>& t) {
    t.field("_text", &GooglePlayServiceSignInOut::_text)
        .method("OnClick", &GooglePlayServiceSignInOut::OnClick);
}

}  // namespace fm
