/*
 * Builds the world the service tests run in and loads its main scene. The constructor registers
 * the component types and adds the ads, platform services and analytics as subsystems, so they are
 * in place before a scene is loaded. Ownership of each double moves into the world, while a raw
 * pointer taken beforehand lets tests read it; those pointers are good for as long as the world
 * lives. load() can be called repeatedly on one world, which is how tests play several arrivals.
 */
#include "services_world.h"

#include "core/Analytics.h"
#include "core/GameManager.h"
#include "economy/EconomyTypes.h"
#include "engine/audio/audio_setup.h"
#include "engine/scene/world.h"
#include "services/AdsService.h"
#include "services/PlatformServices.h"
#include "services/ServicesTypes.h"
#include "world/WorldAudioTypes.h"

namespace fm::test {

namespace {
/// The managers' economy and sound types; the interface's come with UiWorld.
void registerServicesTestTypes(eng::TypeRegistry& t) {
    registerEconomyTypes(t);
    registerWorldAudioTypes(t);
    eng::registerAudioTypes(t);
    registerServicesTypes(t);
}
}  // namespace

ServicesWorld::ServicesWorld(Setup setup)
    : u(registerServicesTestTypes), social_(std::move(setup.social)) {
    auto network = std::make_unique<platform::ads::HouseAdNetwork>(std::move(setup.ads));
    ads = network.get();
    world().addSubsystem(std::make_unique<AdsService>(std::move(network)));

    PlatformServices::Config c;
    auto opener = std::make_unique<platform::RecordingUrlOpener>();
    urls = opener.get();
    c.urls = std::move(opener);
    auto note = std::make_unique<platform::RecordingNotifier>();
    notifier = note.get();
    // The reminders take the notifier by dereferencing note, so they must be built before note is
    // moved from below. The move hands over ownership but leaves the object at the same address.
    auto book = std::make_unique<platform::LocalReminders>(setup.remindersFile, *note);
    reminders = book.get();
    c.notifier = std::move(note);
    c.reminders = std::move(book);
    auto local = std::make_unique<platform::games::LocalGamesService>("", "Player");
    games = local.get();
    c.games = std::move(local);
    world().addSubsystem(std::make_unique<PlatformServices>(std::move(c)));

    auto sink = std::make_unique<platform::RecordingAnalytics>();
    analytics = sink.get();
    world().addSubsystem(std::make_unique<Analytics>(std::move(sink)));
}

void ServicesWorld::load(const std::string& objects) {
    // The social members are spliced in as raw JSON, and the comma before the extra objects is
    // added only when there are some, since a trailing comma would break the array.
    const std::string scene =
        R"({"objects": [{"template": "Managers", "overrides": {"": {"SocialManager": {)" + social_ +
        R"(}}}},
        {"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
            {"name": "Boxes", "components": {"DialogBoxManager": {
                "yesNoDialogBox": "@/Canvas/YesNo:InfoDisplayController",
                "okDialogBox": "@/Canvas/Ok:InfoDisplayController"}}},)" +
        panelObject("YesNo", "InfoDisplayController", R"("text": "./Panel:Text")") + ", " +
        panelObject("Ok", "InfoDisplayController", R"("text": "./Panel:Text")") + "]}" +
        (objects.empty() ? "" : ", " + objects) + "]}";
    u.cw.tw.loadScene("MainScene", scene);
    u.step();
}

int ServicesWorld::coins() {
    return u.cw.game().coins;
}

}  // namespace fm::test
