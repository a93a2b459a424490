/*
 * Forwards a button press to the games service that PlayService::Instance finds for this world;
 * when there is none, the press only writes a warning.
 */
#include "menus/LeaderboardButton.h"

#include "base/log.h"
#include "engine/scene/reflection.h"
#include "services/PlayService.h"

namespace fm {

void LeaderboardButton::ShowLeaderboard() {
    PlayService* service = PlayService::Instance(world());
    if (!service) {
        eng::log::warn("{}: LeaderboardButton: no games service in this run", name());
        return;
    }
    service->ShowLeaderboard();
}

void LeaderboardButton::describe(eng::TypeInfo<LeaderboardButton>& t) {
    t.method("ShowLeaderboard", &LeaderboardButton::ShowLeaderboard);
}

}  // namespace fm
