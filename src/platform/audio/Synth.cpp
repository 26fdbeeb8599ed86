/*
 * Renders a sound effect in full to a sample buffer and passes scores on to ScoreRenderer.
 * renderSound() works in two rounds: it first draws the random variation of every repeat, which
 * also gives the total length, then renders each voice and lays it into the buffer with addNote().
 * finish() comes last, since the peak is known only once all notes are summed.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/ScoreRenderer.hpp"
#include "platform/audio/SynthVoice.hpp"

namespace bc {

namespace {

// Adds a mono note into an interleaved buffer at `offset` frames, panned; wraps when looping.
void addNote(std::vector<float>& dest, int channels, std::size_t destFrames, long offset,
             const std::vector<float>& note, float gain, float pan, bool wrap) {
    float gains[2];
    panGains(pan, gain, channels, gains);
    const long n = static_cast<long>(destFrames);
    for (std::size_t i = 0; i < note.size(); ++i) {
        long at = offset + static_cast<long>(i);
        if (wrap) {
            // In a loop of 1000 frames, frame 100 of a note placed at 950 lands on 50. A note
            // longer than the loop goes round several times and adds to itself.
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        for (int c = 0; c < channels; ++c)
            dest[static_cast<std::size_t>(at) * channels + c] += note[i] * gains[c];
    }
}

// Removes DC with a gentle high-pass; a loop is run through once first so the filter state at the
// seam matches, then normalises the peak.
void finish(std::vector<float>& buf, int channels, bool loop, float peak) {
    const float r = 0.9985f;
    for (int c = 0; c < channels; ++c) {
        float x1 = 0.0f, y1 = 0.0f;
        const std::size_t frames = buf.size() / channels;
        // A loop takes passes 0 and 1, a one-shot only pass 1. Pass 0 must leave the buffer as it
        // is: it only brings x1 and y1 to their values at the loop's end, from which pass 1
        // filters the same samples.
        for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
            for (std::size_t i = 0; i < frames; ++i) {
                float x = buf[i * channels + c];
                float y = x - x1 + r * y1;
                x1 = x, y1 = y;
                if (pass == 1) buf[i * channels + c] = y;
            }
        }
    }
    float maxAbs = 0.0f;
    // One peak over all channels, so the scaling keeps the balance between left and right.
    for (float s : buf) maxAbs = std::max(maxAbs, std::abs(s));
    peak = std::clamp(peak, 0.0f, 0.99f);
    if (maxAbs > 1e-9f) {
        float k = peak / maxAbs;
        for (float& s : buf) s *= k;
    }
}

}  // namespace

ClipPtr Synth::renderSound(const SynthSoundDef& def) {
    const int sr = def.sampleRate;
    const int channels = def.channels == 2 ? 2 : 1;
    SynthRng rng(def.seed);

    struct Event {
        const SynthLayerDef* layer;
        float start;
        float pitch;
        float gain;
    };
    std::vector<Event> events;
    float end = 0.0f;
    for (const SynthLayerDef& layer : def.layers) {
        for (int k = 0; k < std::max(layer.repeat, 1); ++k) {
            // The three draws are made even when a jitter is 0, so changing one amount leaves the
            // random numbers of the others alone.
            float start = layer.start + k * layer.interval + layer.timeJitter * rng.signedUnit();
            // Semitones to a frequency ratio: a jitter of 12 with a draw of 0.5 gives 2^0.5, about
            // 1.41.
            float pitch = std::exp2(layer.pitchJitter * rng.signedUnit() / 12.0f);
            float gain = 1.0f - layer.gainJitter * rng.unit();
            events.push_back({&layer, std::max(start, 0.0f), pitch, gain});
            end = std::max(end, start + layer.duration + std::max(layer.voice.envelope.release, 0.0f));
        }
    }
    const float length = def.length > 0.0f ? def.length : end;
    // Zero frames skip the rendering below, which also keeps addNote() from taking a remainder by
    // zero.
    const std::size_t frames = static_cast<std::size_t>(std::max(length, 0.0f) * sr);
    std::vector<float> buf(frames * channels);
    std::vector<float> note;
    if (frames > 0) {
        for (const Event& e : events) {
            renderVoice(e.layer->voice, e.pitch, e.pitch, e.layer->duration, sr, rng, note);
            addNote(buf, channels, frames, static_cast<long>(e.start * sr), note, e.gain, e.layer->voice.pan,
                    def.loop);
        }
        finish(buf, channels, def.loop, def.peak);
    }
    return AudioClip::create(def.name, sr, channels, std::move(buf));
}

ClipPtr Synth::renderScore(const SynthScoreDef& def, const std::atomic<bool>* cancel) {
    return ScoreRenderer::load(def, cancel);
}

}  // namespace bc
