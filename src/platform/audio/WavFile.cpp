/*
 * Writes a clip as a 44-byte header followed by its decoded samples as 16-bit integers. All sizes
 * are worked out before the first byte goes out, so the file is written front to back with no
 * seeking.
 */
#include "platform/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/audio/AudioLog.hpp"
#include "platform/audio/Pcm16.hpp"

namespace bc {

namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    // Lowest byte first, as WAV requires, whatever the host's byte order: 258 becomes 2, 1, 0, 0.
    char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

bool WavFile::write(const std::string& path, const AudioClip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        audioLog("audio: cannot write %s", path.c_str());
        return false;
    }
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const std::vector<float> samples = clip.decode();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts everything after this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header. For 1000 samples it is 2036.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples) put16(out, static_cast<std::uint16_t>(toPcm16(s)));
    // Stream errors stay set, so one test covers failures noticed in any earlier write.
    return static_cast<bool>(out);
}

}  // namespace bc
