/*
 * Computes one gain per frame and applies it to the frame that entered lookAhead_ frames earlier.
 * Process() takes each frame through NeededGain(), WindowMin(), the release and a running mean, in
 * that order, then swaps it with the oldest one in the delay ring. Positions and sums carry over
 * between calls, so a stream may be cut into blocks of differing sizes, but its frames must come
 * in order.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int rate, int channels, Settings settings)
    : channels_(std::max(channels, 1)),
      lookAhead_(std::max(1, static_cast<int>(std::lround(settings.lookAhead * rate)))),
      settings_(settings) {
    settings_.ceiling = std::clamp(settings_.ceiling, 0.01f, 1.0f);
    const double releaseFrames = std::max(1.0, static_cast<double>(settings.release) * rate);
    // Recovery is exponential: after releaseFrames frames the distance to 1 has shrunk to 0.001 of
    // itself. With 0.15 s at 44100 Hz that is 6615 frames and a step of about 0.00104.
    releaseStep_ = 1 - std::exp(std::log(0.001) / releaseFrames);
    delay_.assign(static_cast<std::size_t>(lookAhead_) * channels_, 0.0f);
    // One slot more than the window's lookAhead_ + 1 frames, because WindowMin() adds the newcomer
    // before it drops the expired front.
    queue_.resize(static_cast<std::size_t>(lookAhead_) + 2);
    ramp_.assign(static_cast<std::size_t>(lookAhead_) + 1, 1.0);
    rampSum_ = static_cast<double>(ramp_.size());
}

float PeakLimiter::NeededGain(const float* frame) const {
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(frame[c]));
    peak *= settings_.inputGain;
    return peak > settings_.ceiling ? settings_.ceiling / peak : 1.0f;
}

float PeakLimiter::WindowMin(float needed) {
    const int capacity = static_cast<int>(queue_.size());
    // Entries that need no less than the newcomer can never be the minimum again.
    while (queueSize_ > 0) {
        const Entry& back = queue_[(queueFront_ + queueSize_ - 1) % capacity];
        if (back.gain < needed) break;
        --queueSize_;
    }
    queue_[(queueFront_ + queueSize_) % capacity] = {frame_, needed};
    ++queueSize_;
    // The window is this frame and the lookAhead_ frames before it.
    while (queue_[queueFront_].frame + static_cast<std::uint64_t>(lookAhead_) < frame_) {
        queueFront_ = (queueFront_ + 1) % capacity;
        --queueSize_;
    }
    ++frame_;
    return queue_[queueFront_].gain;
}

void PeakLimiter::Process(float* interleaved, int frames) {
    const std::size_t window = ramp_.size();
    for (int f = 0; f < frames; ++f) {
        float* frame = interleaved + static_cast<std::ptrdiff_t>(f) * channels_;
        const float needed = NeededGain(frame);
        held_ = std::min<double>(WindowMin(needed), held_ + (1 - held_) * releaseStep_);

        // The newest held gain replaces the oldest. With lookAhead_ 4 and one peak needing 0.5
        // after quiet input, the five-frame mean runs 0.9, 0.8, 0.7, 0.6, 0.5 and reaches 0.5 on
        // the very frame where the peak leaves the delay.
        rampSum_ += held_ - ramp_[rampAt_];
        ramp_[rampAt_] = held_;
        if (++rampAt_ == static_cast<int>(window)) {
            rampAt_ = 0;
            rampSum_ = 0;  // summed afresh once per window, so rounding never drifts
            for (double g : ramp_) rampSum_ += g;
        }
        // Every held gain in the window is at most what the delayed frame needs, and so is
        // their mean.
        const double gain = std::min(rampSum_ / static_cast<double>(window), 1.0);
        lastGain_ = gain;
        lowestGain_ = std::min(lowestGain_, static_cast<float>(gain));

        float* delayed = delay_.data() + static_cast<std::ptrdiff_t>(delayAt_) * channels_;
        const float k = static_cast<float>(gain) * settings_.inputGain;
        for (int c = 0; c < channels_; ++c) {
            const float out = std::clamp(delayed[c] * k, -settings_.ceiling, settings_.ceiling);
            delayed[c] = frame[c];
            frame[c] = out;
        }
        if (++delayAt_ == lookAhead_) delayAt_ = 0;
    }
}

}  // namespace engine
