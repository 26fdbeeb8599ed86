// Save file and market costs: "save_load", "save_write", "market_step", "disk_reads_per_frame", and
// "throw_frame_worst": the slowest frame of ten throws in a row in a cave, with the stock written
// (fsync on) to a data folder on disk.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "BenchFigures.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/InitDataSave.hpp"
#include "market/collection/ItemCatalog.hpp"
#include "market/collection/MarketModel.hpp"
#include "market/save/Save.hpp"
#include "market/save/SaveByJson.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "run/GameManager.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Files.hpp"

namespace {

// A data folder of its own, removed at exit.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        // The system's temporary folder, not the benches' TMPDIR: a memory file system would make
        // every fsync free.
        char tmpl[] = "/tmp/bc_save_bench_XXXXXX";
        path = ::mkdtemp(tmpl);
        bc::DataFolder::setPathForTesting(path);
    }
    ~BenchFolder() {
        // Cleared before the removal, so the setting does not outlast the directory it names.
        bc::DataFolder::setPathForTesting("");
        std::filesystem::remove_all(path);
    }
};

// Joins the weapon items and the collection items into one list, weapons first, and prepares it
// for the market. The save and market benchmarks share it so that they work on the same amount of
// data.
std::vector<CollectionItem_Lit> fullList() {
    ItemCatalog c = ItemCatalog::load();
    auto list = c.weaponItems();
    for (auto& it : c.collectionItems()) list.push_back(it);
    // Seeding just before prepare makes its random draws the same in each run, however many
    // numbers were used earlier.
    bc::Random::seed(1);
    MarketModel::prepare(list, 4, 100);
    return list;
}

SaveData fullRecord() {
    SaveData d;
    d.collectionItems_tatol = fullList();
    return d;
}

void BM_SaveLoad(benchmark::State& state) {
    BenchFolder folder;
    // Written once before the clock starts, so the loads find a full record and not an empty
    // folder.
    SaveByJson::Save(fullRecord());
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(SaveByJson::Load<SaveData>());
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchfig::report("save_load", benchfig::usPerIteration(state, s), "us");
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMicrosecond);

void BM_SaveWrite(benchmark::State& state) {
    BenchFolder folder;
    SaveData d = fullRecord();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Changing the money makes each record differ from the one before, so no write repeats the
        // same content.
        d.Money++;
        if (!SaveByJson::Save(d)) state.SkipWithError("write failed");
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The average is in microseconds, so 2500 becomes 2.5 ms.
    benchfig::report("save_write", benchfig::usPerIteration(state, s) / 1000.0, "ms");
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);

void BM_MarketStep(benchmark::State& state) {
    auto list = fullList();
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The list carries over between iterations, so a step works on what the previous one left,
        // as a running market does.
        MarketModel::priceStep(list, 4);
        benchmark::DoNotOptimize(list.data());
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchfig::report("market_step", benchfig::usPerIteration(state, s), "us");
}
BENCHMARK(BM_MarketStep)->Unit(benchmark::kMicrosecond);

// Stands in for the run's bomb counter and the menu's labels, which read the record every frame.
struct EveryFrameReader : bc::Component {
    // Keeping the sum in a member gives the two reads a use. Three readers with two calls each
    // make six record reads a frame, 3600 over the measured stretch.
    int money = 0;
    void onFrame() override {
        money = Save::instance->mLoad().Money;
        money += Save::instance->mLoad().MyBombNum;
    }
};

void BM_DiskReadsPerFrame(benchmark::State& state) {
    BenchFolder folder;
    double perFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the record cached by an earlier iteration or benchmark, so each world starts cold.
        SaveByJson::forgetCache();
        bc::World world;
        world.beginBuild();
        bc::GameObject* o = world.createObject("Logo");
        o->addComponent<InitDataSave>();
        o->addComponent<CollectionManager>();
        // Save is added before the readers are created, because they use Save::instance without
        // testing it.
        o->addComponent<Save>();
        for (int i = 0; i < 3; ++i) world.createObject("Reader")->addComponent<EveryFrameReader>();
        world.endBuild({o}, true);
        // The first step runs before the count starts, so reads made while starting up are not
        // charged to the steady frames.
        world.step();  // first frames
        state.ResumeTiming();
        const auto before = bc::Files::readCount();
        for (int f = 0; f < 600; ++f) world.step();
        // A single read in the 600 frames would show as about 0.0017. The value is overwritten
        // each time, so the last iteration is the one reported.
        perFrame = double(bc::Files::readCount() - before) / 600.0;
    }
    benchfig::report("disk_reads_per_frame", perFrame, "reads");
}
BENCHMARK(BM_DiskReadsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ThrowFrameWorst(benchmark::State& state) {
    BenchFolder folder;
    bc::setLogToStderr(false);
    bc::AudioSystem::useNullDevice();
    std::vector<double> worst;
    for (auto _ : state) {
        state.PauseTiming();
        SaveByJson::forgetCache();
        bc::Random::seed(5);
        bc::World world;
        if (!world.scenes().loadNow("Cave_1")) {
            state.SkipWithError("Cave_1 does not load");
            return;
        }
        for (int f = 0; f < 30; ++f) world.step();
        GameManager* gm = GameManager::instance.get();
        if (!gm) {
            state.SkipWithError("no GameManager");
            return;
        }
        // Ten in the magazine, so ten throws follow each other as fast as the key allows.
        gm->BombNum_MAX = gm->BombNum_Now = 10;
        const int stock = Save::instance->mLoad().MyBombNum;
        bc::Input& in = world.service<bc::Input>();
        state.ResumeTiming();
        double slowest = 0;
        for (int t = 0; t < 10; ++t) {
            in.push(bc::InputEvent::keyDown("k"));
            const auto t0 = std::chrono::steady_clock::now();
            world.step();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            in.push(bc::InputEvent::keyUp("k"));
            world.step();
        }
        state.PauseTiming();
        SaveByJson::flush();
        if (Save::instance->mLoad().MyBombNum != stock - 10) state.SkipWithError("the ten throws did not all count");
        worst.push_back(slowest);
        state.ResumeTiming();
    }
    // The median of the runs' slowest frames: one run's worst is as much the busy machine's as ours.
    std::sort(worst.begin(), worst.end());
    if (!worst.empty()) benchfig::report("throw_frame_worst", worst[worst.size() / 2], "ms");
    bc::setLogToStderr(true);
}
BENCHMARK(BM_ThrowFrameWorst)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCH_MAIN_WITH_FIGURES()
