// The realtime client's types and the room service's rules, without a network.
#include "sdk/realtime/fake_service.h"
#include "sdk/realtime/room_service.h"
#include "sdk/realtime/wire.h"
#include <gtest/gtest.h>

using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::Object;
namespace EC = ExitGames::LoadBalancing::ErrorCode;
using realtime::Msg;

TEST(RealtimeTypes, StringsTablesAndTheirTextForms) {
    EXPECT_EQ(JString("abc"), JString(L"abc")) << "ASCII converts unchanged";
    EXPECT_EQ(JString(" 12 ").toInt(), 12);
    EXPECT_EQ(JString("x").toInt(), 0);
    EXPECT_EQ(JString("a\"b\"").replace(L'"', L' ').UTF8Representation().str(), "a b ");
    Hashtable t;
    t.put("stageID", Object(JString("7")));
    t.put(L"stageID", Object(7));
    EXPECT_EQ(t.getSize(), 1u) << "a narrow and a wide key are one key";
    ASSERT_TRUE(t.getValue("stageID"));
    EXPECT_TRUE(t.getValue(L"stageID")->isInt());
    EXPECT_EQ(Object(JString("7")).toString().UTF8Representation().str(), "\"7\"");
    EXPECT_EQ(Object(7).toString().UTF8Representation().str(), "7");
    EXPECT_FALSE(t.getValue(100)) << "missing: null";
    t.put(100, Object(JString("x")));
    EXPECT_FALSE(t.getValue("100")) << "an int key is not a string key";
}

TEST(RealtimeWire, MessagesRoundTripAndBadBytesAreRefused) {
    Msg m;
    m.op = realtime::OP_CREATE_RET;
    m.a = -3;
    m.b = 42;
    m.s = "room \xc3\xa9";
    m.table.put(100, Object(JString("hello")));
    Hashtable inner;
    inner.put("k", Object(1));
    m.table.put("t", Object(inner));
    m.ints = {1, 2, 3};
    realtime::RoomInfo r;
    r.name = "r";
    r.players = 2;
    m.rooms.push_back(r);
    std::string bytes = realtime::encode(m);
    Msg back;
    ASSERT_TRUE(realtime::decode(bytes, &back));
    EXPECT_EQ(back.a, -3);
    EXPECT_EQ(back.s, m.s);
    EXPECT_TRUE(back.table == m.table);
    EXPECT_EQ(back.ints, m.ints);
    ASSERT_EQ(back.rooms.size(), 1u);
    EXPECT_EQ(back.rooms[0].players, 2);
    // Every cut and a trailing byte are refused, never read past.
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(realtime::decode(bytes.substr(0, n), &back)) << n;
    EXPECT_FALSE(realtime::decode(bytes + "x", &back));
    std::string huge = bytes;
    huge[11] = '\xff'; // the first text's length
    EXPECT_FALSE(realtime::decode(huge, &back));
}

TEST(RealtimeWire, Addresses) {
    std::string host, region;
    int port = 0;
    ASSERT_TRUE(realtime::splitAddress("127.0.0.1:5055/2", &host, &port, &region));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 5055);
    EXPECT_EQ(region, "2");
    ASSERT_TRUE(realtime::splitAddress("h:1", &host, &port, &region));
    EXPECT_EQ(region, "");
    for (const char* bad : {"", "h", ":1", "h:0", "h:70000", "h:x/1"})
        EXPECT_FALSE(realtime::splitAddress(bad, &host, &port, &region)) << bad;
}

namespace {
struct Rooms : ::testing::Test {
    std::vector<std::pair<int, Msg>> out;
    realtime::RoomService svc{[this](int c, const Msg& m) { out.emplace_back(c, m); }};
    void send(int conn, uint8_t op, const std::string& s = "", int a = 0) {
        Msg m;
        m.op = op;
        m.s = s;
        m.a = a;
        m.flags = 3;
        svc.onMessage(conn, m);
    }
    void hello(int conn, const std::string& region) { send(conn, realtime::OP_HELLO, region); }
    // The last reply of this kind to a connection.
    const Msg* last(int conn, uint8_t op) const {
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (it->first == conn && it->second.op == op) return &it->second;
        return nullptr;
    }
};
} // namespace

