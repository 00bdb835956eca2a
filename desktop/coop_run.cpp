#include "desktop/coop_run.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/hello_world.h"
#include "core/obj.h"
#include "desktop/demo_bot.h"
#include "desktop/stage_run.h"
#include "desktop/stage_tally.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/lobby_widgets.h"
#include "screens/screens.h"
#include "stages/stage_state.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <netdb.h>
#include <unistd.h>

namespace coop_run {
namespace {

std::string relay, room;
int players = 1, fps = 60, leaveAfter = -1;
// The stage the room opens on (--stage); 0: the lobby's first, stage 1.
int stageAsked = 0;
bool opening = false;
const long kMaxLeaveAfter = 100000000;
bool done = false;
int status = 0;

enum Phase { TITLE, LOBBY, JOINING, WAITING, PLAYING, CLEARED, OVER, NEXT };
Phase phase = TITLE;
int lobbyStep = -1;       // frameCount on entering the lobby
bool endingSession = false;
int listFrom = -1;        // the lobby's step from which the room list is this connection's
int startSyncFrame = -1, clearedStage = 0;
// frameCount on entering the stage, which its bound counts from; and on entering the next
// one the room went on to.
int stageStep = -1, nextStageStep = -1;
std::string lastHost;
std::set<std::pair<int, int>> checkpoints;
std::map<std::string, int> bossHp;
std::chrono::steady_clock::time_point nextFrame;

// The online name this run plays under: one token of at most 12 characters.
std::string nameOf(const std::string& base) {
    std::string n = base.substr(0, 12);
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
}

std::string roomFullName() { return room + "_room1"; }

std::string joinList(const std::set<std::string>& items) {
    if (items.empty()) return "-";
    std::string s;
    for (const std::string& i : items) s += (s.empty() ? "" : ",") + i;
    return s;
}

// Stage, players, checkpoints lit, defeated spawner enemies and bosses' hp, in that order.
void printSync(const char* when) {
    std::set<std::string> roster, cps, corpses, bosses;
    // Sorted by actor number, not by text.
    std::map<int, std::string> byNumber;
    playerMap.forEach([&](const std::string& id, eng::String* name) {
        byNumber[std::atoi(id.c_str())] = id + ":" + (name ? name->value : "");
    });
    std::string players;
    for (auto& p : byNumber) players += (players.empty() ? "" : ",") + p.second;
    for (auto& cp : checkpoints) cps.insert(std::to_string(cp.first) + ":" + std::to_string(cp.second));
    corpseMap.forEach([&](const std::string& id, eng::String*) { corpses.insert(id); });
    for (auto& b : bossHp) bosses.insert(b.first + ":" + std::to_string(b.second));
    std::printf("sync %s stage %d players %s checkpoints %s defeated %s bosses %s\n", when, clearedStage ? clearedStage : currentStageID,
                players.empty() ? "-" : players.c_str(), joinList(cps).c_str(), joinList(corpses).c_str(),
                joinList(bosses).c_str());
    std::fflush(stdout);
}

void watchStage() {
    if (checkPointX != 0 || checkPointY != 0) checkpoints.insert({checkPointX, checkPointY});
    objectMap.forEach([&](const std::string& id, Obj* o) {
        if (o->isBoss) bossHp[id] = o->hp > 0 ? int(o->hp) : 0;
    });
    if (gameHostID != lastHost) {
        lastHost = gameHostID;
        std::printf("coop: host %s\n", gameHostID.c_str());
    }
}

// The stage may come up before the relay answers the join: the actor number is told once
// the answer has given it (actors count from 1).
bool actorTold = false, heroTold = false;
void tellActor() {
    if (actorTold || myPlayerID.empty() || myPlayerID == "0") return;
    actorTold = true;
    std::printf("coop: actor %s\n", myPlayerID.c_str());
}

bool everyoneIn() {
    if (!hasGameStatus || int(playerMap.count()) < players) return false;
    bool all = true;
    playerMap.forEach([&](const std::string& id, eng::String*) {
        if (!getObj(id)) all = false;
    });
    return all && player;
}

void fail(const std::string& why, int exitStatus = 1) {
    std::printf("coop: %s\n", why.c_str());
    status = exitStatus;
    done = true;
}

// The heroes in the stage by actor number, "1@x,y 2@x,y", or "none".
std::string heroPlaces() {
    std::map<int, std::string> byNumber;
    playerMap.forEach([&](const std::string& id, eng::String*) {
        byNumber[std::atoi(id.c_str())] = id + "@" + stagerun::placeOf(getObj(id));
    });
    std::string s;
    for (auto& p : byNumber) s += (s.empty() ? "" : " ") + p.second;
    return s.empty() ? "none" : s;
}

// The step the stage's play began: once every player was in. Before that each game waits
// for the others, the host from its entry, a joiner from its own; from then on they play
// the stage together, and every game's bound comes at the same point of the play.
int playStep() { return phase >= PLAYING ? startSyncFrame : stageStep; }

// Where the run stood when its bound came, as the one-player runs tell it.
void outOfFrames(long f) {
    bool inStage = currentState == SCREEN_GAME && phase >= WAITING;
    std::printf("out of frames: stage %d at display frame %ld (step %d, %d in the stage), heroes %s, alive %s\n",
                currentStageID, f, frameCount, inStage ? frameCount - playStep() : 0, heroPlaces().c_str(),
                inStage ? stagerun::foesAlive().c_str() : "0 (the stage never started)");
    status = 1;
    done = true;
}

int roomStage() { return stageAsked ? stageAsked : 1; }

// Steps a new stage announces its player in (from its build), with room for the message.
const int kAnnounceSteps = 600;

// The quit button's way out of a room; the run is over. The session is served until its
// end has gone out (a second at most), so the relay drops this member at once rather than
// keeping the room standing for it until its time-out.
void leaveRoom(HelloWorld* hw) {
    if (hw) {
        hw->disconnect();
        hw->setLastInput(INPUT_LEAVE_GAME);
        hw->run();
        for (int i = 0; i < 200 && hw->isConnected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            hw->run();
        }
    }
    status = 0;
    done = true;
}

bool progressReached(int stage) {
    return difficulty >= 1 && difficulty <= 3 && unlockedStageCOOP[difficulty] >= stage;
}

// The co-op unlock the lobby reads for the first difficulty: at least 1, and above 14 it
// opens the boss stages up to 17 on its first step, the highest it ever opens.
const int kTopLobbyStage = 17;
// Display frames for the title, the lobby and the wait for the others (two minutes at
// most), before a stage's own bound.
const long kLeadInFrames = 60 * 60 * 4;
int lobbyUnlock() {
    int u = std::max(unlockedStageCOOP[1], 1);
    return u > 14 ? kTopLobbyStage : u;
}

// The lobby as a player works it: the first difficulty, then the room joined from the
// list, or opened by the new-game button and the stage's button in the stage select.
void lobby(long f) {
    HelloWorld* hw = helloWorld;
    if (!hw) return;
    if (lobbyStep < 0) {
        lobbyStep = frameCount;
        difficulty = 1;
        endingSession = hw->isConnected;
    }
    // The lobby connects on its own and gives up with its box at step 600.
    if (msgBoxState == "connectionFail") {
        fail("can't connect to server");
        return;
    }
    // The lobby's first step ends the session it finds, and until that end has come
    // through, the room list and the connection are that session's: a room joined from
    // them is joined on a session that is closing.
    if (endingSession) {
        if (hw->isConnected) return;
        endingSession = false;
    }
    if (currentState != SCREEN_LOBBY || !hw->isConnected) {
        listFrom = -1;
        return;
    }
    // The room list asked for on connecting is read after the lobby's next refresh (every
    // 120 steps, from step 60), as a player reads the table the refresh fills.
    if (listFrom < 0) listFrom = actionFrame + (60 - actionFrame % 120 + 120) % 120 + 1;
    if (actionFrame < std::max(listFrom, 61) || (layerMsgBox && layerMsgBox->isVisible())) return;
    if (layerMapSelect && layerMapSelect->isVisible()) {
        // The lobby opens a room only on a stage the profile's co-op play has reached.
        if (roomStage() > lobbyUnlock())
            return fail("the lobby opens stage " + std::to_string(roomStage()) +
                            " once co-op play on difficulty 1 has reached it; on this profile it has reached stage " +
                            std::to_string(lobbyUnlock()),
                        2);
        if (!opening) std::printf("coop: creating %s on stage %d\n", roomFullName().c_str(), roomStage());
        opening = true;
        demo::tapNode(f, btnMapSelect[roomStage()]);
        return;
    }
    for (const auto& r : hw->getClient().getRoomList()) {
        if (r.getName().UTF8Representation().str() != roomFullName()) continue;
        int on = readRoomInt(r.getCustomProperties(), "stageID");
        if (stageAsked && on != stageAsked) {
            fail(roomFullName() + " plays stage " + std::to_string(on) + ", not " + std::to_string(stageAsked));
            return;
        }
        std::printf("coop: joining %s\n", roomFullName().c_str());
        if (!hw->joinListedRoom(r)) fail("the room was not joined");
        return;
    }
    // No such room: this run opens it, under the room's name.
    myPlayerName = nameOf(room);
    demo::tapNode(f, btnNewGame);
}

} // namespace

const char* usageText() { return " [--relay HOST:PORT [--fps N] [--room NAME [--players N] [--leave-after STEPS]]]"; }

void setStage(int stage) { stageAsked = stage; }

bool stageOffered() {
    if (!stageAsked) return true;
    // Stages with a button in the stage select, up to the highest the lobby ever opens.
    std::string offered;
    bool has = false;
    for (int j = 1; j < kCoopStageSlots && j <= kTopLobbyStage; ++j) {
        if (j == 15 || !btnMapSelect[j]) continue;
        offered += (offered.empty() ? "" : ", ") + std::to_string(j);
        has = has || j == stageAsked;
    }
    if (!has) {
        fprintf(stderr, "gloomkeep: the co-op lobby opens no room on stage %d; it offers stages %s\n", stageAsked,
                offered.c_str());
        return false;
    }
    // Whether the profile has reached it is the lobby's question when this run opens the
    // room: a joiner joins a listed room on any stage.
    return true;
}

const char* helpText() {
    return "Co-op through a relay (gk-relay):\n"
           "  --relay HOST:PORT      every region is the relay at HOST:PORT: HOST an IPv4 address or a name for\n"
           "                         one, PORT 1 to 65535\n"
           "  --fps N                display frames a second of wall time, 1 to 10000 (default 60; the same on\n"
           "                         every peer); with --relay\n"
           "  --room NAME            the bot opens the room NAME_room1 and plays under the name NAME, or joins\n"
           "                         it and plays as p and its process id; NAME 1 to 12 characters, no\n"
           "                         spaces; with --relay\n"
           "  --stage N              with --room: the stage the room opens on (default 1), one the co-op\n"
           "                         lobby has and, to open the room, one this profile's co-op play has\n"
           "                         reached; a joiner only joins the room on stage N\n"
           "  --players N            players to wait for before playing, 1 to 3 (default 1); with --room\n"
           "  --leave-after STEPS    leave the room that many steps into the stage, 0 to 100000000; with --room\n";
}

namespace {
// The first co-op option given that needs --relay, and the first that needs --room.
std::string needsRelay, needsRoom;

int refuse(const std::string& why) {
    fprintf(stderr, "gloomkeep: %s\n", why.c_str());
    return -1;
}

// What is wrong with a relay's HOST:PORT, "" when nothing: found before the first frame, not
// after the lobby has waited out its connection. The host is looked up as the transport
// looks it up (IPv4).
std::string relayAddressProblem(const std::string& address) {
    size_t colon = address.rfind(':');
    if (colon == std::string::npos) return "--relay takes the relay's address, HOST:PORT";
    std::string host = address.substr(0, colon), port = address.substr(colon + 1);
    const std::string head = "--relay " + address + ": ";
    bool digits = !port.empty() && port.size() <= 5 &&
                  std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
    long p = digits ? std::strtol(port.c_str(), nullptr, 10) : 0;
    if (p < 1 || p > 65535) return head + "the port must be a whole number from 1 to 65535";
    if (host.empty()) return head + "no host before the port";
    addrinfo hints{}, *found = nullptr;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    int e = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (e != 0) return head + "the host " + host + " is no address and cannot be looked up (" + gai_strerror(e) + ")";
    freeaddrinfo(found);
    return "";
}
} // namespace

int takeOption(int argc, char** argv, int& i) {
    std::string a = argv[i];
    if (a != "--relay" && a != "--room" && a != "--players" && a != "--fps" && a != "--leave-after") return 0;
    const char* v = i + 1 < argc ? argv[++i] : "";
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v, &end, 10);
    bool whole = *v && !*end && errno == 0;
    if (a == "--relay") {
        std::string why = relayAddressProblem(v);
        if (!why.empty()) return refuse(why);
        relay = v;
    } else if (a == "--room") {
        std::string name = v;
        if (name.empty() || name.size() > 12 || name.find(' ') != std::string::npos)
            return refuse("--room takes a name of 1 to 12 characters, no spaces");
        room = name;
    } else if (a == "--players") {
        if (!whole || n < 1 || n > 3) return refuse("--players takes a whole number from 1 to 3");
        players = int(n);
    } else if (a == "--fps") {
        if (!whole || n < 1 || n > 10000) return refuse("--fps takes a whole number from 1 to 10000");
        fps = int(n);
    } else {
        if (!whole || n < 0 || n > kMaxLeaveAfter) return refuse("--leave-after takes a whole number from 0 to 100000000");
        leaveAfter = int(n);
    }
    if ((a == "--fps" || a == "--room") && needsRelay.empty()) needsRelay = a;
    if ((a == "--players" || a == "--leave-after") && needsRoom.empty()) needsRoom = a;
    return 1;
}

