// fletchmoor: the game's command line, then one run of the application.
#include "app/autoplay_round.h"
#include "app/pose_hash.h"
#include "app/save_burst.h"
#include "app/type_lists.h"
#include "core/CoreTypes.h"
#include "engine/app/application.h"
#include "engine/scene/reflection.h"
#include "engine/startup/run_setup.h"
#include "gameplay/AutoplayBot.h"
#include "gameplay/LevelReport.h"
#include "platform/prefs/save_dir.h"
#include "platform/prefs/save_folder_lock.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

namespace {
// At this bound width times height is 268,435,456, which still fits a 32-bit int, even at four
// bytes a pixel.
constexpr int kMaxScreenSide = 16384;

/// "640x360" -> 640, 360; false unless both are whole numbers in [1, kMaxScreenSide].
bool parseSize(const std::string& text, int& width, int& height) {
    // The first lowercase x splits the text. A second one, as in "640x360x2", stays in the height
    // part, where the number ends early and the size is refused.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // from_chars skips no spaces, accepts no plus sign and reports overflow through ec. Comparing
    // end with last refuses trailing text such as "640px"; "-5" parses and is then refused by the
    // range test.
    auto side = [](const char* first, const char* last, int& out) {
        auto [end, ec] = std::from_chars(first, last, out);
        return ec == std::errc() && end == last && first != last && out > 0 &&
               out <= kMaxScreenSide;
    };
    const char* s = text.data();
    // For "640x" the height range is empty and refused. A failed call may already have written
    // width, but the failed check makes main return before the size is used.
    return side(s, s + x, width) && side(s + x + 1, s + text.size(), height);
}
}  // namespace

