// Start-up costs, measured from outside as a player sees them: whole processes from spawn to
// exit, the game stopping after the main menu's first frame, against a bare SDL window with a
// GL context. One process per iteration; scripts/bench-startup pins the cores and repeats.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Save and cache folders of their own, so that no run touches the user's and every windowed
// or headless run finds the state a second start finds.
struct Scratch {
    fs::path root;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "fm-startup-XXXXXX").string();
        root =
            mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "fm-startup";
        fs::create_directories(root / "save");
        fs::create_directories(root / "cache");
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const Scratch& scratch() {
    static const Scratch s;
    return s;
}

enum class Video { None, Offscreen };

// The environment of the parent with the video driver and cache folder of the run.
std::vector<std::string> childEnvironment(Video video, const fs::path& cache) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const bool ours = std::strncmp(*e, "SDL_VIDEODRIVER=", 16) == 0 ||
                          std::strncmp(*e, "XDG_CACHE_HOME=", 15) == 0;
        if (!ours) env.emplace_back(*e);
    }
    if (video == Video::Offscreen) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("XDG_CACHE_HOME=" + cache.string());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Runs the program to its end with its output dropped; its exit status, or -1. Adds the
// processor time it used, in milliseconds, to `cpuMs`: on a loaded machine that moves less
// than the wall time.
int runProcess(std::vector<std::string> args, Video video, const fs::path& cache, double& cpuMs) {
    std::vector<std::string> env = childEnvironment(video, cache);
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    cpuMs += ms(usage.ru_utime) + ms(usage.ru_stime);
    return WEXITSTATUS(status);
}

std::vector<std::string> gameArgs(const std::string& game, bool headless) {
    std::vector<std::string> args{
        game,         "--frames",       "1", "--save-dir", (scratch().root / "save").string(),
        "--data-dir", FM_BENCH_DATA_DIR};
    if (headless) args.push_back("--headless");
    return args;
}

enum class Cache { Warm, Cold };

void timeStarts(benchmark::State& state, const std::vector<std::string>& args, Video video,
                Cache cache) {
    const fs::path cacheDir = scratch().root / "cache";
    double cpuMs = 0;
    // One start first, unmeasured: the files are in the page cache and caches are written.
    // Cold runs empty the cache folder before each start: the GL driver's shader cache lives
    // there too, so they show a first start after an update.
    if (runProcess(args, video, cacheDir, cpuMs) != 0) {
        state.SkipWithError("the program failed; run it by hand to see why");
        return;
    }
    cpuMs = 0;
    for (auto _ : state) {
        if (cache == Cache::Cold) {
            state.PauseTiming();
            std::error_code ec;
            fs::remove_all(cacheDir, ec);
            state.ResumeTiming();
        }
        if (runProcess(args, video, cacheDir, cpuMs) != 0) {
            state.SkipWithError("the program failed; run it by hand to see why");
            return;
        }
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

// One case: a process per iteration, timed by the wall clock.
void addStart(const std::string& name, std::vector<std::string> args, Video video, Cache cache) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [args = std::move(args), video, cache](benchmark::State& state) {
                                     timeStarts(state, args, video, cache);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

// The cases for one build of the game; `suffix` tells builds apart in the report.
void registerGame(const std::string& game, const std::string& suffix) {
    addStart("BM_StartHelp" + suffix, {game, "--help"}, Video::None, Cache::Warm);
    addStart("BM_StartHeadless" + suffix, gameArgs(game, true), Video::None, Cache::Warm);
    addStart("BM_StartWindowedOffscreen" + suffix, gameArgs(game, false), Video::Offscreen,
             Cache::Warm);
    addStart("BM_StartWindowedOffscreenColdCaches" + suffix, gameArgs(game, false),
             Video::Offscreen, Cache::Cold);
}

// The bare twins: the help case against a process that exits at once, the windowed cases
// against a bare SDL window with a GL context.
void registerBare() {
    addStart("BM_StartHelp_Bare", {FM_BENCH_BARE, "--exit"}, Video::None, Cache::Warm);
    addStart("BM_StartWindowedOffscreen_Bare", {FM_BENCH_BARE}, Video::Offscreen, Cache::Warm);
    addStart("BM_StartWindowedOffscreenColdCaches_Bare", {FM_BENCH_BARE}, Video::Offscreen,
             Cache::Cold);
}

}  // namespace

// FM_STARTUP_BASELINE names another build of the game (one from before a change, say): its
// cases run interleaved with this build's, under the same load, and are reported as /baseline.
int main(int argc, char** argv) {
    registerGame(FM_BENCH_GAME, "");
    if (const char* baseline = std::getenv("FM_STARTUP_BASELINE"); baseline && *baseline)
        registerGame(baseline, "/baseline");
    registerBare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
