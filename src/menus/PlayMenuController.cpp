/*
 * Pages through the stages of the level menu. start learns the resting place, ties each page to
 * its filler and parks the pages on the right; OpenMenu then brings the current one in. NextStage
 * and PreviousStage settle any slide still running, move the currentStage and previousStage pair
 * and start a new slide. That pair tells the sequence which page enters and which leaves, and
 * slide_ marks a slide in progress. Lock status changes as a slide begins, texts once it has
 * landed.
 */
#include "menus/PlayMenuController.h"

#include "base/log.h"
#include "core/GameManager.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/uikit/button.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "menus/ItemsMenuFillUp.h"
#include "menus/StageContentController.h"

#include <algorithm>

namespace fm {

namespace {
// The UI kit lays an element out from its rectangle, so a page with one is moved there; any
// other page by its local position.
eng::Vec3 placeOf(const eng::Transform& t) {
    if (const auto* rect = t.gameObject().getComponent<eng::RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, t.localPosition().z};
    return t.localPosition();
}

void place(eng::Transform* t, eng::Vec3 p) {
    if (!t) return;
    if (auto* rect = t->gameObject().getComponent<eng::RectTransform>())
        rect->anchoredPosition = {p.x, p.y};
    // Runs for a page with a rectangle too: placeOf takes z from the local position, so z has to
    // be written back here.
    t->setLocalPosition(p);
}

// An unset target leaves the page where it is.
void place(eng::Transform* t, const eng::Ref<eng::Transform>& at) {
    if (const eng::Transform* target = at.get()) place(t, placeOf(*target));
}

// Eases both ends: 0.25 gives 0.15625, 0.5 gives 0.5. The input must stay within 0 and 1, as the
// slide loop ensures; the curve falls again past 1, and the clamp only bounds the result.
float smoothStep01(float t) {
    return std::clamp(t * t * (3 - 2 * t), 0.0f, 1.0f);
}
}  // namespace

void PlayMenuController::Stages::setItemMenuFillUp(ItemsMenuFillUp& element,
                                                   int starsNeededToUnlock) {
    _fromId = element.categorie.fromId;
    _toId = element.categorie.toId;
    // Without an overlay beside the filler the reference becomes empty, and SetLockedStatus then
    // only switches the grid.
    _contentController.reset(element.getComponent<StageContentController>());
    if (StageContentController* content = _contentController.get())
        content->SetStarsToUnlock(starsNeededToUnlock);
    _levelsContainer = element.ViewportContent;
}

void PlayMenuController::start() {
    // The slide adds deltaTime times this speed to its progress, so zero or less would never take
    // it past 1.
    if (_animationSpeed <= 0) {
        eng::log::warn(
            "{}: PlayMenuController._animationSpeed {} would never end a slide; using {}", name(),
            _animationSpeed, kDefaultAnimationSpeed);
        _animationSpeed = kDefaultAnimationSpeed;
    }
    if (eng::Button* previous = _previousButton.get())
        previous->onClick.addListener(*this, [this] { PreviousStage(); });
    if (eng::Button* next = _nextButton.get())
        next->onClick.addListener(*this, [this] { NextStage(); });
    showButton(_previousButton, false);
    // Must come before fillStages, which moves the first page away. Without a first page the
    // described value stays.
    if (eng::Transform* first = pageAt(0)) _correctPos = placeOf(*first);
    fillStages();
}

void PlayMenuController::fillStages() {
    ScenesManager* scenes = scenesOf(world());
    // A mismatch is only reported; the loop still covers every page.
    if (scenes && scenes->stages.size() != _stages.size())
        eng::log::warn(
            "{}: {} stage pages for {} stages of the scenes manager; pages without a "
            "stage show as coming soon",
            name(), _stages.size(), scenes->stages.size());
    for (int k = 0; k < stageCount(); ++k) {
        Stages& stage = _stages[static_cast<std::size_t>(k)];
        eng::Transform* anim = stage._stageAnim.get();
        if (!anim) {
            eng::log::warn("{}: stage page {} has no _stageAnim", name(), k);
            continue;
        }
        const GameStage* gameStage = gameStageAt(k);
        // A page with no stage behind it gets a threshold of 0, and SetLockedStatus shows it as
        // coming soon.
        if (auto* filler = anim->gameObject().getComponent<ItemsMenuFillUp>())
            stage.setItemMenuFillUp(*filler, gameStage ? gameStage->starsNeededToUnlock : 0);
        place(anim, _rightPos);
    }
}

void PlayMenuController::OpenMenu() {
    place(pageAt(currentStage), _correctPos);
    // The buttons are set for the first stage, which is where CloseMenu leaves currentStage.
    showButton(_nextButton, stageCount() > 1);
    showButton(_previousButton, false);
    SetLockedStatus();
    UpdateUi();
}

void PlayMenuController::CloseMenu() {
    stopSlide();
    // The index is reset only after this, as pageAt needs it to find the page on show.
    place(pageAt(currentStage), _rightPos);
    currentStage = 0;
    previousStage = 0;
}

// With three stages, the first call goes from 0 to 1 and shows the previous button; the second
// goes from 1 to 2 and hides the next button, since 2 is the last index.
void PlayMenuController::NextStage() {
    if (currentStage >= stageCount() - 1) return;
    // Has to precede the index changes, because it settles the pages of the slide that was
    // running.
    snapRunningSlide(_leftPos.get());
    previousStage = currentStage;
    ++currentStage;
    if (currentStage >= stageCount() - 1) showButton(_nextButton, false);
    showButton(_previousButton, true);
    page(1);
}

void PlayMenuController::PreviousStage() {
    if (currentStage <= 0) return;
    snapRunningSlide(_rightPos.get());
    previousStage = currentStage;
    --currentStage;
    if (currentStage <= 0) showButton(_previousButton, false);
    showButton(_nextButton, true);
    page(0);
}

// Ends an interrupted slide at once: the current page goes to the centre and the one that was
// leaving to previousEnd, so the next slide starts from settled places.
void PlayMenuController::snapRunningSlide(eng::Transform* previousEnd) {
    stopSlide();
    place(pageAt(currentStage), _correctPos);
    // Before the first paging both indices name the shown page, which must stay to slide out.
    if (previousStage != currentStage && previousEnd)
        place(pageAt(previousStage), placeOf(*previousEnd));
}

void PlayMenuController::page(int sens) {
    slide_ = startSequence(SlideAnimation(sens));
    // Set as the page starts to move, so it slides in with its lock or grid already right.
    SetLockedStatus();
}

void PlayMenuController::stopSlide() {
    if (slide_) stopSequence(slide_);
    // Cleared so that isSliding turns false.
    slide_ = {};
}

eng::Sequence PlayMenuController::SlideAnimation(int sens) {
    eng::Transform* current = pageAt(currentStage);
    eng::Transform* previous = pageAt(previousStage);
    const eng::Transform* from = sens == 1 ? _rightPos.get() : _leftPos.get();
    const eng::Transform* to = sens == 1 ? _leftPos.get() : _rightPos.get();
    // With no start marker the incoming page simply stands in the centre; with no end marker the
    // outgoing one stays where it is.
    const eng::Vec3 start = from ? placeOf(*from) : _correctPos;
    const eng::Vec3 leaveFrom = previous ? placeOf(*previous) : _correctPos;
    const eng::Vec3 leaveTo = to ? placeOf(*to) : leaveFrom;
    float t = 0;
    // At speed 2 and a deltaTime of 0.02, t grows by 0.04 per pass, so a slide takes about 25
    // moves.
    while (t <= 1) {
        const float h = smoothStep01(t);
        place(current, eng::math::lerp(start, _correctPos, h));
        // When both indices give the same page, only the entering move applies; otherwise the two
        // moves would fight over it.
        if (previous != current) place(previous, eng::math::lerp(leaveFrom, leaveTo, h));
        t += eng::Time::deltaTime() * _animationSpeed;
        co_await eng::Wait::fixedStep();
    }
    // Both pages come to rest exactly on their places, as the next paging expects.
    place(current, _correctPos);
    if (previous != current) place(previous, leaveTo);
    slide_ = {};
    UpdateUi();
}

void PlayMenuController::SetLockedStatus() {
    if (currentStage < 0 || currentStage >= stageCount()) return;
    const Stages& stage = _stages[static_cast<std::size_t>(currentStage)];
    const GameStage* gameStage = gameStageAt(currentStage);
    const GameManager* gm = gameManagerOf(world());
    const bool comingSoon = !gameStage || !gameStage->isUnlockable;
    // Coming soon rules out locked, and testing it first keeps a null gameStage from being read.
    // With a threshold of 10, a globalScore of 9 is locked and 10 is open; without a game manager
    // the stage counts as locked.
    const bool locked = !comingSoon && (!gm || gm->globalScore < gameStage->starsNeededToUnlock);
    if (StageContentController* content = stage._contentController.get()) {
        content->SetLockVisibility(locked);
        content->SetComingSoonVisibility(comingSoon);
    }
    if (eng::GameObject* grid = stage._levelsContainer.get())
        grid->setActive(!comingSoon && !locked);
}

void PlayMenuController::UpdateUi() {
    if (currentStage < 0 || currentStage >= stageCount()) return;
    const Stages& stage = _stages[static_cast<std::size_t>(currentStage)];
    if (eng::Text* title = _levelName.get())
        title->setText(traduction(world(), stage._stageName) + ":");
    int total = 0;
    int earned = 0;
    ScenesManager* scenes = scenesOf(world());
    for (int id : ItemsMenuFillUp::existingIds(world(), ItemsMenuFillUp::ITEM_TYPE::LEVEL,
                                               stage._fromId, stage._toId)) {
        // Each existing id adds 3 to the total even when no level record is found, so five ids
        // give 15, and scores of 3 and 2 with the rest at 0 show 5 earned.
        total += ScoreMaxPerLevel;
        if (const SimpleLevel* level = scenes->getLevelFromId(id)) earned += level->Score;
    }
    if (eng::Text* text = _currentStars.get()) text->setText(std::to_string(earned));
    if (eng::Text* text = _totalStars.get()) text->setText(std::to_string(total));
}

void PlayMenuController::showButton(const eng::Ref<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.get()) b->gameObject().setActive(shown);
}

