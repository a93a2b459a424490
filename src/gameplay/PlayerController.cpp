/*
 * Keeps the character's bow, arrows and bracers in line with the inventory. start() makes entry 0
 * current and 0.1 s later takes one of two ways: a level equips the bow in use once, while the
 * menu starts the idle loop and observes the inventory, so that a later change of bow is followed.
 * equipWeapon() does the swap for both, and m_activatedBow, read through current(), tells the
 * other methods which entry counts.
 */
#include "gameplay/PlayerController.h"

#include "base/log.h"
#include "base/random.h"
#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/animation/animator.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/WeaponManager.h"

namespace fm {

namespace {
constexpr int kBracerId = 202;
GameInventoryManager* inventory(eng::World& w) {
    return registryManager<GameInventoryManager>(w);
}
}  // namespace

int PlayerController::arrowTemplateIndex(int arrowItemId) {
    switch (arrowItemId) {
        case 101:
            return 1;
        case 102:
            return 2;
        case 103:
            return 3;
        default:
            return 0;
    }
}

const PlayerController::BowsList* PlayerController::current() const {
    // One range check covers the -1 from before start() and an empty list. The result points into
    // m_bowsList, so it must not be held across a change of that list.
    if (m_activatedBow < 0 || m_activatedBow >= int(m_bowsList.size())) return nullptr;
    return &m_bowsList[std::size_t(m_activatedBow)];
}

WeaponManager* PlayerController::getCurrentWeaponManager() const {
    const BowsList* entry = current();
    return entry ? entry->bowManager.get() : nullptr;
}

void PlayerController::start() {
    if (!m_playerAnimator) m_playerAnimator = getComponent<eng::Animator>();
    if (!m_bowsList.empty()) m_activatedBow = 0;
    if (m_menuMode)
        invoke("initializeMenuMode", 0.1f, [this] { initializeMenuMode(); });
    else
        invoke("preEquipWeapon", 0.1f, [this] { preEquipWeapon(); });
}

void PlayerController::preEquipWeapon() {
    GameInventoryManager* inv = inventory(world());
    SimpleItem* bow = inv ? inv->getWeaponUsed() : nullptr;
    // No bow in the weapon slot (or the slot names another kind of item): keep the current
    // bow, activated so that the level can still be played.
    if (bow)
        equipWeapon(bow->Id);
    else if (const BowsList* entry = current())
        equipWeapon(entry->id);
    applyBracers();
}

void PlayerController::equipWeapon(int id) {
    // The old model is hidden while m_activatedBow still names it; after the search below the
    // index may have moved on.
    if (const BowsList* entry = current())
        if (eng::GameObject* model = entry->bowObject.get()) model->setActive(false);
    // The first entry with the id wins. When none has it the index stays, and the model just
    // hidden is shown again below.
    for (std::size_t i = 0; i < m_bowsList.size(); ++i)
        if (m_bowsList[i].id == id) {
            m_activatedBow = int(i);
            break;
        }
    const BowsList* entry = current();
    if (!entry) return;
    if (eng::GameObject* model = entry->bowObject.get()) model->setActive(true);
    // The menu character only shows the model; its weapon is neither activated nor given arrows.
    if (m_menuMode) return;
    WeaponManager* weapon = entry->bowManager.get();
    if (!weapon) return;
    weapon->TakeForTheFirstTime();
    weapon->ActivateWeapon();
    GameInventoryManager* inv = inventory(world());
    SimpleItem* arrows = inv ? inv->getAmoUsed() : nullptr;
    // With no arrows in use the id 100 falls to the default case and gives index 0. Id 102 gives
    // index 2; if m_arrowsList holds only two templates, 2 < 2 fails and template 0 is used
    // instead.
    std::size_t index = std::size_t(arrowTemplateIndex(arrows ? arrows->Id : 100));
    if (index < m_arrowsList.size())
        weapon->setAmoTemplate(m_arrowsList[index]);
    else if (!m_arrowsList.empty())
        weapon->setAmoTemplate(m_arrowsList[0]);
    else
        eng::log::warn("{}: PlayerController.m_arrowsList is empty; the bow has no arrows", name());
}

void PlayerController::applyBracers() {
    GameInventoryManager* inv = inventory(world());
    SimpleItem* bracer = inv ? inv->getItemFromID(kBracerId) : nullptr;
    // Without the inventory or the item, all four bracer objects stay as the scene has them.
    if (!bracer) return;
    bool owned = bracer->hasObject();
    // The A pair shows while the item is not owned and the B pair once it is, so the two loops
    // must use opposite flags.
    for (auto* ref : {&bracerALeft, &bracerARight})
        if (eng::GameObject* o = ref->get()) o->setActive(!owned);
    for (auto* ref : {&bracerBLeft, &bracerBRight})
        if (eng::GameObject* o = ref->get()) o->setActive(owned);
}

void PlayerController::initializeMenuMode() {
    startSequence(MenuIdleLoop());
    if (GameInventoryManager* inv = inventory(world())) {
        // One subscription is made for each bow, keyed by its id as text (id 7 gives "7").
        // onDestroy() builds the same keys from the same list, so the ids must not change in
        // between.
        for (const BowsList& entry : m_bowsList)
            inv->addObserver(this, std::to_string(entry.id));
        observing_ = true;
    }
    // Brings the model in line with the bow already in use, without waiting for a change; the
    // argument is ignored.
    UpdateFromChange(std::nullopt);
    applyBracers();
}

void PlayerController::onDestroy() {
    // observing_ is set only after the subscriptions are made, so a menu character destroyed in
    // its first 0.1 s has nothing to remove.
    if (!m_menuMode || !observing_) return;
    GameInventoryManager* inv = inventory(world());
    if (!inv) return;
    for (const BowsList& entry : m_bowsList)
        inv->removeObserver(this, std::to_string(entry.id));
}

eng::Sequence PlayerController::MenuIdleLoop() {
    for (;;) {
        // The animator is looked up again on each pass, so losing it skips the gesture but does
        // not end the loop.
        if (eng::Animator* animator = m_playerAnimator.get()) {
            int idle = random().value() <= 0.1f ? 0 : random().range(1, 3);
            animator->setInteger("Idle", idle);
        }
        co_await eng::Wait::seconds(3);
    }
}

void PlayerController::UpdateFromChange(const std::optional<std::string>&) {
    GameInventoryManager* inv = inventory(world());
    SimpleItem* bow = inv ? inv->getWeaponUsed() : nullptr;
    if (!bow) return;
    const BowsList* entry = current();
    // A notification that leaves the bow in use unchanged stops here, so it neither replays the
    // equip animation nor switches the model off and on.
    if (entry && entry->id == bow->Id) return;
    if (m_menuMode) PlayEquipBowAnimation();
    equipWeapon(bow->Id);
}

void PlayerController::PlayEquipBowAnimation() {
    if (eng::Animator* animator = m_playerAnimator.get()) animator->setTrigger("EquipBow");
}

void PlayerController::RaiseBow() {
    if (WeaponManager* weapon = getCurrentWeaponManager()) weapon->LeftFireDown();
}

void PlayerController::BowsList::describe(eng::TypeInfo<BowsList>& t) {
    t.field("bowManager", &BowsList::bowManager)
        .field("bowObject", &BowsList::bowObject)
        .field("id", &BowsList::id);
}

void PlayerController::describe(eng::TypeInfo<PlayerController>& t) {
    t.field("m_menuMode", &PlayerController::m_menuMode)
        .field("m_bowsList", &PlayerController::m_bowsList)
        .field("m_arrowsList", &PlayerController::m_arrowsList)
        .field("bracerALeft", &PlayerController::bracerALeft)
        .field("bracerARight", &PlayerController::bracerARight)
        .field("bracerBLeft", &PlayerController::bracerBLeft)
        .field("bracerBRight", &PlayerController::bracerBRight)
        .field("m_playerAnimator", &PlayerController::m_playerAnimator)
        .method("equipWeapon", &PlayerController::equipWeapon)
        .method("PlayEquipBowAnimation", &PlayerController::PlayEquipBowAnimation)
        .method("RaiseBow", &PlayerController::RaiseBow);
}

}  // namespace fm