int main(int argc, char** argv) {
    // The options below are bound to the members of o, so it must outlive the parse. A member
    // whose option is not given keeps its default.
    eng::AppOptions o;
    CLI::App cli{"Fletchmoor: a 3D archery game"};
    cli.add_flag("--headless", o.headless,
                 "Run without a window, renderer or sound, with a fixed frame delta");
    cli.add_option("--scene", o.scene,
                   "Start in this scene instead of the first of the build list");
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--input-script", o.inputScript, "Play the timed input events of this JSON file")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of frame FRAME (default the last): FILE[@FRAME]");
    cli.add_option("--ui-dump", o.uiDump,
                   "Write the visible interface elements as JSON at frame FRAME (default the "
                   "last): FILE[@FRAME]");
    std::string size;
    // The validator does the real work: it writes o.width and o.height through the captured
    // reference and returns an empty string to accept. The bound string is not read after the
    // parse.
    cli.add_option("--size", size, "Window or headless screen size in pixels, WxH")
        ->check(CLI::Validator(
            [&o](std::string& text) {
                return parseSize(text, o.width, o.height)
                           ? std::string()
                           : "expected WIDTHxHEIGHT, two whole numbers from 1 to " +
                                 std::to_string(kMaxScreenSide) + ", got \"" + text + "\"";
            },
            "WxH"));
    cli.add_option("--lang", o.lang, "Language of the texts")->check(CLI::IsMember({"en", "fr"}));
    cli.add_option("--save-dir", o.saveDir,
                   "Folder of the saved progress (default: the user's data folder)");
    cli.add_option("--data-dir", o.dataDir,
                   "The game's data folder (default: the one beside the program)");
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--dt", o.dt, "Frame delta of headless runs, in seconds")
        ->check(CLI::Range(0.001, 1.0));
    cli.add_flag("--check-data", o.checkData,
                 "Load every data file, list every problem, exit 1 if any");
    cli.add_flag("--watch", o.watch,
                 "Reload the level when a scene or template file it uses is saved (checked "
                 "first: a broken edit is reported and the level kept); a headless run keeps "
                 "to the wall clock");
    // The pointer is kept so that the positional key can depend on this option.
    auto* prefs =
        cli.add_option("--prefs", o.prefs, "Read the saved progress: dump, get KEY, verify")
            ->check(CLI::IsMember({"dump", "get", "verify"}));
    cli.add_option("prefs-key", o.prefsKey, "The key for --prefs get")->needs(prefs);
    auto* autoplay =
        cli.add_flag("--autoplay", o.autoplay,
                     "A bot plays every level the run reaches; the run ends with the first result "
                     "unless --levels, --frames or --seconds sets the limit");
    // Without --levels the count stays 0, which the setup further down takes as no round. The
    // validator accepts counts from 1 up, so a given value cannot be mistaken for that.
    fm::AutoplayRoundOptions round;
    auto* levels =
        cli.add_option("--levels", round.levels,
                       "With --autoplay: after each result go on through the result dialog and "
                       "the menus as a player would, and end when N levels have ended")
            ->needs(autoplay)
            ->check(CLI::Validator(fm::levelCountProblem, "N"));
    // The delimiter splits "10,500" into 10 and 500 before the check, so each count is validated
    // by itself.
    cli.add_option("--memory-at", round.memoryAt,
                   "With --levels: print the memory held after these level counts, e.g. 10,500")
        ->needs(levels)
        ->delimiter(',')
        ->check(CLI::Validator(fm::levelCountProblem, "COUNT"));
    cli.add_flag("--no-ads", o.noAds, "Show no ads: the ad network reports itself unavailable");
    cli.add_flag("--ads", o.ads, "Show ads in a headless run too (for tests)");
    cli.add_option("--log-file", o.logFile, "Also write the log to this file");
    cli.add_option("--font", o.font, "Font file for the interface texts");
    bool printPoseHash = false;
    cli.add_flag("--pose-hash", printPoseHash,
                 "When the run ends, print a digest of every object's pose as one JSON line");
    bool saveBurst = false;
    // The empty group keeps this option out of the help text.
    cli.add_flag("--save-burst", saveBurst, "Raise and save progress on every frame (crash tests)")
        ->group("");
    // This macro returns from main on --help or a parse error, so neither the save folder nor the
    // game has been touched by then.
    CLI11_PARSE(cli, argc, argv);

    // The key needs --prefs, but that rule works one way only: "--prefs get" alone passes the
    // parser and has to be caught here.
    if (o.prefs == "get" && o.prefsKey.empty()) {
        std::fprintf(stderr, "fletchmoor: --prefs get needs a KEY\n");
        return 2;
    }
    // This returns before the folder lock below, so a game that holds the folder does not keep the
    // saved progress from being read.
    if (!o.prefs.empty()) return fm::runPrefsCommand(o);

    // One game per save folder, held until the program ends: two would overwrite each other.
    using fm::platform::SaveFolderLock;
    // Declared outside the block so that the lock lasts until main returns, after the run. It
    // stays empty for --check-data, which therefore is not turned away while a game is running.
    std::optional<SaveFolderLock> folderLock;
    if (!o.checkData) {
        auto saveDir = fm::platform::resolveSaveDir(o.saveDir);
        folderLock.emplace(saveDir);
        // Only this state ends the program; with every other one the start goes on.
        if (folderLock->state() == SaveFolderLock::State::HeldElsewhere) {
            std::fprintf(stderr,
                         "fletchmoor: the game is already running with the save folder %s\n",
                         saveDir.string().c_str());
            return 1;
        }
    }

    eng::TypeRegistry types;
    fm::registerAllTypes(types);
    eng::RunSetup setup;
    fm::addBackends(setup);
    // The level result goes to standard output. The bot's run ends with it, unless --levels
    // makes it a round of levels or a frame or time limit says how long to go on (a script may
    // click through the result panel).
    setup.addSetup([printPoseHash, saveBurst, round](eng::World& w, const eng::AppOptions& opts) {
        if (round.levels > 0) fm::addAutoplayRound(w, round);
        // The last argument is true for plain --autoplay and false for "--autoplay --frames 600",
        // where the first result must not end the run.
        fm::addPrintedLevelReport(w, opts.autoplay && !opts.frames && !opts.seconds);
        if (opts.autoplay) fm::addAutoplayBot(w);
        if (printPoseHash) fm::addPoseHashPrinter(w);
        if (saveBurst) fm::addSaveBurst(w);
    });
    return eng::Application(o, types, setup).run();
}
