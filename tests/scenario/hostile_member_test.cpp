// Two games clear stage 1 through the relay while a member of their room with no hero
// speaks for the stage: it releases and fells the boss, names the boss dead, pulls to an
// arena, lights checkpoints and asks for the game status a thousand times a second. The
// two clear as two games without it do, and answer it a few times a second.
#include "scenario/relay_run.h"
#include "harness/quiet_listener.h"
#include "core/text_format.h"
#include "sdk/realtime/realtime.h"
#include <regex>

namespace {
using namespace child;
using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::Object;

// A room member of the test's own, through the game's realtime client.
struct Member : QuietListener {
    ExitGames::LoadBalancing::Client client{*this, JString("member"), JString("1.0"), JString("member")};
    bool connected = false, joined = false;
    long received = 0, statuses = 0;
    // How long, in wall time, it spoke to the games of its room.
    double seconds = 0;
    int newcomers = 0;
    void joinRoomEventAction(int, const ExitGames::Common::JVector<int>&, const ExitGames::LoadBalancing::Player&) override {
        newcomers += 1;
    }
    void customEventAction(int, ExitGames::Common::nByte, const Object& content) override {
        received += 1;
        const Object* v = content.getTable().getValue(100);
        if (v && v->isString() && v->getString().UTF8Representation().str().rfind("setGameStatus", 0) == 0) statuses += 1;
    }
    void connectReturn(int error, const JString&) override { connected = error == 0; }
    void joinRoomReturn(int, const Hashtable&, const Hashtable&, int error, const JString&) override { joined = error == 0; }
    void say(const std::string& text) {
        Hashtable event;
        event.put(100, Object(JString(text)));
        client.opRaiseEvent(true, event, 0);
    }
    bool serviceUntil(bool& flag, double seconds) {
        auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (!flag && Clock::now() < end) {
            client.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return flag;
    }
};

// A sync line with the players' names left out: the joiner is named by its process id.
std::string unnamed(const std::string& line) { return std::regex_replace(line, std::regex("(\\d+):[A-Za-z][^,: ]*"), "$1"); }

class HostileMember : public RelayRun {
protected:
    // The sync lines of both games of a room, after both ended; the member speaks while they play.
    std::vector<std::string> playRoom(const std::string& room, int first, Member* member) {
        // The same seeds and fresh profiles in both rooms: the same two players.
        auto two = [&](int seed) {
            return std::vector<std::string>{"--players", "2", "--seed", std::to_string(seed), "--data",
                                            tmp / (room + std::to_string(seed))};
        };
        std::unique_ptr<Process> a = game(first, room, two(1));
        EXPECT_TRUE(a->awaitText("coop: host", 30)) << a->output() << a->logTail();
        std::unique_ptr<Process> b = game(first + 1, room, two(2));
        // In after both games, so they are actors 1 and 2 as in a room without it.
        EXPECT_TRUE(b->awaitText("coop: actor", 30)) << b->output() << b->logTail();
        if (member) {
            std::string region = regionOf(*a);
            if (region.empty()) return {};
            member->client.connect(JString("127.0.0.1:" + std::to_string(port) + "/" + region));
            EXPECT_TRUE(member->serviceUntil(member->connected, 10));
            member->client.opJoinRoom(JString(room + "_room1"));
            EXPECT_TRUE(member->serviceUntil(member->joined, 10));
        }
        auto end = Clock::now() + std::chrono::seconds(100);
        auto start = Clock::now();
        long asked = 0;
        while (Clock::now() < end && (a->running() || b->running())) {
            if (!member) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            // The whole stage long: its boss and its checkpoints, and the status a millisecond.
            int me = member->client.getLocalPlayerNumber();
            for (int owner : {me, 1})
                member->say(formatText("triggerSpawn %d a3_1 3 1 9780 540", owner));
            member->say(formatText("action %d a3_1 0 0.000000 900 9780.000000 540.000000 1 0.000000 1115", me));
            member->say("setCorpseList a3_1");
            for (int arena = 0; arena < 4; ++arena) member->say(formatText("showBoss %d 9000 0 9500 300", arena));
            member->say("checkPoint 5000 300");
            for (int i = 0; i < 50; ++i, ++asked) member->say("requestGameStatus");
            for (int i = 0; i < 10; ++i) {
                member->client.service();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (member) member->seconds = seconds;
        EXPECT_FALSE(a->running() || b->running()) << a->logTail() << b->logTail();
        a->wait(1);
        b->wait(1);
        EXPECT_EQ(a->status, 0) << a->output() << a->logTail();
        EXPECT_EQ(b->status, 0) << b->output() << b->logTail();
        if (member) {
            std::printf("member: %ld status requests in %.1f s, %ld statuses and %ld messages in all back\n", asked,
                        seconds, member->statuses, member->received);
            for (Process* p : {a.get(), b.get()}) {
                std::string log = slurp(p->err);
                std::printf("refusals logged by a game: %zu shown\n", linesStarting(log, "message dropped").size() +
                                                                          linesStarting(log, "message ignored").size());
                EXPECT_NE(log.find(" [from " + std::to_string(member->client.getLocalPlayerNumber()) + ": "),
                          std::string::npos)
                    << "the refusals name the member";
            }
        }
        std::vector<std::string> sync;
        for (Process* p : {a.get(), b.get()})
            for (const std::string& l : linesStarting(p->output(), "sync cleared")) sync.push_back(unnamed(l));
        return sync;
    }
    static std::string withoutFoesFelled(const std::string& line) {
        size_t from = line.find(" defeated "), to = line.find(" bosses ");
        return from == std::string::npos || to == std::string::npos || to < from ? line : line.substr(0, from) + line.substr(to);
    }
};

} // namespace

TEST_F(HostileMember, ChangesNothingForThePlayersOfTheStage) {
    ASSERT_NO_FATAL_FAILURE(startRelay({}));
    std::vector<std::string> calm = playRoom("calm", 1, nullptr);
    ASSERT_EQ(calm.size(), 2u);
    EXPECT_EQ(calm[0], calm[1]);
    Member member;
    std::vector<std::string> spoilt = playRoom("keep", 3, &member);
    ASSERT_EQ(spoilt.size(), 2u);
    std::printf("without the member: %s\nwith it:            %s\n", calm[0].c_str(), spoilt[0].c_str());
    // Both games of a room agree to the letter; which small foes the bots felled on their way
    // differs from run to run with the processes' timing, so across the runs all else is compared.
    EXPECT_EQ(spoilt[0], spoilt[1]);
    EXPECT_EQ(withoutFoesFelled(spoilt[0]), withoutFoesFelled(calm[0]));
    // A status from each game a tenth of a second at most (a second of game time, at ten
    // times real time, or less on a busy machine), not one a request.
    EXPECT_GT(member.statuses, 0);
    EXPECT_LT(member.statuses, 2 * 11 * (member.seconds + 1)) << "in " << member.seconds << " s";
}

// A member that joins the host's room first and plays a hero of its own, as every
// player's game announces one: it answers the next game's join at once with a status of
// stage 19, holds the others' heroes in its hero's piledriver ten times a second and
// claims the stage cleared, then leaves. The two games play stage 1 through and agree.
TEST_F(HostileMember, WithAHeroOfItsOwnItForgesNoStatusGrabOrClear) {
    ASSERT_NO_FATAL_FAILURE(startRelay({}));
    // The member counts as a player of the room: both wait for all three.
    auto three = [&](int seed) {
        return std::vector<std::string>{"--players", "3", "--seed", std::to_string(seed), "--data",
                                        tmp / ("hero" + std::to_string(seed))};
    };
    std::unique_ptr<Process> a = game(7, "hero", three(1));
    ASSERT_TRUE(a->awaitText("coop: host", 30)) << a->output() << a->logTail();
    Member member;
    std::string region = regionOf(*a);
    ASSERT_FALSE(region.empty());
    member.client.connect(JString("127.0.0.1:" + std::to_string(port) + "/" + region));
    ASSERT_TRUE(member.serviceUntil(member.connected, 10));
    member.client.opJoinRoom(JString("hero_room1"));
    ASSERT_TRUE(member.serviceUntil(member.joined, 10));
    int me = member.client.getLocalPlayerNumber();
    std::string hero = formatText("spawnPlayer %d evil 2 1 5 5 5 5 0  0", me);
    const char* status = "setGameStatus 19 0 215 139 460 -1  end";
    member.say(hero);
    std::unique_ptr<Process> b = game(8, "hero", three(2));
    // The newcomer's join is answered the moment it is heard.
    for (auto end = Clock::now() + std::chrono::seconds(30); member.newcomers == 0 && Clock::now() < end;) {
        member.client.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(member.newcomers, 0) << b->output() << b->logTail();
    member.say(status);
    member.say(hero);
    // Three seconds of it: long enough for a clear, a grab and a status to be tried many
    // times over, short enough that its idle hero does not change how the two play.
    for (int tick = 0; tick < 30; ++tick) {
        member.client.service();
        for (int victim : {1, 3})
            member.say(formatText("action %d %d 0 100.000000 100 303.000000 180.000000 1 0.000000 1616 %d", me, me, victim));
        member.say(status);
        // Announced again each second, as a player's game does for a newcomer.
        if (tick % 10 == 0) member.say(hero);
        if (tick % 10 == 5) member.say("stageClear");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    member.client.opLeaveRoom();
    for (int i = 0; i < 20; ++i) {
        member.client.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (Process* p : {a.get(), b.get()}) EXPECT_TRUE(p->wait(150)) << p->output() << p->logTail();
    EXPECT_EQ(a->status, 0) << a->output() << a->logTail();
    EXPECT_EQ(b->status, 0) << b->output() << b->logTail();
    EXPECT_NE(b->output().find("sync start stage 1 "), std::string::npos) << b->output();
    std::vector<std::string> sync;
    for (Process* p : {a.get(), b.get()}) {
        for (const std::string& l : linesStarting(p->output(), "sync cleared")) sync.push_back(unnamed(l));
        EXPECT_NE(slurp(p->err).find(formatText(" [from %d: a hero's grab of one not its foe", me)), std::string::npos);
    }
    ASSERT_EQ(sync.size(), 2u) << a->output() << b->output();
    EXPECT_EQ(sync[0], sync[1]);
    EXPECT_EQ(sync[0].rfind("sync cleared stage 1 ", 0), 0u) << sync[0];
    EXPECT_EQ(sync[0].find("bosses -"), std::string::npos) << "its boss came out and fell: " << sync[0];
    std::printf("with a member that played a hero: %s\n", sync[0].c_str());
}
