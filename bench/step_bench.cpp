// The time of one stage step (doGame) on the pub, stepped as the frame loop steps it:
// the autorelease pool is emptied after every step. Cases: every spawner's enemies out
// at once, and 50 to 800 live grunts, with a hero the grunts can target and with one
// they cannot (invulnerable). Each case reports, as counters (so the JSON output
// carries them too): frame_pct, the step's share of a 16.7 ms display frame;
// allocs_per_step, operator new calls per step; peak_rss_mib, the peak resident memory
// of the process so far; rss_growth_mib, how much the resident memory grew over the
// measured steps (the long run shows it stays flat).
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
#include "engine/ref.h"
#include "play/play.h"
#include "screens/layers.h"
#include "stages/stage_state.h"
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Every allocation through operator new is counted. (The replacements pair malloc with
// free themselves, which the compiler cannot see.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<unsigned long long> allocations{0};

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kDisplayFrameUs = 16700.0;
// Below the invulnerable mark (999999), so the grunts take the hero as their target.
constexpr float kTargetableHp = 900000;
constexpr float kUntargetableHp = 1e9f;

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
    actionFrame = frameCount - startStateFrame; // as the frame loop counts it
    // Past the first 60 steps, when stray grunts are swept away.
    while (!player || actionFrame < 61) host::frame();
}

void grunt(int i) {
    Obj* o = doSpawnEnemy("enemytookwalk0.png", "enemytook", 1001, 700 + (i % 40) * 90, 200, 2, 0,
                          formatText("g%d", i));
    setEnemy(o);
    o->despawnMargin = o->despawnMarginY = 99999; // all of them stay in the step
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

int liveEnemies() {
    int n = 0;
    objectMap.forEach([&](const std::string&, Obj* o) { n += o->side && o->hp > 0; });
    return n;
}

double rssMib() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

double peakRssMib() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024;
}

// One step as the frame loop runs it, the hero's health held where the case set it.
void stepLikeTheFrameLoop(float heroHp) {
    if (player) player->hp = player->maxHp = heroHp;
    frameCount += 1;
    actionFrame = frameCount - startStateFrame;
    doGame();
    eng::AutoreleasePool::drain();
}

void measure(benchmark::State& state, float heroHp) {
    if (player) player->hp = player->maxHp = heroHp;
    // A few steps first, so every grunt has picked its target and first frames.
    for (int i = 0; i < 30; ++i) stepLikeTheFrameLoop(heroHp);
    int live = liveEnemies();
    unsigned long long allocsBefore = allocations.load();
    double rssBefore = rssMib();
    double us = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        stepLikeTheFrameLoop(heroHp);
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    double steps = double(state.iterations());
    state.counters["frame_pct"] = us / steps / kDisplayFrameUs * 100;
    state.counters["allocs_per_step"] = double(allocations.load() - allocsBefore) / steps;
    state.counters["peak_rss_mib"] = peakRssMib();
    state.counters["rss_growth_mib"] = rssMib() - rssBefore;
    state.counters["live_enemies"] = double(live);
    state.counters["objects"] = double(objectMap.count());
}

void BM_PubEverySpawnerReleased(benchmark::State& state) {
    bootIntoThePub();
    releaseEverySpawner();
    measure(state, state.range(0) ? kTargetableHp : kUntargetableHp);
}

void BM_PubLiveGrunts(benchmark::State& state) {
    bootIntoThePub();
    for (int i = 0; i < state.range(0); ++i) grunt(i);
    measure(state, state.range(1) ? kTargetableHp : kUntargetableHp);
}

BENCHMARK(BM_PubEverySpawnerReleased)
    ->ArgName("targetable")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK(BM_PubLiveGrunts)
    ->ArgNames({"grunts", "targetable"})
    ->ArgsProduct({{50, 200, 400, 800}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);
// A long run: ten minutes of game time with 200 grunts after the hero.
BENCHMARK(BM_PubLiveGrunts)
    ->Name("BM_PubLongRun")
    ->ArgNames({"grunts", "targetable"})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(36000);

} // namespace

int main(int argc, char** argv) {
    eng::setLogEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
