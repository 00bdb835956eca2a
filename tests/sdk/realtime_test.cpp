// The realtime client's types and the room service's rules, without a network.
#include "harness/quiet_listener.h"
#include "sdk/realtime/fake_service.h"
#include "sdk/realtime/room_service.h"
#include "sdk/realtime/wire.h"
#include <gtest/gtest.h>
#include <set>
#include <thread>

using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::Object;
namespace EC = ExitGames::LoadBalancing::ErrorCode;
using realtime::Msg;

// A key is told apart by its kind as well as its text: narrow and wide strings make the same key,
// while the int 100 and the text "100" are two. Putting to an existing key replaces the value and
// may change its type, here from text to int.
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
    // A text value prints with its quotes, an int without. Replacing the quotes by spaces, as
    // above, leaves a form that toInt can still read, as " 12 " showed.
    EXPECT_EQ(Object(JString("7")).toString().UTF8Representation().str(), "\"7\"");
    EXPECT_EQ(Object(7).toString().UTF8Representation().str(), "7");
    EXPECT_FALSE(t.getValue(100)) << "missing: null";
    t.put(100, Object(JString("x")));
    EXPECT_FALSE(t.getValue("100")) << "an int key is not a string key";
}

TEST(RealtimeWire, MessagesRoundTripAndBadBytesAreRefused) {
    // One message carries a negative number, a text with a two-byte UTF-8 character, a nested
    // table, an int list and a room. A field read with the wrong width would also misplace the
    // ones after it.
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
    // decode has to use up the whole input, so a valid message followed by one more byte fails
    // just as a cut one does.
    EXPECT_FALSE(realtime::decode(bytes + "x", &back));
    std::string huge = bytes;
    // With its length raised, the text claims more bytes than the message holds. The offset
    // follows from the order and width of the fields in front of it and has to move with them.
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
    // The region is optional. Without one the output is set to empty rather than left alone, which
    // shows here because region still held "2" from the address before.
    ASSERT_TRUE(realtime::splitAddress("h:1", &host, &port, &region));
    EXPECT_EQ(region, "");
    for (const char* bad : {"", "h", ":1", "h:0", "h:70000", "h:x/1"})
        EXPECT_FALSE(realtime::splitAddress(bad, &host, &port, &region)) << bad;
}

namespace {
struct Rooms : ::testing::Test {
    // The service answers through the callback while it handles a call, so out can be read as soon
    // as a send returns. out is declared before svc so that it is built first and destroyed last,
    // and is there whenever the callback runs.
    std::vector<std::pair<int, Msg>> out;
    realtime::RoomService svc{[this](int c, const Msg& m) { out.emplace_back(c, m); }};
    void send(int conn, uint8_t op, const std::string& s = "", int a = 0) {
        Msg m;
        m.op = op;
        m.s = s;
        m.a = a;
        // 3 makes a created room visible and open. Tests that need other flags or a table build
        // their message by hand.
        m.flags = 3;
        svc.onMessage(conn, m);
    }
    void hello(int conn, const std::string& region) { send(conn, realtime::OP_HELLO, region); }
    // The last reply of this kind to a connection.
    const Msg* last(int conn, uint8_t op) const {
        // Searches from the newest reply back. The pointer is into out, so it holds only until the
        // next call that adds a reply or clears the vector; take what is needed before sending
        // again.
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (it->first == conn && it->second.op == op) return &it->second;
        return nullptr;
    }
};
} // namespace

TEST_F(Rooms, NamesActorsOpenAndFullRooms) {
    // Connection 5 says hello to another region, so its room r does not collide with the one in
    // eu.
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
    // The leave frees a place in the room for two, so connection 3, refused a moment ago, gets in.
    // It becomes actor 3 even though actor 2 is gone.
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
    // failCreates counts down: one create fails and the next goes through. refuseConnects instead
    // stays on until it is reset.
    svc.failCreates = 1;
    send(1, realtime::OP_CREATE, "r", 2);
    EXPECT_NE(last(1, realtime::OP_CREATE_RET)->a, 0);
    send(1, realtime::OP_CREATE, "r", 2);
    EXPECT_EQ(last(1, realtime::OP_CREATE_RET)->a, 0) << "only the first failed";
}

