/*
 * Maps the ad enums to fixed text and implements the fake network that a test answers by hand.
 * initialize and show append a line to calls and keep the listener in one slot each; the complete,
 * fail and finish methods empty that slot and call whoever was in it. A request is therefore
 * answered at most once, and a newer request of the same kind replaces a listener still waiting.
 */
#include "platform/services/ads/ad_network.h"

namespace fm::platform::ads {

// Unknown and values outside the enum share the default. The results are string literals, so
// callers never free them.
const char* toString(InitializationError e) {
    switch (e) {
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case InitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
        default:
            return "UNKNOWN";
    }
}

const char* toString(LoadError e) {
    switch (e) {
        case LoadError::Initializing:
            // The text differs from the enumerator's name here, so neither can be derived from the
            // other.
            return "INITIALIZE_FAILED";
        case LoadError::InternalError:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::Timeout:
            return "TIMEOUT";
        default:
            return "UNKNOWN";
    }
}

const char* toString(ShowError e) {
    switch (e) {
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::NoConnection:
            return "NO_CONNECTION";
        default:
            return "UNKNOWN";
    }
}

const char* toString(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Completed:
            return "COMPLETED";
        default:
            return "UNKNOWN";
    }
}

void RecordingAdNetwork::initialize(const std::string& gameId, bool testMode,
                                    InitializationListener* listener) {
    calls.push_back("initialize:" + gameId + (testMode ? ":test" : ":live"));
    initListener_ = listener;
}

// The listener is dropped: a load is recorded but never answered, which is why forget has no load
// slot to clear.
void RecordingAdNetwork::load(const std::string& placementId, LoadListener*) {
    calls.push_back("load:" + placementId);
}

void RecordingAdNetwork::show(const std::string& placementId, ShowListener* listener) {
    calls.push_back("show:" + placementId);
    showListener_ = listener;
    lastShownPlacement_ = placementId;
}

// Addresses are compared as plain pointers, so the caller passes the same address it registered; a
// class with several listener bases can have a different one for each.
void RecordingAdNetwork::forget(const void* listener) {
    if (initListener_ && static_cast<const void*>(initListener_) == listener)
        initListener_ = nullptr;
    if (showListener_ && static_cast<const void*>(showListener_) == listener)
        showListener_ = nullptr;
}

void RecordingAdNetwork::completeInitialization() {
    // Set before the callback, so a listener that asks isInitialized() from inside it gets true;
    // it is set even with no listener waiting.
    initialized = true;
    // The slot is emptied before the call, so a new initialize made inside the callback keeps its
    // listener.
    if (auto* l = std::exchange(initListener_, nullptr)) l->OnInitializationComplete();
}

void RecordingAdNetwork::failInitialization(const std::string& message) {
    if (auto* l = std::exchange(initListener_, nullptr))
        l->OnInitializationFailed(InitializationError::InternalError, message);
}

// Without a waiting listener this does nothing, so a second call for the same show has no effect.
void RecordingAdNetwork::finishShow(ShowCompletionState state) {
    if (auto* l = std::exchange(showListener_, nullptr)) {
        l->OnAdShowStart(lastShownPlacement_);
        l->OnAdShowComplete(lastShownPlacement_, state);
    }
}

void RecordingAdNetwork::failShow(ShowError error, const std::string& message) {
    if (auto* l = std::exchange(showListener_, nullptr))
        l->OnAdShowFailure(lastShownPlacement_, error, message);
}

}  // namespace fm::platform::ads
