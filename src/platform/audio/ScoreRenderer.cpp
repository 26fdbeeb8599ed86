/*
 * Turns a score into a sorted list of notes and renders it block by block as an endless stereo
 * loop in 16 bits. The constructor fixes each note's position, tuning, gains and random state.
 * load() then runs one Pass over the whole loop to measure the peak and the settled filter state,
 * and stores both before the score is shared as const. Each call of the clip's factory makes a new
 * Pass, whose next() takes raw frames from mix(), then filters, scales and converts them.
 */
#include "platform/audio/ScoreRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Pcm16.hpp"
#include "platform/audio/SynthVoice.hpp"

namespace bc {

namespace {

// The gentle high-pass that removes DC from the mix.
constexpr float kDcPole = 0.9985f;

// One step for one channel; `state` holds the last input and the last output. A constant input of
// 1 from rest comes out as 1, 0.9985, 0.997 and so on, fading towards zero.
float dcStep(float state[2], float x) {
    float y = x - state[0] + kDcPole * state[1];
    state[0] = x, state[1] = y;
    return y;
}

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

}  // namespace

ScoreRenderer::ScoreRenderer(const SynthScoreDef& def) : m_def(def) {
    const int sr = m_def.sampleRate;
    SynthRng rng(m_def.seed);
    const double beatSeconds = 60.0 / std::max(m_def.bpm, 1.0f);
    const int totalBeats = std::max(m_def.bars, 1) * std::max(m_def.beatsPerBar, 1);
    // 8 bars of 4 beats at 100 bpm last 32 * 0.6 = 19.2 s, which is 921600 frames at 48 kHz.
    m_frames = static_cast<std::size_t>(std::llround(totalBeats * beatSeconds * sr));
    const long n = static_cast<long>(std::max<std::size_t>(m_frames, 1));

    // In the order the generator's draws are handed out, whatever order the notes are played in.
    for (const SynthTrackDef& track : m_def.tracks) {
        const int patternBeats = track.repeatBars > 0 ? track.repeatBars * m_def.beatsPerBar : totalBeats;
        // Rounded up, so a pattern that does not divide the piece still fills it: 32 beats with a
        // 12-beat pattern take 3 copies, at beats 0, 12 and 24. The check on `beat` below cuts the
        // last copy off at beat 32.
        const int copies = std::max(1, (totalBeats + patternBeats - 1) / patternBeats);
        for (int copy = 0; copy < copies; ++copy) {
            for (const SynthNoteDef& note : track.notes) {
                const double beat = note.beat + static_cast<double>(copy) * patternBeats;
                if (beat >= totalBeats) continue;
                // Rounding can land a late note exactly on the loop's end, and the modulo takes it
                // to frame 0. A note before beat 0 wraps to the end of the loop.
                long offset = static_cast<long>(std::llround(beat * beatSeconds * sr)) % n;
                if (offset < 0) offset += n;
                for (const SynthVoiceDef& voice : track.voices) {
                    const float seconds = voice.duration > 0.0f
                                              ? voice.duration
                                              : static_cast<float>(note.length * beatSeconds);
                    std::vector<int> pitches = note.pitches;
                    // -1 stands for no pitch and gives a scale of 1, so the voice sounds at its
                    // own `freq`. Pitch 81 on a 440 Hz voice gives a scale of 2.
                    if (pitches.empty() || voice.fixedPitch) pitches = {-1};
                    for (int pitch : pitches) {
                        // A pitched voice is tuned so that its `freq` plays the note.
                        const float scale =
                            pitch < 0 ? 1.0f : 440.0f * std::exp2((pitch - 69) / 12.0f) / voice.freq;
                        // Stores the generator as it stands before this note, then skips the
                        // note's draws below. Any note can so be rendered alone, in any pass, and
                        // get the same random numbers. `voice` points into m_def, not into the
                        // caller's score.
                        Note played{&voice, scale,      seconds, offset, voiceFrames(voice, seconds, sr),
                                    {0, 0}, rng.state()};
                        panGains(std::clamp(track.pan + voice.pan, -1.0f, 1.0f), track.gain * note.velocity,
                                 2, played.gains);
                        m_notes.push_back(played);
                        m_longest = std::max(m_longest, played.frames);
                        rng.skip(voiceDraws(voice, seconds, sr));
                    }
                }
            }
        }
    }
    // mix() walks the list with one cursor and stops at the first note past its block, so the
    // order by offset is required. Being stable, the sort also keeps notes with equal offsets in
    // score order.
    std::stable_sort(m_notes.begin(), m_notes.end(),
                     [](const Note& a, const Note& b) { return a.offset < b.offset; });
}

ClipPtr ScoreRenderer::load(const SynthScoreDef& def, const std::atomic<bool>* cancel) {
    if (def.sampleRate != 44100 && def.sampleRate != 48000)
        return AudioClip::streamed(def.name, def.sampleRate, 2, 0, nullptr);  // logs, plays silence
    auto score = std::make_shared<ScoreRenderer>(def);
    const std::size_t n = score->frames();

    // Once through with the filter starting at rest: its state at the end is where every pass
    // starts. The first second is measured again from there, as it plays; after a second the start
    // no longer shows in the filter.
    const std::size_t headFrames = std::min<std::size_t>(n, static_cast<std::size_t>(def.sampleRate));
    std::vector<float> head;
    head.reserve(headFrames * 2);
    float filter[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    float maxAbs = 0.0f;
    {
        Pass pass(score);
        std::vector<float> raw;
        std::size_t done = 0;
        while (done < n) {
            std::size_t first = 0;
            if (!pass.mix(raw, first, cancel)) return nullptr;
            const std::size_t len = raw.size() / 2;
            for (std::size_t f = 0; f < len; ++f) {
                for (int c = 0; c < 2; ++c) {
                    const float x = raw[2 * f + c];
                    const float y = dcStep(filter[c], x);
                    if (first + f < headFrames)
                        head.push_back(x);
                    else
                        maxAbs = std::max(maxAbs, std::abs(y));
                }
            }
            done += len;
        }
    }
    // Saved before the head is filtered again below, since that moves `filter` on from the
    // end-of-pass state.
    std::copy(&filter[0][0], &filter[0][0] + 4, &score->settled[0][0]);
    for (std::size_t i = 0; i < head.size(); ++i)
        maxAbs = std::max(maxAbs, std::abs(dcStep(filter[i % 2], head[i])));
    // At most 0.99 * 32768, about 32440, which leaves room below the 16-bit limit of 32767.
    const float peak = std::clamp(def.peak, 0.0f, 0.99f);
    // A silent score keeps a gain of 1 instead of dividing by almost nothing.
    if (maxAbs > 1e-9f) score->gain = peak / maxAbs;

    // The factory's copy of this pointer keeps the score alive, and with it the voices its notes
    // point to.
    std::shared_ptr<const ScoreRenderer> shared = score;
    return AudioClip::streamed(def.name, def.sampleRate, 2, n,
                               [shared] { return std::make_unique<Pass>(shared); });
}

ScoreRenderer::Pass::Pass(std::shared_ptr<const ScoreRenderer> score)
    : m_score(std::move(score)),
      m_windowFrames(kBlockFrames + static_cast<std::size_t>(m_score->longestNote())) {
    m_window.assign(m_windowFrames * 2, 0.0f);
    // What rings past the end of a pass opens the next one: the first pass gets it too, from the
    // passes before it (earliest first, as a later pass adds them).
    const long n = static_cast<long>(m_score->frames());
    // With a loop of 1000 frames, a note at 900 lasting 1300 ends at 2200, so (2200 - 1) / 1000 =
    // 2 earlier passes still sound. The one from two passes back enters at its frame 1100, the one
    // from the last pass at its frame 100.
    long end = 0;
    for (const Note& note : m_score->notes()) end = std::max(end, note.offset + note.frames);
    for (long back = n > 0 ? (end - 1) / n : 0; back >= 1; --back)
        for (const Note& note : m_score->notes())
            if (note.offset + note.frames > back * n)
                add(note, note.offset - back * n, back * n - note.offset);
}

// `at` is where the note starts, counted from the first pass, and may be negative; `skip` is how
// many of its frames are already over. Their sum must not be negative, as it becomes an index into
// the window.
void ScoreRenderer::Pass::add(const Note& note, long long at, long skip) {
    SynthRng rng = SynthRng::atState(note.rngState);
    skip = std::max(skip, 0L);
    const auto ringFrames = static_cast<long long>(m_windowFrames);
    addVoice(*note.voice, note.pitchScale, note.seconds, m_score->sampleRate(), rng, note.gains, m_window,
             static_cast<std::size_t>((at + skip) % ringFrames), static_cast<int>(skip));
}

bool ScoreRenderer::Pass::mix(std::vector<float>& out, std::size_t& first, const std::atomic<bool>* cancel) {
    const std::size_t n = m_score->frames();
    const std::vector<Note>& notes = m_score->notes();
    first = static_cast<std::size_t>(m_at % static_cast<long long>(n));
    // A block stops at the loop's end, so a pass starts on a block boundary: 30000 frames come as
    // 12000, 12000 and 6000. The note cursor and the filter can then be reset between blocks.
    const std::size_t len = std::min(kBlockFrames, n - first);
    const long long passStart = m_at - static_cast<long long>(first);
    // Every note starting in this block is added whole, with its tail. The window is a block plus
    // the longest note, so a tail cannot run round into frames still to be read.
    while (m_note < notes.size() && static_cast<std::size_t>(notes[m_note].offset) < first + len) {
        if (cancelled(cancel)) return false;
        add(notes[m_note], passStart + notes[m_note].offset, 0);
        ++m_note;
    }
    out.resize(len * 2);
    std::size_t w = static_cast<std::size_t>(m_at % static_cast<long long>(m_windowFrames));
    for (std::size_t f = 0; f < len; ++f) {
        out[2 * f] = m_window[2 * w];
        out[2 * f + 1] = m_window[2 * w + 1];
        // Cleared once read, because the same slot serves the frame one window length later and
        // notes are added to what it holds.
        m_window[2 * w] = m_window[2 * w + 1] = 0.0f;
        if (++w == m_windowFrames) w = 0;
    }
    m_at += static_cast<long long>(len);
    if (first + len == n) m_note = 0;
    return true;
}

std::vector<std::int16_t> ScoreRenderer::Pass::next(const std::atomic<bool>& cancel) {
    std::size_t first = 0;
    if (!mix(m_raw, first, &cancel)) return {};
    // Without this the first pass would begin with the filter at rest and differ from the later
    // ones.
    if (first == 0) std::copy(&m_score->settled[0][0], &m_score->settled[0][0] + 4, &m_filter[0][0]);
    std::vector<std::int16_t> out(m_raw.size());
    const float gain = m_score->gain;
    for (std::size_t i = 0; i < m_raw.size(); ++i) out[i] = toPcm16(dcStep(m_filter[i % 2], m_raw[i]) * gain);
    return out;
}

}  // namespace bc