TEST(RealtimeTypes, LargeTablesKeepTheirOrderAndFindEveryKey) {
    Hashtable t;
    for (int i = 0; i < 300; ++i) {
        // Ints and texts are put in turn, so int i is entry 2 * i. For i = 7 that is entry 14, and
        // the later put of 7 must not move it.
        t.put(i, Object(i));
        t.put(std::to_string(i).c_str(), Object(-i));
    }
    t.put(7, Object(JString("again")));
    t.put(L"299", Object(1));
    ASSERT_EQ(t.getSize(), 600u) << "ints and texts are keys of their own";
    for (int i = 0; i < 300; ++i) {
        EXPECT_TRUE(t.entries()[2 * i].first == Object(i)) << "first put, first walked: " << i;
        ASSERT_TRUE(t.getValue(std::to_string(i).c_str())) << i;
    }
    EXPECT_EQ(t.getValue(7)->getString(), JString("again")) << "a value put again keeps its place";
    EXPECT_EQ(t.getValue("299")->getInt(), 1) << "a wide key finds the narrow one";
    EXPECT_FALSE(t.getValue(300));
    Hashtable copy = t;
    copy.put(1000, Object(1));
    // Key 150 must be found in the copy, and 1000 must be absent from the original; an index
    // shared by the two tables could get either of these wrong.
    EXPECT_TRUE(copy.getValue(150) && copy.getValue(1000) && !t.getValue(1000)) << "a copy has its own index";
}

