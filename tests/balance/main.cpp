// The balance harness: plays every cave from the menu with the bots over a set of seeds and prints
// one table per cave, difficulty and bot: win rate, median time to the boss and to the win, hits
// taken by source and deaths by source. Runs are shared among worker processes (the game keeps one
// world per process). scripts/balance is the front; see its usage.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/bots/BalanceRun.hpp"

namespace {

// One run for a worker. With menuOnly set, the run is used only to learn which cave the menu picks
// for the seed, and it leaves no recording.
struct Job {
    int cave = 1, difficulty = 2;
    int width = 1440, height = 810;
    bots::Style style;
    uint64_t seed = 0;
    bool menuOnly = false;
};

struct Options {
    bool quick = false, check = false;
    // A hundred seeds a row: twenty cannot tell the few points one bar costs from chance.
    int seeds = 100, jobs = 4;
    int width = 1440, height = 810;  // --size: a phone's 2400x1080 plays a wider view
    std::vector<int> caves{1, 2, 3, 4, 5, 6, 7};
    std::vector<std::string> styles{"careful", "careful-no-skills", "novice", "idle"};
    std::vector<int> difficulties{2};
    bool sweep = true;  // the careful player at every difficulty too
    std::string recordDir;
    bool each = false;  // a line per run as well
};

// Splits at commas. A part that is not a number becomes 0, and an empty string gives an empty
// list.
std::vector<int> numbers(const std::string& s) {
    std::vector<int> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');) out.push_back(std::atoi(part.c_str()));
    return out;
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');) out.push_back(part);
    return out;
}

// Packs a result into one line for the pipe. The fixed fields are parted by spaces, then each hit
// count follows a tab. "-" stands for an empty text, so that reading with >> does not slip by a
// field. The cause of death comes last because it may contain spaces. The order must match decode.
std::string encode(const bots::RunResult& r) {
    std::ostringstream o;
    o << (r.cave.empty() ? "-" : r.cave) << ' ' << r.won << ' ' << r.died << ' ' << r.outOfBombs << ' '
      << r.bossAt << ' ' << r.endAt << ' ' << r.endFrame << ' ' << r.thrown << ' ' << r.bossHpLeft << ' ' << r.state << ' ' << (r.deathBy.empty() ? "-" : r.deathBy);
    for (const auto& [k, v] : r.hits) o << '\t' << k << '=' << v;
    return o.str();
}

bots::RunResult decode(const std::string& line) {
    bots::RunResult r;
    std::stringstream in(line);
    std::string head;
    std::getline(in, head, '\t');
    std::stringstream h(head);
    std::string death;
    h >> r.cave >> r.won >> r.died >> r.outOfBombs >> r.bossAt >> r.endAt >> r.endFrame >> r.thrown >> r.bossHpLeft >> r.state;
    // Takes the rest of the head after the blanks, so a cause made of several words stays whole.
    std::getline(h >> std::ws, death);
    if (r.cave == "-") r.cave.clear();
    r.deathBy = death == "-" ? "" : death;
    for (std::string kv; std::getline(in, kv, '\t');) {
        // Splits at the last '=', so a source name may contain one: "a=b=3" gives the key "a=b"
        // and the count 3.
        const size_t eq = kv.rfind('=');
        if (eq != std::string::npos) r.hits[kv.substr(0, eq)] = std::atoi(kv.c_str() + eq + 1);
    }
    return r;
}

// As the game prints it at the end of a headless run.
std::string stateText(uint64_t state) {
    // Room for 16 hex digits and the terminator. Leading zeros are kept, so every state has the
    // same width.
    char b[32];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(state));
    return b;
}

// Cave, difficulty, bot and seed together name a job within one table, so workers do not write to
// the same file: cave3_d2_careful_seed17.input.
std::string recordName(const Job& j) {
    return "cave" + std::to_string(j.cave) + "_d" + std::to_string(j.difficulty) + "_" + j.style.name + "_seed" +
           std::to_string(j.seed) + ".input";
}

