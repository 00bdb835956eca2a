// gloomkeep: the game on Linux, headless. Boots the library as the Java host would,
// drives display frames and feeds scripted touches and host events.
#include "engine/edit_box.h"
#include "engine/http_client.h"
#include "online/zorva_comm.h"
#include <chrono>
#include <cstring>
#include <thread>
#include "core/dump.h"
#include "core/frame.h"
#include "desktop/campaign_run.h"
#include "desktop/coop_run.h"
#include "desktop/demo_bot.h"
#include "desktop/host/host.h"
#include "desktop/host/script.h"
#include "desktop/run_report.h"
#include "desktop/stage_run.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/snapshot.h"
#include "engine/sprite.h"
#include "screens/screens.h"

#include <json/writer.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

// A state entered again (a co-op stage that goes on to the next) is no change of screen.
void printScreenChange(int from, int to) {
    if (from == to) return;
    // What a bot says of the stage it leaves comes before the screen it leads to.
    campaign::screenChanging(from, to);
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
const long kMaxWindow = 8192;

bool writePicture(const std::string& path) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!eng::writeSnapshot(scene, path, windowW, windowH)) {
        fprintf(stderr, "cannot write the snapshot %s\n", path.c_str());
        return false;
    }
    return true;
}

void printUsageLine(FILE* to) {
    fprintf(to, "usage: gloomkeep [--help] [--frames N] [--script FILE] [--data DIR] [--seed N] [--dump FILE] "
                "[--snapshot FILE.png] [--window WxH] [--hero N] [--server URL] [--ca-file PEM] "
                "[--stage N [--level L] [--difficulty D] [--coins C] [--continues N]] "
                "[--campaign [--campaign-until N]]%s\n",
            coop_run::usageText());
}

int usage(const std::string& why) {
    fprintf(stderr, "gloomkeep: %s\n", why.c_str());
    printUsageLine(stderr);
    return 2;
}

// --help: every option with its range, on standard output.
void printHelp() {
    printUsageLine(stdout);
    printf("\nWith no mode the program plays its built-in demo: a bot touches the screen from the title\n"
           "through stage 1 to the world map, or, on a saved profile, on to the next stage the map opens,\n"
           "making its way as --campaign does, and exits 0 back on the world map after a clear. A run\n"
           "that ends on a screen ends once the screen is shown, its entry's fade done, so --snapshot\n"
           "pictures it.\n\n"
           "  --help                 this text\n"
           "  --frames N             display frames to run at most (60 a second of game time), 0 to %d; the\n"
           "                         demo and every mode still end by themselves within it (the demo's own\n"
           "                         bound is 60000 on a new profile, then the campaign's)\n"
           "  --script FILE          timed host events, one a line: <display frame> <verb> <args>; the run\n"
           "                         ends after the last one unless --frames says otherwise\n"
           "  --data DIR             the writable folder for saves (default $XDG_DATA_HOME/gloomkeep, else\n"
           "                         ~/.local/share/gloomkeep)\n"
           "  --seed N               seed of the system random generator, 0 to 4294967295 (default: the clock)\n"
           "  --dump FILE            the game's state as JSON when the run ends\n"
           "  --snapshot FILE.png    a picture of what the scene shows when the run ends\n"
           "  --window WxH           the window given to the renderer, each side 1 to %ld (default 1100x740)\n"
           "  --hero N               the hero the demo, --stage, --campaign or the co-op bot plays, 1 to 7\n"
           "  --server URL           the game server, https://HOST:PORT (default: the GK_SERVER_URL setting)\n"
           "  --ca-file PEM          the certificate authorities the server's certificate is checked against\n\n",
           host::ScriptLimits::kMaxFrame, kMaxWindow);
    printf("%s\n%s\n%s", stagerun::helpText().c_str(), campaign::helpText(), coop_run::helpText());
}

bool parseInt(const char* s, long lo, long hi, long& out) {
    if (!*s || !(std::isdigit((unsigned char)*s) || *s == '-')) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end || errno || v < lo || v > hi) return false;
    out = v;
    return true;
}

