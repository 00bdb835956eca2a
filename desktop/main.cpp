// gloomkeep: the game on Linux, headless. Boots the library as the Java host would,
// drives display frames and feeds scripted touches and host events.
#include "core/dump.h"
#include "core/frame.h"
#include "desktop/demo_bot.h"
#include "desktop/host/host.h"
#include "desktop/host/script.h"
#include "desktop/stage_run.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/snapshot.h"

#include <json/writer.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char* screenName(int s) {
    switch (s) {
    case SCREEN_WORLDMAP: return "world map";
    case SCREEN_LOBBY: return "co-op lobby";
    case SCREEN_TITLE: return "title";
    case SCREEN_GAME: return "stage";
    case SCREEN_GAMENEW: return "room waiting";
    case SCREEN_TITLENEW: return "online title";
    case SCREEN_JOINING: return "joining";
    case SCREEN_SETTINGS: return "settings";
    case SCREEN_HELP: return "help";
    case SCREEN_GALLERY: return "gallery";
    case SCREEN_SELECT: return "hero select";
    case SCREEN_CUTSCENE1: return "intro cutscene";
    case SCREEN_CUTSCENE2: return "cutscene 2";
    case SCREEN_CUTSCENE3: return "cutscene 3";
    case SCREEN_CUTSCENE4: return "cutscene 4";
    case SCREEN_END: return "ending";
    case SCREEN_LOGIN: return "sign-in page";
    case SCREEN_INVITE: return "friend invite";
    default: return "unknown";
    }
}

int screensEntered = 0;

void printScreenChange(int from, int to) {
    ++screensEntered;
    printf("screen %d -> %d (%s)\n", from, to, screenName(to));
    fflush(stdout);
}

bool writeDump(const std::string& path) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "  ";
    std::ofstream out(path);
    if (!out) { fprintf(stderr, "cannot write %s\n", path.c_str()); return false; }
    out << Json::writeString(b, dumpGameState()) << "\n";
    return bool(out);
}

int windowW = 1100, windowH = 740;

bool writePicture(const std::string& path) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!eng::writeSnapshot(scene, path, windowW, windowH)) {
        fprintf(stderr, "cannot write the snapshot %s\n", path.c_str());
        return false;
    }
    return true;
}

int usage(const char* why) {
    fprintf(stderr, "gloomkeep: %s\n", why);
    fprintf(stderr, "usage: gloomkeep [--frames N] [--script FILE] [--data DIR] [--seed N] [--dump FILE] [--snapshot FILE.png] [--window WxH]\n");
    return 2;
}

bool parseInt(const char* s, long lo, long hi, long& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    long frames = -1, seed = -1;
    std::string scriptPath, dataDir = "gloomkeep-data", dumpPath, snapshotPath;
    int winW = 1100, winH = 740;
    bool dataGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--frames") {
            if (!(v = next()) || !parseInt(v, 0, 100000000, frames)) return usage("--frames takes a whole number");
        } else if (a == "--script") {
            if (!(v = next())) return usage("--script takes a file");
            scriptPath = v;
        } else if (a == "--data") {
            if (!(v = next())) return usage("--data takes a folder");
            dataDir = v;
            dataGiven = true;
        } else if (a == "--seed") {
            if (!(v = next()) || !parseInt(v, 0, 4294967295L, seed)) return usage("--seed takes a whole number");
        } else if (a == "--dump") {
            if (!(v = next())) return usage("--dump takes a file");
            dumpPath = v;
        } else if (a == "--snapshot") {
            if (!(v = next())) return usage("--snapshot takes a file");
            snapshotPath = v;
        } else if (a == "--window") {
            if (!(v = next()) || sscanf(v, "%dx%d", &winW, &winH) != 2) return usage("--window takes WxH");
        } else if (stagerun::owns(a)) {
            if (stagerun::takeOption(a, next()) < 0) return 2;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }

    std::vector<host::ScriptEvent> events;
    if (!scriptPath.empty()) {
        std::string err;
        if (!host::parseScriptFile(scriptPath, events, err)) {
            fprintf(stderr, "%s\n", err.c_str());
            return 2;
        }
    }
    if (!stagerun::validate()) return 2;
    const bool stageRun = stagerun::requested();
    if (stageRun && frames < 0) frames = stagerun::defaultFrames();
    if (stageRun && !dataGiven) dataDir = stagerun::freshDataFolder();
    bool demo = scriptPath.empty() && frames < 0;
    // The demo plays until stage 1 is cleared and the world map is back, within a bound.
    if (frames < 0) frames = scriptPath.empty() ? (demo ? 60000 : 600) : (events.empty() ? 1 : events.back().frame + 2);

    mkdir(dataDir.c_str(), 0755);
    eng::FileUtils::getInstance()->setWritablePath(dataDir);
    eng::sysSrand(seed >= 0 ? uint32_t(seed) : uint32_t(time(nullptr)));
    eng::setLogEcho(true);
    setvbuf(stdout, nullptr, _IOLBF, 0); // each report line is out at once
    screenChangeObserver = printScreenChange;

    windowW = winW;
    windowH = winH;
    host::load();
    host::initRenderer(winW, winH);
    if (stageRun) stagerun::setUpProfile(), stagerun::setBotPlays(scriptPath.empty());

    size_t next = 0;
    std::vector<std::pair<int, host::ScriptEvent>> pendingUps;
    int tapId = 1000;
    bool quit = false;
    long f = 0;
    for (; f < frames && !quit; ++f) {
        for (auto it = pendingUps.begin(); it != pendingUps.end();) {
            if (it->first == f) { host::touchUp(it->second.id, it->second.x, it->second.y); it = pendingUps.erase(it); }
            else ++it;
        }
        for (; next < events.size() && events[next].frame == f; ++next) {
            host::ScriptEvent e = events[next];
            if (e.verb == "tap") {
                e.id = tapId++;
                host::touchDown(e.id, e.x, e.y);
                pendingUps.emplace_back(int(f + 1), e);
            } else if (e.verb == "down") host::touchDown(e.id, e.x, e.y);
            else if (e.verb == "move") host::touchMove(e.id, e.x, e.y);
            else if (e.verb == "up") host::touchUp(e.id, e.x, e.y);
            else if (e.verb == "background") host::background();
            else if (e.verb == "foreground") host::foreground();
            else if (e.verb == "dump") writeDump(e.file);
            else if (e.verb == "snapshot") writePicture(e.file);
            else if (e.verb == "quit") quit = true;
        }
        if (quit) break;
        if (demo) demo::beforeFrame(f);
        if (stageRun) stagerun::beforeFrame(f);
        host::frame();
        if (stageRun) {
            stagerun::afterFrame(f);
            if (stagerun::finished()) { ++f; break; }
        }
        if (demo) {
            demo::afterFrame(f);
            if (demo::finished()) { ++f; break; }
        }
    }

    int status = 0;
    if (!dumpPath.empty() && !writeDump(dumpPath)) status = 1;
    if (!snapshotPath.empty() && !writePicture(snapshotPath)) status = 1;
    if (demo) {
        printf("demo: %d screens entered, now on the %s\n", screensEntered, screenName(currentState));
        demo::printSummary(f);
        if (!demo::finished()) status = 1;
    }
    if (stageRun && stagerun::finish(f) != 0) status = 1;
    host::shutdown();
    return status;
}
