#include "program_run.h"

#include <stb_image.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fm::e2e {

namespace {
#ifdef __SANITIZE_ADDRESS__
// Mesa's GL drivers leak a little at exit from modules SDL has already unloaded, so the leak
// report cannot even name them. The program's own code is leak-checked by the unit tests.
constexpr const char* kSanitizerEnv = "ASAN_OPTIONS=detect_leaks=0 ";
#else
constexpr const char* kSanitizerEnv = "";
#endif

/// A fresh save folder for each run, so that tests never touch the user's progress nor each
/// other's (CTest runs them in parallel processes).
std::string freshSaveDir() {
    static int runs = 0;
    std::filesystem::path dir = std::filesystem::path(FM_E2E_OUTPUT_DIR) / "saves" /
                                (std::to_string(getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(dir);
    return dir.string();
}
}  // namespace

std::string gameCommand(const std::string& args) {
    return std::string(kSanitizerEnv) + "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
           std::string(FM_FLETCHMOOR_BINARY) + "' " + args + " 2>&1";
}

namespace {
/// The arguments with a fresh save folder added, unless they name one or need none.
std::string withSaveDir(const std::string& args) {
    if (args.find("--save-dir") != std::string::npos ||
        args.find("--check-data") != std::string::npos)
        return args;
    return args + " --save-dir '" + freshSaveDir() + "'";
}
}  // namespace

RunResult runGame(const std::string& args) {
    RunResult result;
    FILE* pipe = popen(gameCommand(withSaveDir(args)).c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunningGame::RunningGame(const std::string& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // "exec env": the shell becomes the program, so that the pid is the program's own.
    std::string command = "exec env " + gameCommand(withSaveDir(args));
    pid_ = fork();
    if (pid_ == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    fd_ = pid_ > 0 ? fds[0] : (close(fds[0]), -1);
}

RunningGame::~RunningGame() {
    if (pid_ > 0) stop();
}

bool RunningGame::readSome(int timeoutMs) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    int ready = poll(&p, 1, timeoutMs);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) return true;  // nothing yet: the caller looks at its clock
    char buffer[4096];
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) {
        close(fd_);
        fd_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool RunningGame::waitFor(const std::string& fragment, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (auto at = output_.find(fragment, searchFrom_); at != std::string::npos) {
            searchFrom_ = at + fragment.size();
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) return false;
    }
}

RunResult RunningGame::stop() {
    RunResult result;
    if (pid_ <= 0) return result;
    kill(pid_, SIGTERM);
    while (readSome(-1)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = output_;
    return result;
}

std::filesystem::path outputDir(const std::string& test) {
    std::filesystem::path dir = std::filesystem::path(FM_E2E_OUTPUT_DIR) / test;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

bool Png::load(const std::filesystem::path& file) {
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(data);
    return true;
}

Png::Rgb Png::at(int x, int y) const {
    const std::uint8_t* p =
        &rgba[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
}

std::string dataDir() {
    return FM_E2E_DATA_DIR;
}
std::string fixturesDir() {
    return FM_E2E_FIXTURES_DIR;
}

}  // namespace fm::e2e