bool validate() {
    std::string why = !needsRelay.empty() && relay.empty() ? needsRelay + " goes with --relay"
                    : !needsRoom.empty() && room.empty()   ? needsRoom + " goes with --room"
                                                           : "";
    if (!why.empty()) fprintf(stderr, "gloomkeep: %s\n", why.c_str());
    return why.empty();
}

bool active() { return !relay.empty() && !room.empty(); }

bool relayGiven() { return !relay.empty(); }

void beforeFrame(long f) {
    if (f == 0) {
        setRelayAddress(relay);
        nextFrame = std::chrono::steady_clock::now();
        // A scripted run keeps the name its save holds or its player types.
        if (active()) myPlayerName = nameOf("p" + std::to_string(int(getpid() % 100000)));
    }
    if (done || !active()) return;
    HelloWorld* hw = helloWorld;
    switch (phase) {
    case TITLE:
        // The title's online button, then the hero select's start, as the demo's.
        if (currentState == SCREEN_TITLE) demo::tapNode(f, btnOnline);
        else if (currentState == SCREEN_SELECT) demo::beforeFrame(f);
        else if (currentState == SCREEN_LOBBY) {
            demo::tapNode(f, nullptr);
            phase = LOBBY;
        }
        break;
    case LOBBY:
        if (currentState == SCREEN_JOINING || currentState == SCREEN_GAME) phase = JOINING;
        else lobby(f);
        break;
    case JOINING:
        if (currentState == SCREEN_LOBBY || (layerMsgBox && layerMsgBox->isVisible() && msgBoxState != "joining" &&
                                             currentState != SCREEN_GAME)) {
            fail("the room could not be joined");
            break;
        }
        if (currentState == SCREEN_GAME) {
            phase = WAITING;
            stageStep = frameCount;
        }
        break;
    case WAITING:
        if (!heroTold) std::printf("coop: hero %d\n", myCharID);
        heroTold = true;
        tellActor();
        watchStage();
        if (everyoneIn()) {
            printSync("start");
            startSyncFrame = frameCount;
            phase = PLAYING;
        }
        break;
    case PLAYING:
        tellActor();
        watchStage();
        if (leaveAfter >= 0 && frameCount - startSyncFrame >= leaveAfter && hw) {
            std::printf("coop: leaving the room\n");
            leaveRoom(hw);
            break;
        }
        demo::playStageStep(f);
        if (stageClearFrame > 0) {
            clearedStage = currentStageID;
            phase = CLEARED;
        }
        break;
    case CLEARED:
        // Four seconds of game time after the clear, so what was in flight has come.
        if (currentStageID == clearedStage && frameCount >= stageClearFrame + 240 && stageClearFrame > 0) {
            printSync("cleared");
            phase = OVER;
        } else if (currentStageID != clearedStage) {
            fail("the stage was left before its clear settled");
        }
        break;
    case OVER:
        // Leaving the cleared stage ends the run.
        if (currentStageID != clearedStage || stageClearFrame == 0 || currentState != SCREEN_GAME) {
            if (currentState == SCREEN_GAME && currentStageID != clearedStage) {
                std::printf("coop: left stage %d after its clear, for stage %d\n", clearedStage, currentStageID);
                nextStageStep = frameCount;
                phase = NEXT;
            } else {
                std::printf("coop: left stage %d after its clear\n", clearedStage);
                done = true;
            }
        }
        break;
    case NEXT:
        // The player's game goes on into the next stage, whose spawn announcement raises the
        // co-op progress to it (and saves it): the run ends once it has, or once the
        // announcements are over without it.
        // It leaves the room as a player quits it, so the room is not left standing with a
        // member that is gone.
        if (currentState != SCREEN_GAME || progressReached(currentStageID) ||
            frameCount - nextStageStep >= kAnnounceSteps)
            leaveRoom(hw);
        break;
    }
    if (!done && phase >= PLAYING && phase < OVER && frameCount - playStep() >= stagerun::stepBound(currentStageID))
        outOfFrames(f);
    if (!done && (msgBoxState == "reconnect" || (phase >= WAITING && hw && !hw->isConnected))) fail("lost connection");
    if (!done && phase == WAITING && frameCount - lobbyStep > 60 * 120) fail("the others did not come");
}

void afterFrame(long) {
    nextFrame += std::chrono::microseconds(1000000 / fps);
    auto now = std::chrono::steady_clock::now();
    if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
    else if (now - nextFrame > std::chrono::milliseconds(500)) nextFrame = now; // no catching up after a stall
}

bool finished(int* out) {
    if (done) *out = status;
    return done;
}

int finish(long frames) {
    if (!done) outOfFrames(frames);
    return status;
}

long defaultFrames() {
    long longest = 0;
    for (int s = 1; s < kCoopStageSlots && s <= kTopLobbyStage; ++s)
        longest = std::max(longest, stagerun::frameBound(s, 1));
    return kLeadInFrames + longest;
}

} // namespace coop_run