TEST(RealtimeWire, AMessageOverItsBoundsIsRefusedSayingWhy) {
    Msg m;
    m.op = realtime::OP_RAISE;
    std::string bytes = realtime::encode(m);
    Msg back;
    std::string why;
    // The bytes of the message would be refused by their size alone.
    std::string over(realtime::kMaxMessageBytes + 1, '\0');
    EXPECT_FALSE(realtime::decode(over, &back, &why));
    EXPECT_NE(why.find("over the bound"), std::string::npos) << why;
    // Each table alone within 4096, more than a message's entries together.
    Hashtable inner;
    for (int i = 0; i < 4096; ++i) inner.put(i, Object());
    Object shared(inner); // the same table under every key
    Msg many;
    many.op = realtime::OP_RAISE;
    // The loop puts one table more than the bound divided by 4096, so the entries together exceed
    // it. For a bound of 10000 it would run for i = 0, 1 and 2, giving 3 * 4096 = 12288.
    for (int i = 0; i * 4096 <= int(realtime::kMaxMessageEntries); ++i) many.table.put(i, shared);
    // The message is still within the byte bound, so the refusal that follows comes from the entry
    // count and not from the size.
    ASSERT_LE(realtime::encode(many).size(), realtime::kMaxMessageBytes);
    EXPECT_FALSE(realtime::decode(realtime::encode(many), &back, &why));
    EXPECT_NE(why.find("entries"), std::string::npos) << why;
    struct Case {
        // An offset into the encoded bytes of the small message below, with its empty text and
        // single int key. Another layout or another message shifts both offsets.
        size_t at;
        char byte;
        const char* says;
    } cases[] = {
        {22, '\x05', "no known type"},    // the type of the table's first key
        {12, '\xff', "text over 64 KiB"}, // the first text's length
    };
    Msg one;
    one.op = realtime::OP_RAISE;
    one.table.put(1, Object(2));
    std::string good = realtime::encode(one);
    // The unaltered message has to decode first; otherwise a refusal below would not prove that
    // the one changed byte caused it.
    ASSERT_TRUE(realtime::decode(good, &back, &why));
    for (const Case& c : cases) {
        std::string bad = good;
        bad[c.at] = c.byte;
        EXPECT_FALSE(realtime::decode(bad, &back, &why)) << c.says;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    EXPECT_FALSE(realtime::decode(good.substr(0, good.size() - 1), &back, &why));
    EXPECT_EQ(why, "cut short");
    EXPECT_FALSE(realtime::decode(good + "x", &back, &why));
    EXPECT_EQ(why, "bytes after the message");
}

TEST_F(Rooms, RoomPropertiesAreBoundedAndOnlyChangesGoOut) {
    std::vector<std::string> refused;
    // The reason is stored behind the connection number, which is why the texts looked for below
    // begin with it, as in "1 room properties of".
    svc.onRefused = [&](int conn, const std::string& why) { refused.push_back(std::to_string(conn) + " " + why); };
    hello(1, "eu");
    hello(2, "eu");
    Msg create;
    create.op = realtime::OP_CREATE;
    create.s = "r";
    create.flags = 3;
    create.table.put("stageID", Object(JString("7")));
    create.table.put("diff", Object(JString("1")));
    svc.onMessage(1, create);
    send(2, realtime::OP_JOIN, "r");
    auto setProps = [&](int conn, const Hashtable& t) {
        // out is emptied before the change, so what last finds afterwards, or fails to find,
        // belongs to this call.
        out.clear();
        Msg m;
        m.op = realtime::OP_SET_PROPS;
        m.table = t;
        svc.onMessage(conn, m);
    };
    Hashtable stage;
    // The room holds stageID as the text 7, and the int 7 is a different value, so this counts as
    // a change. Putting the same int again does not.
    stage.put("stageID", Object(7));
    setProps(1, stage);
    ASSERT_TRUE(last(2, realtime::OP_ROOM_PROPS));
    EXPECT_EQ(last(2, realtime::OP_ROOM_PROPS)->table.getSize(), 1u) << "what changed, not the whole";
    setProps(1, stage);
    EXPECT_TRUE(out.empty()) << "the same value again changes nothing and sends nothing";

    // The bounds apply to the room as it would be after the change. It already has 2 properties,
    // so kMaxRoomProps - 1 new ones would make kMaxRoomProps + 1. In the other row a single value
    // uses up the whole byte bound, with the room's two properties still to be counted.
    struct Case {
        const char* what;
        int entries;
        size_t textBytes;
    } cases[] = {
        {"one entry too many", int(realtime::RoomService::kMaxRoomProps) - 1, 1},
        {"too many bytes", 1, realtime::RoomService::kMaxRoomPropBytes},
    };
    for (const Case& c : cases) {
        refused.clear();
        Hashtable big;
        for (int i = 0; i < c.entries; ++i) big.put(1000 + i, Object(JString(std::string(c.textBytes, 'x'))));
        setProps(1, big);
        EXPECT_TRUE(out.empty()) << c.what;
        ASSERT_EQ(refused.size(), 1u) << c.what;
        EXPECT_NE(refused[0].find("1 room properties of"), std::string::npos) << refused[0];
    }
    // A connection that says hello now gets the list as the service holds it, which shows that a
    // refused change was dropped whole and not applied in part.
    hello(9, "eu");
    const Msg* list = last(9, realtime::OP_ROOM_LIST);
    ASSERT_TRUE(list && list->rooms.size() == 1u);
    EXPECT_EQ(list->rooms[0].props.getSize(), 2u) << "nothing refused was kept";
    EXPECT_TRUE(list->rooms[0].props.getValue("stageID")->isInt());

    // A create over the bounds, and one under a name no game makes, are refused too.
    refused.clear();
    Msg greedy = create;
    greedy.s = "g";
    for (int i = 0; i <= int(realtime::RoomService::kMaxRoomProps); ++i) greedy.table.put(i, Object(i));
    hello(3, "eu");
    svc.onMessage(3, greedy);
    EXPECT_EQ(last(3, realtime::OP_CREATE_RET)->a, EC::OPERATION_INVALID);
    send(3, realtime::OP_CREATE, std::string(realtime::RoomService::kMaxRoomName + 1, 'n'), 2);
    EXPECT_EQ(last(3, realtime::OP_CREATE_RET)->a, EC::OPERATION_INVALID);
    EXPECT_EQ(refused.size(), 2u);
}

TEST_F(Rooms, TheLobbyListIsCappedAndCanWaitForItsTurn) {
    // Five rooms more than a list holds. The connection numbers 1 to n must stay below 1000, the
    // number of the lobby that reads the list.
    int n = int(realtime::RoomService::kMaxListedRooms) + 5;
    for (int c = 1; c <= n; ++c) {
        hello(c, "eu");
        send(c, realtime::OP_CREATE, "r" + std::to_string(c), 10);
    }
    hello(1000, "eu");
    EXPECT_EQ(last(1000, realtime::OP_ROOM_LIST)->rooms.size(), realtime::RoomService::kMaxListedRooms);
    svc.batchRoomLists = true;
    out.clear();
    // Each leave empties its room and so changes the list. With batching on, the change waits and
    // goes out once with publishDueLists.
    for (int c = 1; c <= 5; ++c) send(c, realtime::OP_LEAVE);
    EXPECT_FALSE(last(1000, realtime::OP_ROOM_LIST)) << "nothing before its turn";
    svc.publishDueLists();
    size_t lists = 0;
    for (auto& o : out) lists += o.first == 1000 && o.second.op == realtime::OP_ROOM_LIST;
    EXPECT_EQ(lists, 1u) << "five changes, one list";
}

TEST_F(Rooms, ARegionGoesWithItsLastRoomAndALongNameIsRefused) {
    std::vector<std::string> refused;
    svc.onRefused = [&](int conn, const std::string& why) { refused.push_back(std::to_string(conn) + " " + why); };
    for (int c = 1; c <= 50; ++c) {
        hello(c, "region" + std::to_string(c));
        send(c, realtime::OP_CREATE, "r", 2);
        ASSERT_EQ(last(c, realtime::OP_CREATE_RET)->a, 0);
    }
    EXPECT_EQ(svc.regionCount(), 50u);
    // Odd connections are lost and even ones leave by request; both ways have to remove the empty
    // room and its region.
    for (int c = 1; c <= 50; ++c) c % 2 ? svc.onGone(c) : send(c, realtime::OP_LEAVE);
    EXPECT_EQ(svc.regionCount(), 0u) << "a region with no room left is forgotten";

    hello(60, std::string(realtime::RoomService::kMaxRegionName + 1, 'x'));
    EXPECT_NE(last(60, realtime::OP_CONNECT_RET)->a, 0);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("60 a region name of 65 bytes"), std::string::npos) << refused[0];
    send(60, realtime::OP_CREATE, "r", 2);
    EXPECT_FALSE(last(60, realtime::OP_CREATE_RET)) << "no hello was taken";
    EXPECT_EQ(svc.regionCount(), 0u);
    hello(61, std::string(realtime::RoomService::kMaxRegionName, 'x'));
    EXPECT_EQ(last(61, realtime::OP_CONNECT_RET)->a, 0) << "a name at the bound is taken";
}