// Gives nullptr for an index out of range or an unset page; place accepts that, so callers pass
// the result straight on.
eng::Transform* PlayMenuController::pageAt(int index) const {
    if (index < 0 || index >= stageCount()) return nullptr;
    return _stages[static_cast<std::size_t>(index)]._stageAnim.get();
}

// The pointer leads into the scenes manager's own vector, so it is fetched for each use and not
// stored.
const GameStage* PlayMenuController::gameStageAt(int index) {
    ScenesManager* scenes = scenesOf(world());
    if (!scenes || index < 0 || index >= static_cast<int>(scenes->stages.size())) return nullptr;
    return &scenes->stages[static_cast<std::size_t>(index)];
}

// The ids, overlay and grid are described, but fillStages overwrites them for a page that has a
// filler.
void PlayMenuController::Stages::describe(eng::TypeInfo<Stages>& t) {
    t.field("_stageName", &Stages::_stageName)
        .field("_stageAnim", &Stages::_stageAnim)
        .field("_fromId", &Stages::_fromId)
        .field("_toId", &Stages::_toId)
        .field("_contentController", &Stages::_contentController)
        .field("_levelsContainer", &Stages::_levelsContainer);
}

// _correctPos is described too, though start replaces it whenever the first page is set.
void PlayMenuController::describe(eng::TypeInfo<PlayMenuController>& t) {
    t.field("_stages", &PlayMenuController::_stages)
        .field("_animationSpeed", &PlayMenuController::_animationSpeed)
        .field("_previousButton", &PlayMenuController::_previousButton)
        .field("_nextButton", &PlayMenuController::_nextButton)
        .field("_levelName", &PlayMenuController::_levelName)
        .field("_currentStars", &PlayMenuController::_currentStars)
        .field("_totalStars", &PlayMenuController::_totalStars)
        .field("_leftPos", &PlayMenuController::_leftPos)
        .field("_rightPos", &PlayMenuController::_rightPos)
        .field("_correctPos", &PlayMenuController::_correctPos)
        .field("currentStage", &PlayMenuController::currentStage)
        .field("previousStage", &PlayMenuController::previousStage)
        .method("OpenMenu", &PlayMenuController::OpenMenu)
        .method("CloseMenu", &PlayMenuController::CloseMenu)
        .method("NextStage", &PlayMenuController::NextStage)
        .method("PreviousStage", &PlayMenuController::PreviousStage);
}

}  // namespace fm