// "WxH", each side a whole number from 1 to kMaxWindow, nothing after.
bool parseWindow(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    long a, b;
    if (!parseInt(s.substr(0, x).c_str(), 1, kMaxWindow, a) || !parseInt(s.substr(x + 1).c_str(), 1, kMaxWindow, b))
        return false;
    w = int(a), h = int(b);
    return true;
}

// A file the run will write: refused up front when it cannot be written, so that a long
// run never ends on it. A file already there is opened without being cut; a new one is
// made and removed again.
std::string writableFileProblem(const std::string& flag, const std::string& path) {
    struct stat st;
    if (path.empty()) return flag + " takes a file";
    bool there = stat(path.c_str(), &st) == 0;
    if (there && S_ISDIR(st.st_mode)) return flag + " " + path + ": is a folder, not a file";
    int fd = open(path.c_str(), there ? O_WRONLY | O_NONBLOCK : O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return flag + " " + path + ": cannot be written (" + std::strerror(errno) + ")";
    close(fd);
    if (!there) unlink(path.c_str());
    return "";
}

// A picture is written as PNG whatever its name: a name that says another format is refused.
std::string pictureFileProblem(const std::string& flag, const std::string& path) {
    std::string why = writableFileProblem(flag, path);
    if (!why.empty()) return why;
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png" ? "" : flag + " " + path + ": the picture is PNG, so its name ends in .png";
}

// The screen a run ends on is shown once the white of its entry has faded to what the
// screen asks for.
bool screenShown() {
    return opacityWhite == targetOpacityWhite &&
           (!imgMaskWhiteAll || imgMaskWhiteAll->getOpacity() == uint8_t(unsigned(targetOpacityWhite)));
}
// Display frames a finished run waits at most for that (an entry fade takes about 40).
const long kShowFrames = 240;

// Saves live where the desktop keeps user data: $XDG_DATA_HOME/gloomkeep, else
// ~/.local/share/gloomkeep. Empty when neither can be named.
std::string defaultDataDir() {
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/gloomkeep";
    const char* home = getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/gloomkeep";
    return "";
}

} // namespace

// Replies are handed out inside frames, so the frames go on while the worker waits.
static void settleRequests() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (eng::HttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        host::frame();
    }
    if (eng::HttpClient::getInstance()->pendingCount() > 0) eng::log("settle: a request is still in flight after 20 s");
}

