// The room service's rules, without a network: regions, rooms, actors, properties and
// the room list. The relay serves it over ENet; the in-process fake calls it directly.
#pragma once
#include "sdk/realtime/wire.h"
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace realtime {

class RoomService {
public:
    // Where the service's messages for a connection go, in the order given.
    using Send = std::function<void(int conn, const Msg& m)>;
    explicit RoomService(Send send) : send_(std::move(send)) {}
    // Where one message for many connections goes, when set: a room list is made into
    // bytes once, not once per lobby member.
    std::function<void(const std::vector<int>& conns, const Msg& m)> sendToMany;

    // Fault switches: refuse every hello; fail this many creates / joins (-1: all).
    bool refuseConnects = false;
    int failCreates = 0, failJoins = 0;
    // Told of every request refused for being out of bounds, with what was wrong.
    std::function<void(int conn, const std::string& why)> onRefused;

    // A room's properties, merged, hold at most this many entries and encoded bytes;
    // the game's own ("stageID", "diff") take two and a few dozen.
    static constexpr unsigned kMaxRoomProps = 8;
    static constexpr size_t kMaxRoomPropBytes = 256;
    // Room names the game makes are a 12-character name and "_room" and a counter.
    static constexpr size_t kMaxRoomName = 128;
    // A region is one of a handful of short names; a longer one is refused at the hello.
    static constexpr size_t kMaxRegionName = 64;
    // A lobby's list names at most this many rooms; with the bounds above it stays well
    // inside a message's.
    static constexpr size_t kMaxListedRooms = 512;
    // Rooms made from one address that may stand at once (0: no bound); the relay sets it.
    int maxRoomsPerAddress = 0;

    // Lobby lists wait for publishDueLists() instead of going out on every change, so a
    // burst of room changes costs one list per lobby member, not one each.
    bool batchRoomLists = false;
    void publishDueLists();

    // Where a connection comes from, for the bounds per address; "" when unknown.
    void setAddress(int conn, const std::string& address);
    void onMessage(int conn, const Msg& m);
    // Changes with every change of the region's room list, never to a value it had; 0 for
    // a region without rooms, whose list is empty. Lets a list made into bytes be kept
    // while it holds.
    unsigned listVersion(const std::string& region) const;
    // A lobby member is sent the region's room list, as when it asks for it.
    void askForList(int conn);
    // The connection closed or was lost: its room hears that it left.
    void onGone(int conn);

    // The actor number of a connection in its room, 0 outside one.
    int actorOf(int conn) const;
    bool saidHello(int conn) const;
    // The connection of an actor of a room of a region, -1 when none.
    int connOf(const std::string& region, const std::string& room, int actor) const;
    std::string roomOf(int conn) const;
    // In a room: what roomOf tells, without the copy of its name on every packet.
    bool inRoom(int conn) const;
    std::string regionOf(int conn) const;
    size_t regionCount() const { return regions_.size(); }

private:
    struct Actor {
        int nr, conn;
        bool hero = false; // its game announced a hero of its own
    };
    struct Room {
        RoomInfo info;
        std::string madeFrom; // the creator's address
        int nextActor = 1;
        int creator = 0, holder = 0; // actors; the holder as last named to the members
        std::vector<Actor> actors;
    };
    struct Region {
        std::vector<Room> rooms;
        unsigned listVersion = 0;
    };
    struct Conn {
        bool hello = false;
        std::string region, room, address;
        int actor = 0;
    };

    Room* findRoom(const std::string& region, const std::string& name);
    void enter(int conn, Room& room, uint8_t retOp);
    void leaveRoom(int conn, bool reply);
    void publishRoomList(const std::string& region);
    // A region without rooms and connections is forgotten.
    void dropRegionIfEmpty(const std::string& region);
    bool mayCreate(int conn, const Conn& c);
    bool mayChangeProps(int conn, const Conn& c, const Room& room);
    // The room's holder, as the games elect their host: the creator while it is in, then
    // the lowest actor whose game announced a hero, else the lowest actor.
    static int holderOf(const Room& room);
    // Tells the members when the holder changed.
    void nameHolder(Room& room);
    // Marks the raiser's hero when the event announces one.
    void noteHero(Room& room, int conn, const Hashtable& event);
    // A player's announcement of its own hero, as the games take it into their roster.
    static bool announcesHero(const Hashtable& event, int actor);
    Msg roomList(const std::string& region) const;
    bool takeFailure(int* budget);
    void refuse(int conn, const std::string& why);
    // True when a room may hold these properties; otherwise refused.
    bool propsFit(int conn, const Hashtable& props);
    // True unless the properties name the room's holder themselves; then refused.
    bool holderLeftToUs(int conn, const Hashtable& props);

    Send send_;
    std::set<std::string> listsDue_;
    unsigned listChanges_ = 0;
    // Lobby members that asked for the list since the last one went out.
    std::set<int> listAsked_;
    std::map<std::string, Region> regions_;
    std::map<int, Conn> conns_;
};

} // namespace realtime
