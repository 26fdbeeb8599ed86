// Audio costs: rendering every synthesized clip at start, and one device buffer of mixing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundBank.hpp"

namespace {

// Names printed in the FIGURE lines. They are shared constants, so the label stays apart from the
// timing code in main.
constexpr const char* kLoadFigure = "sound_load_all";
constexpr const char* kMixFigure = "audio_mix_1024_frames_11_sources";

const std::vector<std::string> kNames = {
    "Button",     "BombClickGround1", "BombClickGround2", "BombClickGround3", "BombSound1",
    "BombSound2", "BombSound3",       "BombSound4",       "BombSound5",       "Footstep",
    "MenuBGM1",   "GameBGM_F",        "GameBGM_B"};

// Builds a new bank in each iteration, so the measured time covers construction, preloading every
// name in kNames, and destruction. DoNotOptimize keeps the final lookup from being dropped as
// unused.
void BM_LoadAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        bc::SoundBank bank(BLASTCAVE_ASSET_DIR);
        bank.preload(kNames);
        benchmark::DoNotOptimize(bank.clip("GameBGM_B"));
    }
}
// The count is fixed at three, so the library does not search for an iteration count by repeating
// this load.
BENCHMARK(BM_LoadAllSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

// 8 effects, 2 music layers and the footstep: the busiest moment of a run, 1024 frames.
void BM_Mix11Sources(benchmark::State& state) {
    // The bank is declared before the mixer and so is destroyed after it. The mixer is given clips
    // that come from this bank.
    bc::SoundBank bank(BLASTCAVE_ASSET_DIR);
    bc::Mixer mixer(48000);
    for (const char* name :
         {"BombSound1", "BombSound2", "BombSound3", "BombSound4", "BombSound5", "BombClickGround1", "Button",
          "BombSound1", "GameBGM_F", "GameBGM_B", "Footstep"}) {
        bc::SourceId s = mixer.createSource();
        mixer.setClip(s, bank.clip(name));
        // Looping keeps a source from finishing at the end of its clip. Without it, later
        // iterations would mix fewer than eleven sources.
        mixer.setLoop(s, true);
        mixer.setVolume(s, 0.5f);
        mixer.play(s);
    }
    // Two floats per frame: 1024 frames need 2048 values.
    std::vector<float> out(2048);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mix11Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the registered benchmarks first, then measures the two headline figures with its own clock,
// each in a block that frees its bank before the next begins.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    {
        auto start = std::chrono::steady_clock::now();
        bc::SoundBank bank(BLASTCAVE_ASSET_DIR);
        bank.preload(kNames);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("FIGURE %s: %.1f ms\n", kLoadFigure, ms);
    }
    {
        bc::SoundBank bank(BLASTCAVE_ASSET_DIR);
        bc::Mixer mixer(48000);
        for (int i = 0; i < 11; ++i) {
            bc::SourceId s = mixer.createSource();
            // Odd i takes the music clip and even i the effect, giving five music sources and six
            // effects.
            mixer.setClip(s, bank.clip(i % 2 ? "GameBGM_B" : "BombSound1"));
            mixer.setLoop(s, true);
            mixer.play(s);
        }
        std::vector<float> out(2048);
        // The figure is the mean over 2000 calls, which evens out the jitter of a single short
        // mix.
        const int rounds = 2000;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) mixer.mix(out.data(), 1024);
        double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
            rounds;
        std::printf("FIGURE %s: %.1f us\n", kMixFigure, us);
    }
    return 0;
}