TEST_F(Rooms, RoomsPerAddressAreBoundedAndTheListShowsEveryAddressesRoomsInTurn) {
    std::vector<std::string> refused;
    svc.onRefused = [&](int conn, const std::string& why) { refused.push_back(std::to_string(conn) + " " + why); };
    svc.maxRoomsPerAddress = 4;
    svc.batchRoomLists = true;
    // 200 addresses hold four rooms each, more than a list names; the game's comes last.
    int conn = 1;
    for (int a = 0; a < 200; ++a)
        for (int r = 0; r < 5; ++r, ++conn) {
            // The address has to be known before the create, since rooms are counted by it.
            // Connection a * 5 + r + 1 makes room r of address a, so the first refusal is
            // connection 5, with r = 4.
            svc.setAddress(conn, "10.0." + std::to_string(a / 256) + "." + std::to_string(a % 256));
            hello(conn, "eu");
            send(conn, realtime::OP_CREATE, "held" + std::to_string(conn), 10);
            EXPECT_EQ(last(conn, realtime::OP_CREATE_RET)->a == 0, r < 4) << a << " " << r;
        }
    ASSERT_EQ(refused.size(), 200u);
    EXPECT_NE(refused[0].find("5 a room over the bound of 4 rooms made from its address"), std::string::npos)
        << refused[0];
    svc.setAddress(5000, "192.168.1.1");
    hello(5000, "eu");
    send(5000, realtime::OP_CREATE, "keep_room1", 10);
    // Neither a closed room nor a full one is listed: a lobby cannot join them.
    svc.setAddress(5001, "192.168.1.2");
    hello(5001, "eu");
    Msg shut;
    shut.op = realtime::OP_CREATE;
    shut.s = "shut";
    shut.flags = 1;
    svc.onMessage(5001, shut);
    svc.setAddress(5002, "192.168.1.3");
    hello(5002, "eu");
    send(5002, realtime::OP_CREATE, "full", 1);

    svc.setAddress(6000, "192.168.1.4");
    hello(6000, "eu");
    out.clear();
    send(6000, realtime::OP_LIST);
    EXPECT_FALSE(last(6000, realtime::OP_ROOM_LIST)) << "in its turn";
    svc.publishDueLists();
    const Msg* list = last(6000, realtime::OP_ROOM_LIST);
    ASSERT_TRUE(list) << "a list asked for comes";
    EXPECT_EQ(list->rooms.size(), realtime::RoomService::kMaxListedRooms);
    std::set<std::string> names;
    for (const auto& r : list->rooms) names.insert(r.name);
    EXPECT_TRUE(names.count("keep_room1")) << "a room made after hundreds of others";
    EXPECT_FALSE(names.count("shut"));
    EXPECT_FALSE(names.count("full"));
    // held796 is a = 159, r = 0, the first room of the 160th address. Taking the addresses in turn
    // is what makes room for late ones; a list filled in order of creation would stop before
    // keep_room1.
    EXPECT_TRUE(names.count("held1") && names.count("held796")) << "every address has its first room listed";
    send(6000, realtime::OP_JOIN, "keep_room1");
    EXPECT_EQ(last(6000, realtime::OP_JOIN_RET)->a, 0);
}

