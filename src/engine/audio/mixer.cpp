/*
 * Mixes a fixed pool of voices into stereo output and looks after the sample memory of long clips.
 * play() claims a voice, render() adds it to the output through mixVoice(), and advance() moves
 * positions on without touching samples; both end or loop a voice through stepVoice(). Voices and
 * groups are guarded by mutex_, the long clips and their workers by workersMutex_. No method holds
 * both at once, so play() can prepare a clip while the audio thread goes on mixing.
 */
#include "engine/audio/mixer.h"

#include "base/assert.h"
#include "platform/device/memory_use.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace eng {

// Every 20 dB is a factor of ten: -20 dB gives 0.1 and +20 dB gives 10. The cutoff makes very low
// settings exactly zero rather than merely faint.
float decibelsToGain(float db) {
    if (db <= Mixer::kSilentDb) return 0;
    return std::pow(10.0f, db / 20.0f);
}

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
    FM_ASSERT(outputRate > 0, "the mixer needs a positive output rate");
    groups_.reserve(16);
    // Index 0 has to exist before any voice starts, because play() falls back to it when the
    // requested group is out of range.
    groups_.push_back({"Master", 0, 1});
}

Mixer::~Mixer() {
    std::lock_guard lock(workersMutex_);
    for (auto& w : workers_)
        w.wait();
}

void Mixer::prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!isLong(*clip)) {
        clip->samples();
        return;
    }
    std::lock_guard lock(workersMutex_);
    // The list holds weak references, so being listed does not keep a clip alive; the comparison
    // keeps a clip played twice from being listed twice.
    if (clip->remakeable() &&
        std::none_of(longClips_.begin(), longClips_.end(),
                     [&clip](const std::weak_ptr<const AudioClip>& w) { return w.lock() == clip; }))
        longClips_.push_back(clip);
    if (clip->rendered()) return;
    // A future from std::async blocks in its destructor until its task is done, so only those that
    // already poll as ready are erased; dropping a running one would stall the caller.
    std::erase_if(workers_, [](const std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The lambda copies the shared_ptr, so the clip outlives its worker even if every voice lets
    // go of it first.
    workers_.push_back(std::async(std::launch::async, [clip] {
        clip->samples();
        fm::platform::returnFreedMemory();  // what reading or synthesising it took on the way
    }));
}

// Strong references are collected under workersMutex_, the samples of clips without a voice are
// moved out under mutex_, and the memory is freed with neither held, so the audio thread never
// waits for the deallocation.
int Mixer::releaseIdleClips() {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    {
        std::lock_guard lock(workersMutex_);
        std::erase_if(longClips_,
                      [](const std::weak_ptr<const AudioClip>& w) { return w.expired(); });
        for (const auto& w : longClips_)
            if (auto clip = w.lock()) clips.push_back(std::move(clip));
    }
    std::vector<std::vector<std::int16_t>> released;
    {
        std::lock_guard lock(mutex_);  // the audio thread reads samples only under it
        for (const auto& clip : clips) {
            if (std::any_of(voices_.begin(), voices_.end(),
                            [&clip](const Voice& v) { return v.clip == clip; }))
                continue;
            if (auto samples = clip->takeSamples(); !samples.empty())
                released.push_back(std::move(samples));
        }
    }
    const int count = int(released.size());
    released.clear();  // outside the lock
    if (count > 0) fm::platform::returnFreedMemory();
    return count;
}

void Mixer::setOutputRate(int rate) {
    FM_ASSERT(rate > 0, "the mixer needs a positive output rate");
    std::lock_guard lock(mutex_);
    outputRate_ = rate;
    // Positions count clip frames and stay valid; only the step depends on the output rate. A
    // 44100 Hz clip at pitch 1 goes from step 1 to 0.91875 when the output changes to 48000 Hz.
    // Inactive voices may have no clip to ask.
    for (Voice& v : voices_)
        if (v.active) v.step = double(v.clip->sampleRate()) / rate * v.pitch;
}

// Returns the first inactive slot, else the non-looping voice with the lowest startSerial, else -1
// when all are looping. The caller must hold mutex_.
int Mixer::pickFreeVoice() const {
    int oldest = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        if (!voices_[i].active) return i;
        if (!voices_[i].loop &&
            (oldest < 0 || voices_[i].startSerial < voices_[oldest].startSerial))
            oldest = i;
    }
    return oldest;
}

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, const VoiceStart& start) {
    if (!clip || clip->frames() == 0) return {};
    if (!silent_) prepare(clip);  // outside the lock: the audio thread goes on meanwhile
    std::lock_guard lock(mutex_);
    int i = pickFreeVoice();
    if (i < 0) return {};
    Voice& v = voices_[i];
    v.clip = std::move(clip);
    v.position = 0;
    // The floor keeps the step above zero, so a one-shot voice still reaches its end and frees its
    // slot.
    v.pitch = std::max(0.01f, start.pitch);
    // A 22050 Hz clip on a 44100 Hz output at pitch 2 gives 0.5 * 2 = 1 clip frame per output
    // frame.
    v.step = double(v.clip->sampleRate()) / outputRate_ * v.pitch;
    // Current and target gains start equal, so the first block plays at full level without a ramp
    // left over from the slot's previous voice.
    v.left = v.targetLeft = start.gainLeft;
    v.right = v.targetRight = start.gainRight;
    v.loop = start.loop;
    v.group = (start.group >= 0 && start.group < int(groups_.size())) ? start.group : 0;
    v.active = true;
    v.startSerial = nextSerial_++;
    // A new generation turns handles to the slot's earlier voice stale. Zero is skipped on
    // wrap-around because VoiceId::valid() reads it as never started.
    if (++v.generation == 0) v.generation = 1;
    return {std::uint32_t(i), v.generation};
}