// Runs every job in `jobs` worker processes; results in job order.
std::vector<bots::RunResult> runAll(const std::vector<Job>& jobs, int workers, const std::string& recordDir) {
    // No more workers than jobs, but at least one: an empty job list starts a single worker that
    // finds nothing to do, and the result is empty.
    workers = std::max(1, std::min<int>(workers, int(jobs.size())));
    std::vector<std::pair<pid_t, int>> kids;
    for (int w = 0; w < workers; ++w) {
        int fd[2];
        if (pipe(fd) != 0) std::exit(3);
        // Text still in a stdio buffer would be copied into the child by the fork and could then
        // be printed twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            FILE* out = fdopen(fd[1], "w");
            // Worker w takes every workers-th job from its own number on, so no queue has to be
            // shared: with 3 workers and 8 jobs, worker 1 plays jobs 1, 4 and 7.
            for (size_t i = size_t(w); i < jobs.size(); i += size_t(workers)) {
                const Job& j = jobs[i];
                bots::RunSpec plan;
                plan.seed = j.seed, plan.difficulty = j.difficulty, plan.style = j.style, plan.menuOnly = j.menuOnly;
                plan.width = j.width, plan.height = j.height;
                std::string rec;
                const bots::RunResult r = bots::playRun(plan, recordDir.empty() ? nullptr : &rec);
                if (!recordDir.empty() && !j.menuOnly) {
                    std::ofstream(recordDir + "/" + recordName(j))
                        << "# " << j.style.name << " in Cave_" << j.cave << " at difficulty " << j.difficulty
                        << ", seed " << j.seed << ": " << (r.won ? "won" : r.died ? "died" : "stopped")
                        << " at frame " << r.endFrame << "\n# blastcave --headless --seed " << j.seed
                        << " --frames " << r.endFrame << " --size " << j.width << "x" << j.height
                        << " --input FILE (on an empty data folder) ends with state="
                        << stateText(r.state) << "\n"
                        << rec;
                }
                // The job's index leads the line, as lines from different workers do not arrive in
                // job order.
                std::fprintf(out, "%zu\t%s\n", i, encode(r).c_str());
                // Sent after each run, so finished results reach the parent even if a later run
                // brings the worker down.
                std::fflush(out);
            }
            std::fclose(out);
            // Leaves without running the exit handlers and static destructors that the child
            // inherited from the parent.
            std::_Exit(0);
        }
        // The parent must drop its copy of the write end. Otherwise the pipe would never report
        // its end and the reading loop below would wait forever.
        close(fd[1]);
        kids.emplace_back(pid, fd[0]);
    }
    // Full size from the start, so each line can be stored at its job's index. A job that sent no
    // line keeps a default result.
    std::vector<bots::RunResult> results(jobs.size());
    for (auto& [pid, fd] : kids) {
        // Workers are read one after another. One that fills its pipe meanwhile just waits until
        // its turn comes.
        FILE* in = fdopen(fd, "r");
        char buf[4096];
        while (std::fgets(buf, sizeof buf, in)) {
            std::string line(buf);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            const size_t tab = line.find('\t');
            // The conversion stops at the tab, so only the leading index is read. The next line
            // drops anything without a tab or with an index out of range.
            const size_t i = size_t(std::atol(line.c_str()));
            if (tab != std::string::npos && i < results.size()) results[i] = decode(line.substr(tab + 1));
        }
        std::fclose(in);
        int status = 0;
        // Collects the ended child, so none is left as a zombie over the many batches that
        // seedsFor runs.
        waitpid(pid, &status, 0);
    }
    return results;
}

