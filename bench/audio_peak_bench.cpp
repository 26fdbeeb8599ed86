// The loudest moment of the game: ten bombs of a boss volley going off on one sample over both
// music layers, mixed as the sound card gets it. Figures: the peak in dBFS, how many samples sit at
// full scale (goal 0), the longest run of equal samples near the top (a flat top is a clipped one),
// and the peak of a lone blast over the music (it should keep its punch). With
// BLASTCAVE_AUDIO_WAV=PREFIX set, the two mixes are written to PREFIX_ten_blasts.wav and
// PREFIX_lone_blast.wav, to listen to or to measure with other tools.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/Pcm16.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/audio/WavFile.hpp"

namespace {

constexpr int kRate = 48000;
constexpr const char* kPeakFigure = "audio_peak_ten_blasts";
constexpr const char* kClippedFigure = "audio_clipped_samples_ten_blasts";
constexpr const char* kFlatFigure = "audio_flat_run_ten_blasts";
constexpr const char* kLoneFigure = "audio_peak_lone_blast";

// Stereo samples of `blasts` explosions ("BombSound1".."5" in turn) starting together 1 s into the
// run music (its two layers at the volumes a level starts them with), 2 s in all.
std::vector<float> volley(bc::SoundBank& bank, int blasts) {
    bc::Mixer mixer(kRate);
    for (auto [name, volume] : {std::pair{"GameBGM_F", 0.3f}, std::pair{"GameBGM_B", 0.8f}}) {
        bc::SourceId s = mixer.createSource();
        mixer.setClip(s, bank.clip(name));
        mixer.setLoop(s, true);
        mixer.setVolume(s, volume);
        mixer.play(s);
    }
    std::vector<float> out(2 * 2 * kRate);
    mixer.mix(out.data(), kRate);
    for (int i = 0; i < blasts; ++i) {
        bc::SourceId s = mixer.createSource();
        mixer.setClip(s, bank.clip("BombSound" + std::to_string(i % 5 + 1)));
        mixer.setVolume(s, 1.0f);
        mixer.play(s);
    }
    mixer.mix(out.data() + 2 * kRate, kRate);
    return out;
}

struct Level {
    double peakDb = -120;
    int clipped = 0;  // samples at 16-bit full scale
    int flatRun = 0;  // the longest run of equal 16-bit samples above half scale, in one channel
};

Level measure(const std::vector<float>& s) {
    Level l;
    float peak = 0;
    int run[2] = {0, 0};
    int16_t last[2] = {0, 0};
    for (size_t i = 0; i < s.size(); ++i) {
        const int c = int(i % 2);
        peak = std::max(peak, std::fabs(s[i]));
        const int16_t v = bc::toPcm16(s[i]);
        if (v >= 32767 || v <= -32767) ++l.clipped;
        run[c] = (v == last[c] && std::abs(int(v)) >= 16384) ? run[c] + 1 : 1;
        last[c] = v;
        l.flatRun = std::max(l.flatRun, run[c] > 1 ? run[c] : 0);
    }
    l.peakDb = peak > 0 ? 20 * std::log10(double(peak)) : -120;
    return l;
}

void writeWav(const std::string& path, const std::vector<float>& s) {
    if (!bc::WavFile::write(path, *bc::AudioClip::create("mix", kRate, 2, s)))
        std::fprintf(stderr, "could not write %s\n", path.c_str());
}

const std::vector<std::string> kNames = {"BombSound1", "BombSound2", "BombSound3", "BombSound4",
                                         "BombSound5", "GameBGM_F",  "GameBGM_B"};

// The cost of mixing the volley's loudest second, master bus included.
void BM_MixTenBlastsOverTheMusic(benchmark::State& state) {
    bc::SoundBank bank(BLASTCAVE_ASSET_DIR);
    bank.preload(kNames);
    for (auto _ : state) benchmark::DoNotOptimize(volley(bank, 10).data());
}
BENCHMARK(BM_MixTenBlastsOverTheMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bc::SoundBank bank(BLASTCAVE_ASSET_DIR);
    bank.preload(kNames);
    const std::vector<float> ten = volley(bank, 10), lone = volley(bank, 1);
    const Level t = measure(ten), l = measure(lone);
    std::printf("FIGURE %s: %.2f dBFS\n", kPeakFigure, t.peakDb);
    std::printf("FIGURE %s: %d samples\n", kClippedFigure, t.clipped);
    std::printf("FIGURE %s: %d samples\n", kFlatFigure, t.flatRun);
    std::printf("FIGURE %s: %.2f dBFS\n", kLoneFigure, l.peakDb);
    if (const char* prefix = std::getenv("BLASTCAVE_AUDIO_WAV")) {
        writeWav(std::string(prefix) + "_ten_blasts.wav", ten);
        writeWav(std::string(prefix) + "_lone_blast.wav", lone);
    }
    return 0;
}
