// The time of one stage step (doGame) on the pub: with every spawner's enemies out at
// once, and with 200 live grunts. Prints each step's share of a 16.7 ms display frame
// and the peak memory of the run.
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/frame.h"
#include "core/obj.h"
#include "core/spawners.h"
#include "core/text_format.h"
#include "desktop/host/host.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "play/play.h"
#include "screens/layers.h"
#include "stages/stage_state.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

void bootIntoThePub() {
    static bool booted = false;
    if (!booted) {
        mkdir("/tmp/gk-bench", 0755);
        eng::FileUtils::getInstance()->setWritablePath("/tmp/gk-bench");
        eng::sysSrand(5);
        host::load();
        host::initRenderer(1100, 740);
        booted = true;
    }
    currentStageID = 1;
    setState(SCREEN_GAME, layerGame);
    // Past the first 60 steps, when stray grunts are swept away.
    while (!player || actionFrame < 61) host::frame();
}

Obj* grunt(const std::string& id, int x, int y) {
    Obj* o = doSpawnEnemy("enemytookwalk0.png", "enemytook", 1001, x, y, 2, 0, id);
    setEnemy(o);
    o->despawnMargin = o->despawnMarginY = 99999; // all of them stay in the step
    return o;
}

// Every spawner's whole count at its own point.
void releaseEverySpawner() {
    for (int s = 1; s < MAX_SPAWNERS; ++s) {
        Spawner& sp = spawner[s];
        for (int n = 0; n < sp.count; ++n) {
            Obj* o = doSpawnEnemy(sp.image, sp.aiName, sp.kind, sp.x + 60 * n, sp.y, sp.scale, float(sp.angle),
                                  formatText("a%d_%d", s, n + 1));
            o->spawnerIndex = s;
            setEnemy(o);
            o->despawnMargin = o->despawnMarginY = 99999;
        }
        sp.count = 0;
    }
}

void stepOnce(benchmark::State& state) {
    for (auto _ : state) {
        frameCount += 1;
        actionFrame += 1;
        doGame();
    }
}

int liveEnemies() {
    int n = 0;
    objectMap.forEach([&](const std::string&, Obj* o) { n += o->side && o->hp > 0; });
    return n;
}

void report(benchmark::State& state) {
    state.counters["objects"] = double(objectMap.count());
    state.counters["live enemies"] = double(liveEnemies());
}

void BM_PubEverySpawnerReleased(benchmark::State& state) {
    bootIntoThePub();
    releaseEverySpawner();
    player->hp = player->maxHp = 1e9f; // the hero stays in the fight
    stepOnce(state);
    report(state);
}

void BM_Pub200Grunts(benchmark::State& state) {
    bootIntoThePub();
    for (int i = 0; i < 200; ++i) grunt(formatText("g%d", i), 700 + (i % 40) * 90, 200);
    player->hp = player->maxHp = 1e9f;
    stepOnce(state);
    report(state);
}

BENCHMARK(BM_PubEverySpawnerReleased)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_Pub200Grunts)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Adds the share of the display frame and the peak memory to the usual table.
class FrameShareReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            double us = r.GetAdjustedRealTime(); // in the run's unit, microseconds
            printf("%s: %.1f us per step, %.2f%% of a 16.7 ms display frame\n", r.benchmark_name().c_str(), us,
                   us / 16700.0 * 100);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    eng::setLogEcho(false);
    benchmark::Initialize(&argc, argv);
    FrameShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    printf("peak memory: %.1f MB\n", double(ru.ru_maxrss) / 1024);
    benchmark::Shutdown();
    return 0;
}