TEST_F(Rooms, NamesActorsOpenAndFullRooms) {
    for (int c = 1; c <= 5; ++c) hello(c, c == 5 ? "other" : "eu");
    send(1, realtime::OP_CREATE, "r", 2);
    ASSERT_TRUE(last(1, realtime::OP_CREATE_RET));
    EXPECT_EQ(last(1, realtime::OP_CREATE_RET)->a, 0);
    EXPECT_EQ(last(1, realtime::OP_CREATE_RET)->b, 1);
    send(2, realtime::OP_CREATE, "r", 2);
    EXPECT_EQ(last(2, realtime::OP_CREATE_RET)->a, EC::GAME_ID_ALREADY_EXISTS) << "one name per region";
    send(5, realtime::OP_CREATE, "r", 2);
    EXPECT_EQ(last(5, realtime::OP_CREATE_RET)->a, 0) << "another region is another namespace";
    send(2, realtime::OP_JOIN, "r");
    EXPECT_EQ(last(2, realtime::OP_JOIN_RET)->b, 2);
    send(3, realtime::OP_JOIN, "r");
    EXPECT_EQ(last(3, realtime::OP_JOIN_RET)->a, EC::GAME_FULL);
    send(2, realtime::OP_LEAVE);
    EXPECT_EQ(last(2, realtime::OP_LEAVE_RET)->a, 0);
    ASSERT_TRUE(last(1, realtime::OP_LEAVE_EVENT));
    EXPECT_EQ(last(1, realtime::OP_LEAVE_EVENT)->a, 2);
    send(3, realtime::OP_JOIN, "r");
    EXPECT_EQ(last(3, realtime::OP_JOIN_RET)->b, 3) << "numbers are never reused";
    send(4, realtime::OP_JOIN, "nowhere");
    EXPECT_EQ(last(4, realtime::OP_JOIN_RET)->a, EC::GAME_DOES_NOT_EXIST);
    send(4, realtime::OP_CREATE, "closed", 0);
    Msg shut;
    shut.op = realtime::OP_CREATE;
    shut.s = "shut";
    shut.flags = 1; // visible, not open
    svc.onMessage(2, shut);
    send(3, realtime::OP_LEAVE);
    send(3, realtime::OP_JOIN, "shut");
    EXPECT_EQ(last(3, realtime::OP_JOIN_RET)->a, EC::GAME_CLOSED);
}

TEST_F(Rooms, JoinsComeBeforeTheNewcomersEventsAndLobbiesSeeTheList) {
    hello(1, "eu");
    hello(2, "eu");
    hello(3, "eu");
    send(1, realtime::OP_CREATE, "r", 10);
    const Msg* list = last(3, realtime::OP_ROOM_LIST);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rooms.size(), 1u);
    EXPECT_EQ(list->rooms[0].players, 1);
    out.clear();
    send(2, realtime::OP_JOIN, "r");
    Msg raise;
    raise.op = realtime::OP_RAISE;
    raise.table.put(100, Object(JString("hi")));
    svc.onMessage(2, raise);
    std::vector<uint8_t> toFirst;
    for (auto& o : out)
        if (o.first == 1) toFirst.push_back(o.second.op);
    ASSERT_EQ(toFirst.size(), 2u);
    EXPECT_EQ(toFirst[0], realtime::OP_JOIN_EVENT);
    EXPECT_EQ(toFirst[1], realtime::OP_CUSTOM_EVENT);
    EXPECT_FALSE(last(2, realtime::OP_CUSTOM_EVENT)) << "the sender gets nothing";
    EXPECT_EQ(last(3, realtime::OP_ROOM_LIST)->rooms[0].players, 2);
    // A lost connection is a leave.
    svc.onGone(2);
    EXPECT_EQ(last(1, realtime::OP_LEAVE_EVENT)->a, 2);
    svc.onGone(1);
    EXPECT_TRUE(last(3, realtime::OP_ROOM_LIST)->rooms.empty()) << "an empty room is gone";
}

TEST_F(Rooms, NothingBeforeAHelloAndFaultSwitches) {
    send(1, realtime::OP_CREATE, "r", 2);
    EXPECT_TRUE(out.empty());
    svc.refuseConnects = true;
    hello(1, "eu");
    EXPECT_EQ(last(1, realtime::OP_CONNECT_RET)->a, EC::SERVER_REFUSED);
    svc.refuseConnects = false;
    hello(1, "eu");
    EXPECT_EQ(last(1, realtime::OP_CONNECT_RET)->a, 0);
    svc.failCreates = 1;
    send(1, realtime::OP_CREATE, "r", 2);
    EXPECT_NE(last(1, realtime::OP_CREATE_RET)->a, 0);
    send(1, realtime::OP_CREATE, "r", 2);
    EXPECT_EQ(last(1, realtime::OP_CREATE_RET)->a, 0) << "only the first failed";
}
