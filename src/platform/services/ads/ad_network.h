// AdNetwork: the advertising SDK as the game sees it: initialise, load and show placements,
// with the answers coming back on listener calls.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fm::platform::ads {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, Initializing, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError { Unknown, NotInitialized, NotReady, VideoPlayerError, NoConnection };
enum class ShowCompletionState { Skipped, Completed, Unknown };

const char* toString(InitializationError e);
const char* toString(LoadError e);
const char* toString(ShowError e);
const char* toString(ShowCompletionState s);

struct InitializationListener {
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

struct LoadListener {
    virtual ~LoadListener() = default;
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, LoadError error,
                                  const std::string& message) = 0;
};

struct ShowListener {
    virtual ~ShowListener() = default;
    virtual void OnAdShowStart(const std::string& adUnitId) = 0;
    virtual void OnAdShowClick(const std::string& adUnitId) = 0;
    virtual void OnAdShowComplete(const std::string& adUnitId, ShowCompletionState state) = 0;
    virtual void OnAdShowFailure(const std::string& adUnitId, ShowError error,
                                 const std::string& message) = 0;
};

/// Answers arrive later on the main thread, never from inside the request. A listener that goes
/// away calls forget() first, so no answer reaches it afterwards.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual bool isInitialized() const = 0;
    /// False where the SDK cannot run; such a network is never initialised.
    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode,
                            InitializationListener* listener) = 0;
    virtual void load(const std::string& placementId, LoadListener* listener) = 0;
    virtual void show(const std::string& placementId, ShowListener* listener) = 0;
    /// Drops every pending answer addressed to this listener object.
    virtual void forget(const void* listener) = 0;
    /// Called once a frame with the real seconds gone by, for a network that keeps its own time.
    virtual void advance(double seconds) { (void)seconds; }
};

/// The network of a platform without an ad SDK: not supported, so nothing is ever shown.
class UnsupportedAdNetwork final : public AdNetwork {
public:
    bool isInitialized() const override { return false; }
    bool isSupported() const override { return false; }
    void initialize(const std::string&, bool, InitializationListener*) override {}
    void load(const std::string&, LoadListener*) override {}
    void show(const std::string&, ShowListener*) override {}
    void forget(const void*) override {}
};

/// A fake for tests: records every request and lets the test answer as the SDK would.
class RecordingAdNetwork final : public AdNetwork {
public:
    bool supported = true;
    bool initialized = false;
    /// Requests in order: "initialize:<gameId>:<test|live>", "load:<placement>",
    /// "show:<placement>".
    std::vector<std::string> calls;

    bool isInitialized() const override { return initialized; }
    bool isSupported() const override { return supported; }
    void initialize(const std::string& gameId, bool testMode,
                    InitializationListener* listener) override;
    void load(const std::string& placementId, LoadListener* listener) override;
    void show(const std::string& placementId, ShowListener* listener) override;
    void forget(const void* listener) override;

    /// Answers the last initialise request.
    void completeInitialization();
    void failInitialization(const std::string& message);
    /// Answers the last show request: start, then complete with `state`.
    void finishShow(ShowCompletionState state);
    void failShow(ShowError error, const std::string& message);
    /// The placement of the last show request, or empty.
    std::string lastShown() const { return lastShownPlacement_; }

private:
    InitializationListener* initListener_ = nullptr;
    ShowListener* showListener_ = nullptr;
    std::string lastShownPlacement_;
};

}  // namespace fm::platform::ads