TEST_F(Rooms, OnlyTheRoomsHolderChangesWhatDecidesWhoMayJoin) {
    std::vector<std::string> refused;
    svc.onRefused = [&](int conn, const std::string& why) { refused.push_back(std::to_string(conn) + " " + why); };
    Msg create;
    create.op = realtime::OP_CREATE;
    create.s = "r";
    create.flags = 3;
    create.a = 10;
    create.table.put("stageID", Object(JString("1")));
    create.table.put("diff", Object(JString("1")));
    for (int c = 1; c <= 4; ++c) hello(c, "eu");
    svc.onMessage(1, create);
    send(2, realtime::OP_JOIN, "r");
    send(3, realtime::OP_JOIN, "r");
    // Tells whether the change reached a member. Connection 2 is looked at as well, because the
    // creator has gone by the last two calls.
    auto setProp = [&](int c, const char* key, const Object& value) {
        out.clear();
        Msg m;
        m.op = realtime::OP_SET_PROPS;
        m.table.put(key, value);
        svc.onMessage(c, m);
        return last(1, realtime::OP_ROOM_PROPS) || last(2, realtime::OP_ROOM_PROPS);
    };
    // The rows build on one another: the third turns the text 1 into the int 1, so the fourth asks
    // for what is already there. It comes from a member that is not the holder, but it changes
    // nothing and so is not refused, and the count of refusals stays at two.
    struct Case {
        int from;
        const char* key;
        Object value;
        bool taken;
    } cases[] = {
        {2, "diff", Object(JString("0")), false},
        {3, "stageID", Object(5), false},
        {1, "stageID", Object(1), true},
        {2, "stageID", Object(1), false}, // the same value: no change, nothing said
        {1, "stageID", Object(2), true},
    };
    for (const Case& c : cases) EXPECT_EQ(setProp(c.from, c.key, c.value), c.taken) << c.from << " " << c.key;
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_NE(refused[0].find("2 a change of room r's properties from actor 2: only actor 1"), std::string::npos)
        << refused[0];
    send(4, realtime::OP_LIST);
    EXPECT_EQ(last(4, realtime::OP_ROOM_LIST)->rooms[0].props.getValue("diff")->getString(), JString("1"));
    // The creator gone, the next in the room holds it.
    svc.onGone(1);
    EXPECT_TRUE(setProp(2, "stageID", Object(3)));
    // Actor 3 is still turned down, because the hold passed to actor 2, the lowest one left.
    EXPECT_FALSE(setProp(3, "stageID", Object(4)));
}

