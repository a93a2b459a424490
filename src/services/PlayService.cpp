/*
 * Connects the game to the World's GamesService: it signs in, reports scores and achievements, and
 * turns the service's screen data into lines for a GamesPanel. The first instance to awake
 * registers itself in PlatformServices and becomes live; only a live one hooks up to the service
 * and the GameManager, and onDestroy undoes both. New scores come in through UpdateFromChange. A
 * request to show a screen goes out to the service and returns through the ScreenListener methods.
 */
#include "services/PlayService.h"

#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "services/GamesPanel.h"
#include "services/PlatformServices.h"

#include <fmt/format.h>

namespace fm {

namespace {
constexpr const char* kCaller = "PlayService";
}

PlayService* PlayService::Instance(eng::World& world) {
    // The reference is held as a plain Component, so the cast restores the type and gives null
    // when it is empty.
    return dynamic_cast<PlayService*>(PlatformServices::of(world).playService.get());
}

platform::games::GamesService& PlayService::games() {
    return PlatformServices::of(world()).games();
}

void PlayService::log(const std::string& text) {
    if (GameManager* gm = gameManagerOf(world())) gm->Log(kCaller, text);
}

void PlayService::awake() {
    PlatformServices& services = PlatformServices::of(world());
    // Finding itself registered is no conflict; only a different instance makes this one give way.
    if (services.playService && services.playService.get() != this) {
        if (GameManager* gm = gameManagerOf(world()))
            gm->LogError(kCaller,
                         "An instance of GPlayService singleton already exists. Destroying this "
                         "instance ...");
        world().destroy(*this);
        return;
    }
    services.playService = eng::Ref<eng::Component>(this);
    live_ = true;
}

void PlayService::start() {
    // A duplicate never becomes live, so it neither signs in again nor observes the score.
    if (!live_) return;
    games().setScreenListener(this);
    SignIn();
    if (GameManager* gm = gameManagerOf(world())) {
        gm->addObserver(this, "score");
        // The observer hears only later changes, so the current score is posted here, provided the
        // sign-in is already complete.
        if (IsSignedIn()) PostScore(gm->globalScore);
    }
}

void PlayService::onDestroy() {
    // Without this check a departing duplicate would clear the screen listener that belongs to the
    // live instance.
    if (!live_) return;
    games().setScreenListener(nullptr);
    if (GameManager* gm = gameManagerOf(world())) gm->removeObserver(this, "score");
}

void PlayService::SignIn() {
    // The event follows a failed result as well, so listeners have to ask IsSignedIn rather than
    // assume success.
    games().authenticate([this](platform::games::SignInStatus status) {
        log(std::string("Player signed result:  ") + platform::games::toString(status));
        EventSignInOut.invoke();
    });
}

void PlayService::SignOut() {
    games().signOut();
    // Raised after signOut because listeners read the state again.
    EventSignInOut.invoke();
}

bool PlayService::IsSignedIn() {
    return games().isAuthenticated();
}

void PlayService::PostScore(int score) {
    games().reportScore(score, leaderboard_best_score, [this](bool success) {
        log(std::string("Score posted result: ") + (success ? "true" : "false"));
    });
}

void PlayService::ShowLeaderboard() {
    // The screen is requested whatever the sign-in gives; its entries arrive in
    // showLeaderboardScreen.
    if (!IsSignedIn()) SignIn();
    games().showLeaderboard(leaderboard_best_score);
}

void PlayService::UnlockAchivment(const std::string& id) {
    // Reports full progress in one go, unlike IncrementAchievment, which adds steps.
    games().reportProgress(id, 100.0);
}

void PlayService::IncrementAchievment(const std::string& id, int step) {
    games().incrementAchievement(id, step);
}

void PlayService::ShowAchievmentsUI() {
    games().showAchievements();
}

// The argument is ignored: the score is read from the GameManager, and nothing is posted while
// signed out.
void PlayService::UpdateFromChange(const std::optional<std::string>&) {
    GameManager* gm = gameManagerOf(world());
    if (gm && IsSignedIn()) PostScore(gm->globalScore);
}

GamesPanel* PlayService::panel() {
    // Searched for again whenever the reference is empty. The result can still be null, so both
    // screens check it.
    if (!screensPanel) screensPanel = world().findObjectOfType<GamesPanel>(true);
    return screensPanel.get();
}

void PlayService::showLeaderboardScreen(
    const std::string&, const std::vector<platform::games::LeaderboardEntry>& entries) {
    std::vector<std::string> lines;
    // The rank is the position in the list, so the service's order counts: a first entry of
    // "Player" with 250 reads "1. Player  250".
    for (std::size_t i = 0; i < entries.size(); ++i)
        lines.push_back(fmt::format("{}. {}  {}", i + 1, entries[i].player, entries[i].score));
    if (GamesPanel* p = panel()) p->ShowEntries("Leaderboard", lines);
}

void PlayService::showAchievementsScreen(
    const std::vector<platform::games::AchievementEntry>& entries) {
    std::vector<std::string> lines;
    // An unlocked entry shows the translated word, a locked one its step count, such as the id
    // followed by 3.
    for (const auto& e : entries)
        lines.push_back(e.unlocked ? e.id + "  " + traduction(world(), "Unlocked")
                                   : fmt::format("{}  {}", e.id, e.steps));
    if (GamesPanel* p = panel()) p->ShowEntries("Achievements", lines);
}

void PlayService::describe(eng::TypeInfo<PlayService>& t) {
    t.field("_debugText", &PlayService::_debugText)
        .field("screensPanel", &PlayService::screensPanel)
        .field("EventSignInOut", &PlayService::EventSignInOut)
        .method("SignIn", &PlayService::SignIn)
        .method("SignOut", &PlayService::SignOut)
        .method("PostScore", &PlayService::PostScore)
        .method("ShowLeaderboard", &PlayService::ShowLeaderboard)
        .method("UnlockAchivment", &PlayService::UnlockAchivment)
        .method("ShowAchievmentsUI", &PlayService::ShowAchievmentsUI);
}

}  // namespace fm
