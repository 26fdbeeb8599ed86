// A small stand-in for libFuzzer where clang is absent: takes the same -runs=N and corpus folders,
// and feeds the target mutations of the corpus drawn from a fixed seed (byte flips, JSON-ish bytes,
// inserted, dropped, repeated and spliced ranges), so a run is repeatable.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Drives the fuzz target linked into the same program: main reads the options, loads the corpus
// into memory, passes each entry to the target unchanged, then loops over mutated copies. One
// random generator serves both the choice of entry and mutate, so adding, removing or reordering a
// draw changes the inputs that follow for a given seed. The target's return value is not looked
// at; a failure shows by the target ending the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> readCorpus(const std::vector<std::string>& dirs) {
    std::vector<std::string> out;
    for (const auto& d : dirs)
        for (const auto& e : std::filesystem::directory_iterator(d))
            if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
    // Keeps the corpus from being empty, which main needs: it takes rng() % corpus.size() to
    // choose an entry.
    if (out.empty()) out.emplace_back("{}");
    return out;
}

void mutate(std::string& s, const std::vector<std::string>& corpus, std::mt19937_64& rng) {
    static const char kJson[] = "{}[]\",:0123456789-+.eE \\ntrufalsn";
    // Gives an index from 0 to n - 1, and 0 for n = 0 without dividing by zero.
    auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
    switch (rng() % 7) {
        case 0:
            if (!s.empty()) s[pick(s.size())] ^= char(1u << (rng() % 8));
            break;
        case 1:
            if (!s.empty()) s[pick(s.size())] = kJson[pick(sizeof kJson - 1)];
            break;
        case 2:
            s.insert(pick(s.size() + 1), 1, kJson[pick(sizeof kJson - 1)]);
            break;
        case 3:
            if (!s.empty()) {
                const size_t at = pick(s.size());
                // The length is held to what is left after at: for size 10 and at 7 it is 1 +
                // pick(3), so 1 to 3 bytes.
                s.erase(at, 1 + pick(std::min<size_t>(16, s.size() - at)));
            }
            break;
        case 4:
            if (!s.empty() && s.size() < 100000) {
                const size_t at = pick(s.size());
                const size_t n = 1 + pick(std::min<size_t>(64, s.size() - at));
                // substr copies the range first, so the insert does not read from the string it is
                // moving.
                s.insert(pick(s.size() + 1), s.substr(at, n));
            }
            break;
        case 5: {
            const std::string& o = corpus[pick(corpus.size())];
            if (!o.empty()) {
                const size_t at = pick(o.size());
                s.insert(pick(s.size() + 1), o.substr(at, 1 + pick(o.size() - at)));
            }
            break;
        }
        default:
            if (!s.empty()) s[pick(s.size())] = char(rng());
    }
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 100000;
    uint64_t seed = 1;
    long seconds = 0;  // as libFuzzer's -max_total_time: 0 for no limit
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // rfind limited to position 0 matches only a prefix.
        if (a.rfind("-runs=", 0) == 0)
            runs = std::atol(a.c_str() + 6);
        else if (a.rfind("-max_total_time=", 0) == 0)
            seconds = std::atol(a.c_str() + 16);
        else if (a.rfind("-seed=", 0) == 0)
            seed = std::strtoull(a.c_str() + 6, nullptr, 10);
        else if (a[0] != '-')
            dirs.push_back(a);
    }
    const std::vector<std::string> corpus = readCorpus(dirs);
    std::mt19937_64 rng(seed);
    for (const auto& c : corpus) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(c.data()), c.size());
    const auto start = std::chrono::steady_clock::now();
    long i = 0;
    for (; i < runs; ++i) {
        // The clock is read at one input in 256, so a run can go past the limit before it stops.
        // The corpus pass comes before start and is not counted.
        if (seconds > 0 && (i & 255) == 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds))
            break;
        std::string s = corpus[rng() % corpus.size()];
        const int n = 1 + int(rng() % 8);
        for (int k = 0; k < n; ++k) mutate(s, corpus, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        if ((i + 1) % 100000 == 0) std::fprintf(stderr, "#%ld inputs\n", i + 1);
    }
    std::printf("Done %ld runs\n", i);
    return 0;
}