// After its creator leaves, the room is held by the actor the games take as host: the
// lowest whose game announced a hero of its own, not a lower member that plays none. The
// members are told, and a joiner learns it with the room.
TEST_F(Rooms, AfterItsCreatorTheRoomIsHeldByTheLowestActorWithAHero) {
    std::vector<std::string> refused;
    svc.onRefused = [&](int conn, const std::string& why) { refused.push_back(std::to_string(conn) + " " + why); };
    for (int c = 1; c <= 5; ++c) hello(c, "eu");
    send(1, realtime::OP_CREATE, "r", 10);
    for (int c = 2; c <= 4; ++c) send(c, realtime::OP_JOIN, "r");
    auto raise = [&](int c, const std::string& text) {
        Msg m;
        m.op = realtime::OP_RAISE;
        m.table.put(100, Object(JString(text)));
        svc.onMessage(c, m);
    };
    auto holderTold = [&](int c) {
        const Msg* m = last(c, realtime::OP_ROOM_PROPS);
        const Object* v = m ? m->table.getValue(realtime::kRoomHolderKey) : nullptr;
        return v && v->isInt() ? v->getInt() : 0;
    };
    auto setProp = [&](int c) {
        out.clear();
        Msg m;
        m.op = realtime::OP_SET_PROPS;
        // The value differs from caller to caller, so a missing notice means a refusal and not an
        // unchanged value.
        m.table.put("diff", Object(JString(std::to_string(c))));
        svc.onMessage(c, m);
        return last(c, realtime::OP_ROOM_PROPS) != nullptr;
    };
    EXPECT_EQ(last(2, realtime::OP_JOIN_RET)->table.getValue(realtime::kRoomHolderKey)->getInt(), 1);
    // Actor 2 plays no hero; what does not announce one as the games take it counts none.
    for (const char* text : {"spawnPlayer 2 x 0 1 5 5 5 5 0  0", "spawnPlayer 4 x 2 1 5 5 5 5 0  0",
                             "spawnPlayer 2 x 8 1 5 5 5 5 0  0", "spawnPlayer 2 x 2 1 -5 5 5 5 0  0",
                             "spawnPlayer 2 x 2 1 5 5 5", "action 2 2 0 1.000000 1 0 0 1 0 201"})
        raise(2, text);
    // These two count: the first number is the sender's own actor, and respawnPlayer serves as
    // well as spawnPlayer. The six before fall short by a 0 or 8 after the name, another actor's
    // number 4, a -5, too few fields, or another kind of message.
    raise(3, "spawnPlayer 3 evil 2 1 5 5 5 5 0  0");
    raise(4, "respawnPlayer 4 bob 1 3 5.000000 5 5 5 0 sword1 2");
    svc.onGone(1);
    EXPECT_EQ(holderTold(2), 3);
    EXPECT_EQ(holderTold(4), 3);
    EXPECT_FALSE(setProp(2)) << "the lowest actor, with no hero";
    EXPECT_TRUE(setProp(3));
    send(5, realtime::OP_JOIN, "r");
    EXPECT_EQ(last(5, realtime::OP_JOIN_RET)->table.getValue(realtime::kRoomHolderKey)->getInt(), 3);
    // Nobody names the holder but the service.
    Msg claim;
    claim.op = realtime::OP_SET_PROPS;
    // Even the holder, actor 3, is turned down for this key; otherwise members could be told of a
    // holder that the service does not recognise.
    claim.table.put(realtime::kRoomHolderKey, Object(2));
    out.clear();
    svc.onMessage(3, claim);
    EXPECT_FALSE(last(3, realtime::OP_ROOM_PROPS));
    // The holder gone, the next with a hero holds it.
    svc.onGone(3);
    EXPECT_EQ(holderTold(2), 4);
    EXPECT_FALSE(refused.empty());
}

namespace {
// A client's listener that only notes whether it is connected.
struct Connected : QuietListener {
    bool up = false;
    void connectReturn(int error, const JString&) override { up = error == 0; }
};
} // namespace

TEST(RealtimeClient, InTheLobbyItAsksForTheRoomListNowAndThen) {
    realtime::FakeService fake;
    fake.install();
    Connected listener;
    ExitGames::LoadBalancing::Client client(listener, "app", "1.0", "me");
    client.connect("relay:1/eu");
    // service drives the client, so the connection comes up over a few calls; the limit of ten
    // keeps a failure from hanging the test.
    for (int i = 0; i < 10 && !listener.up; ++i) client.service();
    ASSERT_TRUE(listener.up);
    EXPECT_EQ(fake.listAsks, 0) << "the list came with the connection";
    // Every two seconds, so the service keeps the place of a lobby that is browsing.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2300);
    // 2300 ms holds one two-second interval but not two, so exactly one ask is due. The wait is on
    // the real clock, so the test takes that long to run.
    while (std::chrono::steady_clock::now() < end) {
        client.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(fake.listAsks, 1);
}
