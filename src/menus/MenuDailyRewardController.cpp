/*
 * Runs the daily gift from opening to closing. OpenMenu restores the box and draws the number of
 * taps; OnClick counts them down and, on the last one, bursts the box, triggers the event and
 * books the reminder. The burst starts a sequence that elects a chest, slides it in and opens it
 * after a wait. chestElected links that sequence to CloseMenu, which stops what is still pending
 * before it shuts and hides the chests.
 */
#include "menus/MenuDailyRewardController.h"

#include "base/random.h"
#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "economy/QuestAndEventsManager.h"
#include "engine/animation/animator.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/move_animator.h"
#include "menus/ChestManager.h"
#include "menus/IGiftReminder.h"
#include "world/SoundManager.h"

namespace fm {

namespace {
const char* const kReminderTitle = "Fletchmoor";
// Goes through traduction before it is handed over, unlike the title, so an edit here changes the
// string given to that call.
const char* const kReminderText = "A new treasur chest is available! Come to get your reward";
const char* const kReminderIcon = "anp_star2";
}  // namespace

// With three shares of 0.33, r = 0.5 fails the first range, s becomes 0.33, and 0.5 < 0.66 picks
// chest 1. The shares sum to 0.99, so r = 0.995 falls through to chest 0.
int MenuDailyRewardController::electChest(const std::vector<chestComponent>& chests, float r) {
    float s = 0;
    for (std::size_t i = 0; i < chests.size(); ++i) {
        if (s <= r && r < s + chests[i].proba) return static_cast<int>(i);
        s += chests[i].proba;
    }
    return 0;
}

void MenuDailyRewardController::start() {
    hideChests();
}

void MenuDailyRewardController::hideChests() {
    for (const chestComponent& c : chests)
        if (ChestManager* chest = c.chest.get()) chest->gameObject().setActive(false);
}

void MenuDailyRewardController::showBox(bool whole) {
    if (eng::GameObject* mesh = pandoraIdleMesh.get()) mesh->setActive(whole);
    if (eng::GameObject* burst = pandoraDestroyMesh.get()) burst->setActive(!whole);
}

void MenuDailyRewardController::tap() {
    if (eng::Animator* box = pandoraIdle.get()) box->setTrigger("tap");
}

void MenuDailyRewardController::OpenMenu() {
    if (eng::Animator* box = pandoraIdle.get()) box->setBool("Idle", true);
    showBox(true);
    // The name is the handle by which CloseMenu cancels this call if the menu shuts within the
    // delay.
    invoke("MoveInBox", kBoxMoveInDelay, [this] {
        if (eng::MoveAnimator* anim = pandoraAnim.get()) anim->moveIn(false);
    });
    tapNecessary = random().range(kMinTaps, kMaxTapsExclusive);
    if (eng::Animator* box = pandoraIdle.get()) box->setBool("Idle", true);
    tap();
}

// A draw of 3 gives two plain taps and a burst on the third. The counter then stands at 0, so
// later taps only shake the box until OpenMenu draws again.
void MenuDailyRewardController::OnClick() {
    QuestAndEventsManager* events = registryManager<QuestAndEventsManager>(world());
    if (!events || !events->isEventAvailable(eventName)) return;
    const int before = tapNecessary--;
    if (before != 1) {
        tap();
        return;
    }
    OpenGiftBox();
    events->TriggerEvent(eventName);
    // Comes after TriggerEvent, because the reminder's delay is read from the event's time before
    // it is available again.
    scheduleReminder();
}

void MenuDailyRewardController::scheduleReminder() {
    QuestAndEventsManager* events = registryManager<QuestAndEventsManager>(world());
    IGiftReminder* reminder = world().findObjectOfType<IGiftReminder>();
    if (!events || !reminder) {
        if (GameManager* gm = gameManagerOf(world()))
            gm->LogWarn(name(), "No reminder service in this scene: no reminder is scheduled");
        return;
    }
    reminder->SetNotification(kReminderTitle, traduction(world(), kReminderText),
                              events->GetTimeBeforeAvailable(eventName), kReminderIcon,
                              eng::Color{0, 1, 1, 1});
}

void MenuDailyRewardController::OpenGiftBox() {
    if (eng::Animator* box = pandoraIdle.get()) box->setBool("Idle", false);
    showBox(false);
    OpenRandomChest();
    if (eng::MoveAnimator* anim = pandoraAnim.get()) anim->moveOut(false);
    if (SoundManager* sound = SoundManager::of(world()))
        sound->playAudioClipOneShot(pandoraBrakeClip);
}

void MenuDailyRewardController::OpenRandomChest() {
    // The handle is kept so that CloseMenu can stop the sequence during its wait.
    chestSequence_ = startSequence(OpenRandomChestAnimation());
}

eng::Sequence MenuDailyRewardController::OpenRandomChestAnimation() {
    chestElected = electChest(chests, random().value());
    // electChest returns 0 for an empty list too, so the list is checked before the index is used.
    ChestManager* elected =
        chests.empty() ? nullptr : chests[static_cast<std::size_t>(chestElected)].chest.get();
    if (elected) elected->gameObject().setActive(true);
    if (eng::MoveAnimator* anim = chestAnim.get()) anim->moveIn(false);
    co_await eng::Wait::seconds(kChestOpenDelay);
    // Looked up again: the chest may have gone with its scene during the wait.
    if (!chests.empty())
        if (ChestManager* chest = chests[static_cast<std::size_t>(chestElected)].chest.get())
            chest->OpenChestOnMainMenu();
}

void MenuDailyRewardController::CloseMenu() {
    // Stopped first: otherwise a chest still in its two-second wait would open after the menu had
    // closed.
    stopSequence(chestSequence_);
    cancelInvoke("MoveInBox");
    if (eng::MoveAnimator* anim = chestAnim.get()) anim->moveOut(false);
    // The index starts at 0 and is also a described field, so it is checked against the list.
    // Closing before a burst uses whatever index was last set.
    if (chestElected >= 0 && static_cast<std::size_t>(chestElected) < chests.size())
        if (ChestManager* chest = chests[static_cast<std::size_t>(chestElected)].chest.get())
            chest->CloseChest();
    hideChests();
}

void MenuDailyRewardController::chestComponent::describe(eng::TypeInfo<chestComponent>& t) {
    t.field("chest", &chestComponent::chest).field("proba", &chestComponent::proba);
}

// The tap counter and the elected index are described along with the scene references; OpenGiftBox
// and the other private helpers are not.
void MenuDailyRewardController::describe(eng::TypeInfo<MenuDailyRewardController>& t) {
    t.field("eventName", &MenuDailyRewardController::eventName)
        .field("chests", &MenuDailyRewardController::chests)
        .field("chestAnim", &MenuDailyRewardController::chestAnim)
        .field("pandoraAnim", &MenuDailyRewardController::pandoraAnim)
        .field("pandoraIdle", &MenuDailyRewardController::pandoraIdle)
        .field("pandoraIdleMesh", &MenuDailyRewardController::pandoraIdleMesh)
        .field("pandoraDestroyMesh", &MenuDailyRewardController::pandoraDestroyMesh)
        .field("pandoraBrakeClip", &MenuDailyRewardController::pandoraBrakeClip)
        .field("chestElected", &MenuDailyRewardController::chestElected)
        .field("tapNecessary", &MenuDailyRewardController::tapNecessary)
        .method("OnClick", &MenuDailyRewardController::OnClick)
        .method("OpenRandomChest", &MenuDailyRewardController::OpenRandomChest)
        .method("OpenMenu", &MenuDailyRewardController::OpenMenu)
        .method("CloseMenu", &MenuDailyRewardController::CloseMenu);
}

}  // namespace fm
