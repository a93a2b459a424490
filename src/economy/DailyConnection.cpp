/*
 * Shows on a button whether an event can be used. The first delayed refresh, clicks and
 * notifications from the events manager all lead to UpdateUI, which asks the manager and switches
 * to the available or the waiting look. The waiting look starts a sequence that rewrites the
 * remaining time and switches the look itself once the event becomes available. The handle
 * countdown_ is shared by both looks, so that at most one countdown is kept.
 */
#include "economy/DailyConnection.h"

#include "economy/EconomyRefs.h"
#include "economy/QuestAndEventsManager.h"
#include "economy/SimpleEventRules.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/text.h"

namespace fm {

void DailyConnection::start() {
    if (auto* events = registryManager<QuestAndEventsManager>(world()))
        events->addObserver(this, eventName);
    if (eng::Button* b = button.get()) b->onClick.addListener(*this, [this] { OnClick(); });
    invoke("UpdateUI", 0.1f, [this] { UpdateUI(); });
}

void DailyConnection::onDestroy() {
    // Undoes the registration made in start, under the same event name, so the manager is not left
    // holding a destroyed observer.
    if (auto* events = registryManager<QuestAndEventsManager>(world()))
        events->removeObserver(this, eventName);
}

void DailyConnection::UpdateUI() {
    auto* events = registryManager<QuestAndEventsManager>(world());
    // A missing manager counts as not available; the countdown started then ends without writing a
    // text.
    if (events && events->isEventAvailable(eventName))
        EventAvailable();
    else
        EventNotAvailable();
}

void DailyConnection::setLook(bool available) {
    if (eng::Button* b = button.get()) b->setInteractable(available);
    if (eng::Image* i = image.get()) i->color.a = available ? 1.0f : 0.5f;
}

void DailyConnection::EventAvailable() {
    // Needed when a click or a notification finds the event available while the countdown is still
    // waiting for its next second.
    if (countdown_) stopSequence(countdown_);
    countdown_ = {};
    if (eng::Text* t = timeLeftText.get()) t->setText(traduction(world(), "Available!"));
    setLook(true);
    if (eng::MoveAnimator* anim = buttonAnim.get()) {
        anim->setEnabled(true);
        anim->moveIn();
    }
}

void DailyConnection::EventNotAvailable() {
    // One countdown at a time, however often the state is refreshed.
    if (countdown_) stopSequence(countdown_);
    countdown_ = startSequence(timeBeforeAvailable());
    setLook(false);
    if (eng::MoveAnimator* anim = buttonAnim.get()) anim->setEnabled(false);
}

eng::Sequence DailyConnection::timeBeforeAvailable() {
    while (true) {
        // Looked up again on each pass, since the manager may disappear during the one-second
        // wait.
        auto* events = registryManager<QuestAndEventsManager>(world());
        if (!events) co_return;
        if (events->isEventAvailable(eventName)) {
            countdown_ = {};  // ends here; EventAvailable must not stop this running sequence
            EventAvailable();
            co_return;
        }
        if (eng::Text* t = timeLeftText.get())
            t->setText(SimpleEventRules::formatSpan(events->GetTimeBeforeAvailable(eventName)));
        co_await eng::Wait::seconds(1);
    }
}

void DailyConnection::describe(eng::TypeInfo<DailyConnection>& t) {
    t.field("button", &DailyConnection::button)
        .field("image", &DailyConnection::image)
        .field("eventName", &DailyConnection::eventName)
        .field("timeLeftText", &DailyConnection::timeLeftText)
        .field("buttonAnim", &DailyConnection::buttonAnim)
        .method("OnClick", &DailyConnection::OnClick);
}

}  // namespace fm