// The first `count` seeds (from 1 up) for which the menu picks each cave, at one difficulty.
std::map<int, std::vector<uint64_t>> seedsFor(int difficulty, const std::set<int>& caves, int count, int workers,
                                              int width, int height) {
    // The menu's choice cannot be asked for, so seeds are tried in rising order in menu-only runs
    // and sorted by the cave they lead to. Screen size is passed on so that the menu is played as
    // the real runs will be.
    std::map<int, std::vector<uint64_t>> out;
    uint64_t next = 1;
    auto done = [&] {
        for (int c : caves)
            if (int(out[c].size()) < count) return false;
        return true;
    };
    // The upper bound ends the search when the menu never picks one of the caves asked for.
    while (!done() && next < 100000) {
        std::vector<Job> batch;
        // Eight seeds per worker at a time: 4 workers try 32. Whole batches are played, and the
        // count check below drops the surplus.
        for (int k = 0; k < 8 * workers; ++k) {
            Job j;
            j.difficulty = difficulty, j.seed = next++, j.menuOnly = true;
            j.width = width, j.height = height;
            batch.push_back(j);
        }
        const auto picked = runAll(batch, workers, "");
        for (size_t k = 0; k < batch.size(); ++k) {
            if (picked[k].cave.rfind("Cave_", 0) != 0) continue;
            // Skips the five characters of "Cave_", so "Cave_3" gives 3.
            const int c = std::atoi(picked[k].cave.c_str() + 5);
            // Results come back in job order, which is seed order here, so each list is ascending
            // and holds the earliest seeds that fit.
            if (caves.count(c) && int(out[c].size()) < count) out[c].push_back(batch[k].seed);
        }
    }
    return out;
}

