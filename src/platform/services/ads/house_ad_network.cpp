/*
 * Queues answers to requests and hands them out on the next advance, which then also runs down the
 * time of the ad on screen. show puts the ad up at once, though its start answer waits in the
 * queue. Running out of time and being closed both finish through end, which calls the show
 * listener directly.
 */
#include "platform/services/ads/house_ad_network.h"

#include <utility>

namespace fm::platform::ads {

void HouseAdNetwork::initialize(const std::string&, bool, InitializationListener* listener) {
    if (!config_.enabled) return;
    queue_.push_back({Answer::InitDone, static_cast<void*>(listener), {}});
}

void HouseAdNetwork::load(const std::string& placementId, LoadListener* listener) {
    queue_.push_back({Answer::Loaded, static_cast<void*>(listener), placementId});
}

void HouseAdNetwork::show(const std::string& placementId, ShowListener* listener) {
    // A refused show leaves showListener_ alone, so the ad already running still reports to its
    // own listener.
    if (!config_.enabled || !initialized_ || shown_) {
        queue_.push_back({Answer::ShowFailed, static_cast<void*>(listener), placementId});
        return;
    }
    shown_ = ShownHouseAd{placementId, config_.text, config_.seconds,
                          placementId == config_.rewardedPlacementId};
    showListener_ = listener;
    queue_.push_back({Answer::ShowStart, static_cast<void*>(listener), placementId});
}

void HouseAdNetwork::forget(const void* listener) {
    std::erase_if(queue_, [listener](const Answer& a) { return a.listener == listener; });
    for (Answer& a : sending_)  // being sent: blanked, not erased, so the loop stays valid
        if (a.listener == listener) a.listener = nullptr;
    // Forgetting the listener of the running ad also takes the ad off the screen, with no outcome
    // sent, and leaves room for the next show.
    if (showListener_ && static_cast<const void*>(showListener_) == listener) {
        showListener_ = nullptr;
        shown_.reset();
    }
}

void HouseAdNetwork::deliver(const Answer& a) {
    // The listener pointers were given with their roles; the kind says which role answers.
    if (!a.listener) return;
    switch (a.kind) {
        case Answer::InitDone:
            // Set before the callback, so the listener may call show from inside it and be
            // accepted.
            initialized_ = true;
            static_cast<InitializationListener*>(a.listener)->OnInitializationComplete();
            break;
        case Answer::Loaded:
            static_cast<LoadListener*>(a.listener)->OnAdLoaded(a.placementId);
            break;
        case Answer::ShowStart:
            static_cast<ShowListener*>(a.listener)->OnAdShowStart(a.placementId);
            break;
        case Answer::ShowFailed: {
            const bool notReady = !config_.enabled || !initialized_;
            static_cast<ShowListener*>(a.listener)
                ->OnAdShowFailure(
                    a.placementId, notReady ? ShowError::NotInitialized : ShowError::NotReady,
                    notReady ? "the house ads are not set up" : "another ad is on screen");
            break;
        }
    }
}

void HouseAdNetwork::advance(double seconds) {
    if (!queue_.empty()) {
        // Requests made inside a callback land in the now empty queue_ and wait for the next
        // advance.
        sending_.swap(queue_);
        for (std::size_t i = 0; i < sending_.size(); ++i)
            deliver(sending_[i]);
        sending_.clear();
    }
    if (!shown_) return;
    // With 5 seconds and steps of 2, 2 and 1, the time left goes 3, 1, 0 and the third step
    // completes the ad.
    shown_->secondsLeft -= seconds;
    if (shown_->secondsLeft <= 0) end(ShowCompletionState::Completed);
}

void HouseAdNetwork::close() {
    if (!shown_) return;
    // advance ends an ad as soon as its time reaches zero, so Completed arises here only when the
    // configured time was zero or less.
    end(shown_->secondsLeft <= 0 ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
}

void HouseAdNetwork::end(ShowCompletionState state) {
    // Copied because reset destroys the string. Both the ad and the listener are cleared before
    // the call, so the listener can show another ad from inside it.
    std::string placement = shown_->placementId;
    shown_.reset();
    if (ShowListener* l = std::exchange(showListener_, nullptr))
        l->OnAdShowComplete(placement, state);
}

}  // namespace fm::platform::ads