int main(int argc, char** argv) {
    long frames = -1, seed = -1, hero = 0;
    std::string scriptPath, dataDir, dumpPath, snapshotPath, serverUrl, caFile;
    int winW = 1100, winH = 740;
    // An option given twice would leave which one counts to the order of the words.
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (!given.insert(a).second) return usage(a + " is given twice");
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help") {
            printHelp();
            return 0;
        } else if (a == "--frames") {
            if (!(v = next()) || !parseInt(v, 0, host::ScriptLimits::kMaxFrame, frames))
                return usage("--frames takes a whole number from 0 to " + std::to_string(host::ScriptLimits::kMaxFrame));
        } else if (a == "--script") {
            if (!(v = next()) || !*v) return usage("--script takes a file");
            scriptPath = v;
        } else if (a == "--data") {
            if (!(v = next()) || !*v) return usage("--data takes a folder");
            dataDir = v;
        } else if (a == "--seed") {
            if (!(v = next()) || !parseInt(v, 0, 4294967295L, seed)) return usage("--seed takes a whole number from 0 to 4294967295");
        } else if (a == "--dump") {
            if (!(v = next())) return usage("--dump takes a file");
            dumpPath = v;
            std::string why = writableFileProblem(a, dumpPath);
            if (!why.empty()) return usage(why);
        } else if (a == "--snapshot") {
            if (!(v = next())) return usage("--snapshot takes a file");
            snapshotPath = v;
            std::string why = pictureFileProblem(a, snapshotPath);
            if (!why.empty()) return usage(why);
        } else if (a == "--window") {
            if (!(v = next()) || !parseWindow(v, winW, winH))
                return usage("--window takes WxH, each a whole number from 1 to " + std::to_string(kMaxWindow));
        } else if (a == "--server") {
            if (!(v = next()) || std::strncmp(v, "https://", 8) != 0 || std::strlen(v) > 2048)
                return usage("--server takes the game server's address, https://HOST:PORT");
            serverUrl = v;
        } else if (a == "--ca-file") {
            std::error_code ec;
            if (!(v = next()) || !std::filesystem::is_regular_file(v, ec))
                return usage("--ca-file takes a file of certificate authorities (PEM)");
            caFile = v;
        } else if (a == "--hero") {
            if (!(v = next()) || !parseInt(v, 1, 7, hero)) return usage("--hero takes a hero number from 1 to 7");
        } else if (int c = campaign::takeOption(argc, argv, i)) {
            if (c < 0) return 2;
        } else if (int c = coop_run::takeOption(argc, argv, i)) {
            if (c < 0) return 2;
        } else if (stagerun::owns(a)) {
            if (stagerun::takeOption(a, next()) < 0) return 2;
        } else {
            return usage("unknown argument " + a);
        }
    }
    const bool coop = coop_run::active();
    if (hero && !scriptPath.empty() && !stagerun::requested() && !coop)
        return usage("--hero picks the demo's hero; a script plays its own");

    std::vector<host::ScriptEvent> events;
    if (!scriptPath.empty()) {
        std::string err;
        host::ScriptLimits limits;
        if (frames >= 0) limits.lastFrame = int(frames) - 1;
        limits.width = winW, limits.height = winH;
        if (!host::parseScriptFile(scriptPath, events, err, limits)) {
            fprintf(stderr, "gloomkeep: %s\n", err.c_str());
            return 2;
        }
        for (const host::ScriptEvent& e : events) {
            if (e.verb != "dump" && e.verb != "snapshot") continue;
            std::string why = e.verb == "dump" ? writableFileProblem(e.verb, e.file) : pictureFileProblem(e.verb, e.file);
            if (!why.empty()) return usage(scriptPath + ":" + std::to_string(e.line) + ": " + why);
        }
    }
    bool relayed = coop_run::relayGiven(), coopDone = false;
    int coopStatus = 1;
    // A room's stage is checked against the lobby's stage select instead of the bot's needs.
    if (!stagerun::validate(!scriptPath.empty() || coop) || !campaign::validate() || !coop_run::validate()) return 2;
    // With a room, --stage is the stage the room opens on.
    if (coop && stagerun::requested()) {
        if (!stagerun::profileOption().empty())
            return usage(stagerun::profileOption() + " goes with a stage played alone, not with --room");
        coop_run::setStage(stagerun::requestedStage());
    }
    const bool stageRun = stagerun::requested() && !coop;
    const bool campaignRun = campaign::requested();
    if (campaignRun && (stageRun || coop || !scriptPath.empty()))
        return usage("--campaign plays the whole game by itself: not with --stage, --script or a relay");
    if (campaignRun) campaign::setHero(hero ? int(hero) : 1);
    if (campaignRun && frames < 0) frames = host::ScriptLimits::kMaxFrame;
    if (campaignRun && dataDir.empty()) dataDir = stagerun::freshDataFolder();
    if (stageRun) stagerun::setHero(hero ? int(hero) : 1);
    // A script plays the stage to its last event, as any scripted run.
    if (stageRun && frames < 0 && scriptPath.empty()) frames = stagerun::defaultFrames();
    if (stageRun && dataDir.empty()) dataDir = stagerun::freshDataFolder();
    // --frames bounds the demo as it bounds every mode.
    const bool demo = !stageRun && !campaignRun && scriptPath.empty() && !coop;
    if (coop && frames < 0) frames = 60 * 60 * 30;
    // The demo plays until stage 1 is cleared and the world map is back, within a bound.
    if (frames < 0) {
        if (!scriptPath.empty()) {
            // Past the last event, with time for the last tap to be let go.
            frames = events.empty() ? 1 : long(events.back().frame) + 2;
            for (const host::ScriptEvent& e : events)
                if (e.verb == "tap") frames = std::max(frames, long(e.frame) + host::kTapHoldFrames + 1);
        } else {
            // The demo bounds itself: a new profile's run, and each stage and map visit after.
            frames = demo ? host::ScriptLimits::kMaxFrame : 600;
        }
    }

    if (dataDir.empty()) dataDir = defaultDataDir();
    if (dataDir.empty()) return usage("no data folder: set HOME or XDG_DATA_HOME, or give --data");
    {
        std::error_code ec, isDirEc;
        std::filesystem::create_directories(dataDir, ec);
        if (!std::filesystem::is_directory(dataDir, isDirEc)) {
            fprintf(stderr, "gloomkeep: --data %s: not a folder that can be made (%s)\n", dataDir.c_str(),
                    ec ? ec.message().c_str() : "a file is in the way");
            return 2;
        }
    }
    eng::FileUtils::getInstance()->setWritablePath(dataDir);
    eng::sysSrand(seed >= 0 ? uint32_t(seed) : uint32_t(time(nullptr)));
    eng::setLogEcho(true);
    setvbuf(stdout, nullptr, _IOLBF, 0); // each report line is out at once
    screenChangeObserver = printScreenChange;

    windowW = winW;
    windowH = winH;
    if (!caFile.empty()) eng::HttpClient::getInstance()->setCAFile(caFile);
    host::load();
    if (!host::initRenderer(winW, winH)) {
        fprintf(stderr, "gloomkeep: the renderer refused the window %dx%d\n", winW, winH);
        return 1;
    }
    if (demo || coop) demo::setHero(int(hero));
    // What the lobby offers hangs on the profile, loaded with the renderer.
    if (coop && !coop_run::stageOffered()) return 2;
    if (!serverUrl.empty() && ZorvaComm::getInstance()) ZorvaComm::getInstance()->setServerBaseUrl(serverUrl);
    if (stageRun) stagerun::setUpProfile(), stagerun::setBotPlays(scriptPath.empty());
    if (campaignRun) campaign::setUp();

    host::ScriptPlayer script(std::move(events));
    bool quit = false;
    // The mode's run is over; the program goes on until the screen it ended on is shown.
    bool over = false;
    long overFor = 0;
    long f = 0;
    report::stepsBeforeFrames = frameCount;
    for (; f < frames && !quit; ++f) {
        script.play(f, [&](const host::ScriptEvent& e) {
            if (quit) return;
            if (e.verb == "down") host::touchDown(e.id, e.x, e.y);
            else if (e.verb == "move") host::touchMove(e.id, e.x, e.y);
            else if (e.verb == "up") host::touchUp(e.id, e.x, e.y);
            else if (e.verb == "background") host::background();
            else if (e.verb == "foreground") host::foreground();
            else if (e.verb == "dump") writeDump(e.file);
            else if (e.verb == "snapshot") writePicture(e.file);
            else if (e.verb == "type" && !eng::EditBox::typeIntoFocused(e.file))
                eng::log("type: no text box is open");
            else if (e.verb == "settle") settleRequests();
            else if (e.verb == "quit") quit = true;
        });
        if (quit) break;
        if (demo) demo::beforeFrame(f);
        if (relayed) coop_run::beforeFrame(f);
        if (stageRun) stagerun::beforeFrame(f);
        if (campaignRun) campaign::beforeFrame(f);
        host::frame();
        if (relayed) coop_run::afterFrame(f);
        if (coop && (coopDone = coop_run::finished(&coopStatus))) over = true;
        if (stageRun) {
            stagerun::afterFrame(f);
            over = over || stagerun::finished();
        }
        if (campaignRun) {
            campaign::afterFrame(f);
            over = over || campaign::finished();
        }
        if (demo) {
            demo::afterFrame(f);
            over = over || demo::finished();
        }
        if (over && (screenShown() || ++overFor >= kShowFrames)) { ++f; break; }
    }

    int status = 0;
    if (!dumpPath.empty() && !writeDump(dumpPath)) status = 1;
    if (!snapshotPath.empty() && !writePicture(snapshotPath)) status = 1;
    if (coop) status = coopDone ? coopStatus : 1;
    if (demo) {
        printf("demo: %s entered, now on the %s\n", report::counted(screensEntered, "screen").c_str(), screenName(currentState));
        demo::printSummary(f);
        if (!demo::succeeded()) status = 1;
    }
    // An upload still on its way is let finish, as a device would before it is closed.
    if (eng::HttpClient::getInstance()->pendingCount() > 0) settleRequests();
    if (stageRun && stagerun::finish(f) != 0) status = 1;
    if (campaignRun) status = std::max(status, campaign::finish(f));
    host::shutdown();
    return status;
}