// Takes a copy because it sorts. An even count averages the middle two: 1, 2, 3, 4 gives 2.5. The
// -1 for no values is what seconds() prints as "-".
float median(std::vector<float> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Sums over all seeds of one cave, difficulty and bot. Hits are totals here and are divided by the
// runs only when printed.
struct Row {
    int runs = 0, wins = 0;
    std::vector<float> toBoss, toWin;
    std::map<std::string, int> hits, deaths;
    int idleLate = 0;  // idle runs that reached the boss and were not dead 60 s later
};

std::string seconds(float s) {
    if (s < 0) return "-";
    char b[16];
    std::snprintf(b, sizeof b, "%.0f", s);
    return b;
}

int usage() {
    std::fprintf(stderr,
                 "usage: balance [--quick] [--check] [--seeds N] [--jobs N] [--caves 1,2,..] [--bots careful,novice,idle]\n"
                 "               [--difficulties 1,2,3,4] [--no-sweep] [--record DIR] [--each]\n"
                 "               [--size WxH]\n");
    // Bad usage exits with 2, which keeps it apart from the 1 that main returns when a target is
    // missed.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool botsGiven = false, cavesGiven = false, seedsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value it returns, so it must be called once per option. An option at
        // the end of the line gets an empty string, which atoi turns into 0.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--quick") o.quick = true;
        else if (a == "--check") o.check = true;
        else if (a == "--no-sweep") o.sweep = false;
        else if (a == "--each") o.each = true;
        else if (a == "--seeds") o.seeds = std::atoi(value().c_str()), seedsGiven = true;
        else if (a == "--jobs") o.jobs = std::atoi(value().c_str());
        else if (a == "--caves") o.caves = numbers(value()), cavesGiven = true;
        else if (a == "--bots") o.styles = words(value()), botsGiven = true;
        else if (a == "--difficulties") o.difficulties = numbers(value());
        else if (a == "--record") o.recordDir = value();
        else if (a == "--size") {
            if (std::sscanf(value().c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192)
                return usage();
        }
        else return usage();
    }
    // Applied after the whole command line is read, so --quick may stand anywhere and caves, bots
    // or seeds given by hand still win.
    if (o.quick) {
        // Cave_1 at the menu's difficulty: the careful player's wins and the idle hero's death.
        if (!cavesGiven) o.caves = {1};
        if (!botsGiven) o.styles = {"careful", "idle"};
        if (!seedsGiven) o.seeds = 20;
        o.sweep = false;
    }
    std::vector<bots::Style> styles;
    for (const std::string& n : o.styles) {
        bots::Style s;
        // An unknown bot name ends the program here, before any run has been started.
        if (!bots::styleNamed(n, s)) return usage();
        styles.push_back(s);
    }
    if (!o.recordDir.empty()) std::filesystem::create_directories(o.recordDir);

    // Before the workers are forked: each inherits the rendered sounds.
    bots::renderSoundsOnce();

    // Which (difficulty, bot) pairs each cave is played with.
    std::set<int> difficulties(o.difficulties.begin(), o.difficulties.end());
    // The sweep adds the difficulties that were not asked for; a set drops repeats.
    if (o.sweep) difficulties.insert({1, 2, 3, 4});
    std::vector<Job> jobs;
    std::set<int> caves(o.caves.begin(), o.caves.end());
    for (int d : difficulties) {
        // Found anew for each difficulty, but shared by all bots, so in one cave they are compared
        // on the same seeds.
        const auto seeds = seedsFor(d, caves, o.seeds, o.jobs, o.width, o.height);
        for (int c : caves)
            for (const bots::Style& s : styles) {
                const bool asked = std::count(o.difficulties.begin(), o.difficulties.end(), d) > 0;
                // A difficulty that only the sweep added is played by the careful bot alone. With
                // the defaults that makes 4 bots at difficulty 2 and one each at 1, 3 and 4: 7
                // rows of 100 seeds in 7 caves, 4900 runs.
                if (!asked && !(o.sweep && s.name == "careful")) continue;
                for (uint64_t seed : seeds.at(c)) jobs.push_back({c, d, o.width, o.height, s, seed, false});
            }
    }
    const auto results = runAll(jobs, o.jobs, o.recordDir);

    // The key's order is the table's order: cave, then difficulty, then bot name.
    std::map<std::tuple<int, int, std::string>, Row> rows;
    std::vector<std::string> order;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Job& j = jobs[i];
        const bots::RunResult& r = results[i];
        Row& row = rows[{j.cave, j.difficulty, j.style.name}];
        ++row.runs;
        if (r.won) ++row.wins, row.toWin.push_back(r.endAt);
        // A negative time means the boss was never reached, and such a run stays out of the
        // median.
        if (r.bossAt >= 0) row.toBoss.push_back(r.bossAt);
        for (const auto& [k, v] : r.hits) row.hits[k] += v;
        // Each run that was not won is counted under one cause, tested in this order: a death
        // first, then running out of bombs, and time up for what is left. A win adds nothing.
        if (r.died) ++row.deaths[r.deathBy.empty() ? "unknown" : r.deathBy];
        else if (r.outOfBombs) ++row.deaths["out of bombs"];
        else if (!r.won) ++row.deaths["time up"];
        if (o.each)
            std::printf("run Cave_%d d%d %s seed %llu: %s boss %.0f s end %.0f s frame %lld hits %d thrown %d boss hp %d\n", j.cave,
                        j.difficulty, j.style.name.c_str(), static_cast<unsigned long long>(j.seed),
                        r.won ? "won" : r.died ? ("died to " + r.deathBy).c_str() : r.outOfBombs ? "out of bombs" : "time up",
                        r.bossAt, r.endAt, static_cast<long long>(r.endFrame), [&] {
                            int n = 0;
                            for (const auto& [k, v] : r.hits) n += v;
                            return n;
                        }(), r.thrown, r.bossHpLeft);
        // The quick check asks only that the idle hero dies in the fight; the full one, within 60 s.
        if (j.style.idle && r.bossAt >= 0 && !(r.died && (o.quick || r.endAt - r.bossAt <= 60))) ++row.idleLate;
    }
    std::printf("%-6s %-4s %-18s %4s %5s %6s %6s  %-44s %s\n", "cave", "diff", "bot", "runs", "win%", "boss s",
                "win s", "hits per run by source", "ends by cause");
    for (const auto& [key, row] : rows) {
        const auto& [cave, diff, name] = key;
        std::string hits, deaths;
        for (const auto& [k, v] : row.hits) {
            char b[64];
            // An average over all runs of the row, those without a hit included: 30 hits in 20
            // runs print as 1.5.
            std::snprintf(b, sizeof b, "%s%s %.1f", hits.empty() ? "" : ", ", k.c_str(), float(v) / float(row.runs));
            hits += b;
        }
        for (const auto& [k, v] : row.deaths) deaths += (deaths.empty() ? "" : ", ") + k + " " + std::to_string(v);
        std::printf("Cave_%-1d %-4d %-18s %4d %4.0f%% %6s %6s  %-44s %s\n", cave, diff, name.c_str(), row.runs,
                    100.f * float(row.wins) / float(std::max(1, row.runs)), seconds(median(row.toBoss)).c_str(),
                    seconds(median(row.toWin)).c_str(), hits.empty() ? "-" : hits.c_str(),
                    deaths.empty() ? "-" : deaths.c_str());
    }

    if (!o.check) return 0;
    // The targets the played subset covers.
    int failed = 0;
    // Returns false when that row was not played. Callers then pass over the target, so a subset
    // is judged only on what it covers.
    auto rate = [&](int cave, int d, const std::string& bot, float& out) {
        auto it = rows.find({cave, d, bot});
        if (it == rows.end() || it->second.runs == 0) return false;
        out = float(it->second.wins) / float(it->second.runs);
        return true;
    };
    // Prints every target, met or not, and only counts the misses, so one failure does not hide
    // the rest.
    auto expect = [&](bool ok, const std::string& what) {
        std::printf("%s %s\n", ok ? "holds:" : "FAILS:", what.c_str());
        if (!ok) ++failed;
    };
    const std::map<int, float> carefulGoal{{1, .7f}, {2, .7f}, {3, .5f}, {4, .5f}, {5, .5f}, {6, .3f}, {7, .3f}};
    float w = 0;
    for (const auto& [cave, goal] : carefulGoal) {
        // The quick subset is too small for a rate: most of its seeds must be won.
        const float need = o.quick ? 0.51f : goal;
        // With the quick run's 20 seeds the bar of 0.51 means 11 wins: 10 of 20 is 0.50 and fails,
        // 11 is 0.55 and holds.
        if (rate(cave, 2, "careful", w))
            expect(w >= need, "careful wins Cave_" + std::to_string(cave) + " " + std::to_string(std::lround(w * 100)) +
                                  "% (goal " + std::to_string(std::lround(need * 100)) + "%)");
    }
    if (rate(1, 2, "careful-no-skills", w))
        expect(w >= .5f, "careful without skills wins Cave_1 " + std::to_string(std::lround(w * 100)) + "% (goal 50%)");
    if (rate(1, 2, "novice", w)) expect(w >= .25f, "novice wins Cave_1 " + std::to_string(std::lround(w * 100)) + "% (goal 25%)");
    for (const auto& [key, row] : rows)
        if (std::get<2>(key) == "idle")
            expect(row.idleLate == 0, std::string(o.quick ? "idle dies in the boss fight" : "idle dies within 60 s of the boss") +
                                          " in Cave_" + std::to_string(std::get<0>(key)) +
                                          " (" + std::to_string(row.idleLate) + " lived on)");
    for (int cave : caves) {
        // Starts above any possible rate, so difficulty 1 cannot count as a rise.
        float prev = 2, r1 = 0;
        bool all = true, falling = true;
        for (int d = 1; d <= 4; ++d) {
            // The trend is judged only when all four difficulties were played; one gap drops the
            // check.
            if (!rate(cave, d, "careful", w)) {
                all = false;
                break;
            }
            // Only a rise breaks the trend. Equal neighbours are accepted: 0.9, 0.7, 0.7, 0.4
            // holds, while 0.5 followed by 0.55 does not.
            if (w > prev) falling = false;
            prev = w;
            if (d == 1) r1 = w;
        }
        (void)r1;
        if (all) expect(falling, "careful win rate falls from difficulty 1 to 4 in Cave_" + std::to_string(cave));
        if (cave == 1 && rate(1, 4, "careful", w)) expect(w > 0, "Cave_1 winnable at difficulty 4");
    }
    // Missed targets show in the exit status, so a calling script can act on them.
    return failed ? 1 : 0;
}