// Callers hold mutex_ and must not keep the pointer past it, since the slot can end or be reused
// as soon as the lock is released.
Mixer::Voice* Mixer::find(VoiceId id) {
    if (!id.valid() || id.index >= std::uint32_t(kMaxVoices)) return nullptr;
    Voice& v = voices_[id.index];
    return (v.active && v.generation == id.generation) ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->active = false;
        // Dropping the reference matters beyond memory: releaseIdleClips() passes over any clip
        // that a voice still points to.
        v->clip.reset();
    }
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        v.active = false;
        v.clip.reset();
    }
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

void Mixer::setGains(VoiceId id, float left, float right) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->targetLeft = left;
        v->targetRight = right;
    }
}

void Mixer::setLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->loop = loop;
}

float Mixer::playbackSeconds(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    // Position is in clip frames, hence the clip's own rate: frame 66150 of a 44100 Hz clip is 1.5
    // seconds at any pitch. A looping voice starts again from near 0 at each wrap.
    return v ? float(v->position / v->clip->sampleRate()) : 0.0f;
}

int Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return int(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// Groups are only ever appended, so an index handed out here stays good for the mixer's lifetime.
int Mixer::addGroup(const std::string& name) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < int(groups_.size()); ++i)
        if (groups_[i].name == name) return i;
    groups_.push_back({name, 0, 1});
    return int(groups_.size()) - 1;
}

int Mixer::findGroup(const std::string& name) const {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < int(groups_.size()); ++i)
        if (groups_[i].name == name) return i;
    return -1;
}

void Mixer::setGroupVolumeDb(int group, float db) {
    std::lock_guard lock(mutex_);
    FM_ASSERT(group >= 0 && group < int(groups_.size()), "mixer group index out of range");
    groups_[group].db = db;
    // The linear gain is cached so that mixing a block needs no pow() per voice.
    groups_[group].linear = decibelsToGain(db);
}

float Mixer::groupVolumeDb(int group) const {
    std::lock_guard lock(mutex_);
    FM_ASSERT(group >= 0 && group < int(groups_.size()), "mixer group index out of range");
    return groups_[group].db;
}

void Mixer::setPaused(bool paused) {
    paused_ = paused;
}

void Mixer::render(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * std::size_t(std::max(frames, 0)));
    if (frames <= 0) return;
    {
        std::lock_guard lock(mutex_);
        if (!paused_)
            for (Voice& v : voices_)
                if (v.active) mixVoice(v, out, frames);
    }
    // Voices add up without limit, so two peaks of 0.8 and 0.7 reach 1.5 and are cut to 1. This
    // touches only the caller's buffer and needs no lock.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    framesRendered_ += std::uint64_t(frames);
}

void Mixer::advance(int frames) {
    if (frames <= 0) return;
    {
        std::lock_guard lock(mutex_);
        if (!paused_)
            for (Voice& v : voices_) {
                if (!v.active) continue;
                // Read before stepping, because stepVoice() drops the clip when the voice ends.
                const int length = v.clip->frames();
                for (int i = 0; i < frames; ++i)
                    if (!stepVoice(v, length)) break;
                // Render() would have finished its ramp by the end of the block, so the gains jump
                // to their targets here.
                v.left = v.targetLeft;
                v.right = v.targetRight;
            }
    }
    framesRendered_ += std::uint64_t(frames);
}

// The length must be above zero, which play() ensures by refusing empty clips.
bool Mixer::stepVoice(Voice& v, int length) {
    v.position += v.step;
    if (v.position < length) return true;
    if (!v.loop) {
        v.active = false;
        v.clip.reset();
        return false;
    }
    // The overshoot is kept so that loops stay in time: position 100.5 in a clip of 100 frames
    // becomes 0.5, not 0.
    v.position = std::fmod(v.position, double(length));
    return true;
}

// Linear interpolation between neighbouring frames is enough for the pitch changes and rate
// conversions a game needs; gains ramp across the block so that moving sources do not click.
void Mixer::mixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    if (!clip.rendered()) return;  // still being made on a worker: hold at the first frame
    const std::int16_t* data = clip.samples().data();
    const int length = clip.frames();
    const int channels = clip.channels();
    // Sample scaling and group volume are folded into one factor. It is the same at both ends of
    // the ramp, so only the voice's own gains glide; a group change applies from the next block.
    const float group = groups_[v.group].linear * AudioClip::kSampleScale;
    float l = v.left * group, r = v.right * group;
    const float dl = (v.targetLeft * group - l) / float(frames);
    const float dr = (v.targetRight * group - r) / float(frames);
    for (int i = 0; i < frames; ++i) {
        int at = int(v.position);
        float frac = float(v.position - at);
        // The last frame blends into frame 0 when looping, or into silence (-1) when the voice is
        // about to end.
        int next = at + 1 < length ? at + 1 : (v.loop ? 0 : -1);
        // With one channel the offset channels - 1 is 0, so both sides read the same mono sample.
        float sl = data[at * channels], sr = data[at * channels + channels - 1];
        float nl = next < 0 ? 0 : float(data[next * channels]);
        float nr = next < 0 ? 0 : float(data[next * channels + channels - 1]);
        out[2 * i] += (sl + (nl - sl) * frac) * l;
        out[2 * i + 1] += (sr + (nr - sr) * frac) * r;
        l += dl;
        r += dr;
        // Once this returns false the clip may be gone, and `data` with it, so nothing after it
        // may read samples. The gains need no update, as play() sets them anew.
        if (!stepVoice(v, length)) return;
    }
    v.left = v.targetLeft;
    v.right = v.targetRight;
}

}  // namespace eng
