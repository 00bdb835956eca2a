// The messages between the realtime client and the room service, and their bytes.
// Every field is always written; a reader refuses bytes that do not decode whole.
#pragma once
#include "sdk/realtime/realtime.h"
#include <string>
#include <vector>

namespace realtime {
using ExitGames::Common::Hashtable;

enum Op : uint8_t {
    // client to service
    OP_HELLO = 1, // s: region, s2: application id
    OP_CREATE,    // s: name, flags: visible|open, a: max players, table: properties
    OP_JOIN,      // s: name
    OP_JOIN_RANDOM,
    OP_LEAVE,
    OP_RAISE,     // a: event code, table: content
    OP_SET_PROPS, // table
    OP_LIST,      // the region's room list again; a lobby member asks now and then
    // service to client
    OP_CONNECT_RET = 20, // a: error
    OP_CREATE_RET,       // a: error, b: actor, table: room properties, ints: actors, s: room name
    OP_JOIN_RET,
    OP_JOIN_RANDOM_RET,
    OP_LEAVE_RET,        // a: error
    OP_JOIN_EVENT,       // a: actor, ints: actors
    OP_LEAVE_EVENT,      // a: actor
    OP_CUSTOM_EVENT,     // a: sender, b: event code, table: content
    OP_ROOM_LIST,        // rooms
    OP_ROOM_PROPS,       // table: the room's properties a merge changed
};

// The entry the service keeps in the properties it gives a room's members (never in the
// lobby's list, never a member's to set): the actor that holds the room.
constexpr int kRoomHolderKey = 248;

struct RoomInfo {
    std::string name;
    bool open = true, visible = true;
    int players = 0, maxPlayers = 0;
    Hashtable props;
};

struct Msg {
    uint8_t op = 0;
    int a = 0, b = 0;
    uint8_t flags = 0;
    std::string s, s2;
    Hashtable table;
    std::vector<int> ints;
    std::vector<RoomInfo> rooms;
};

// Bounds on one message either way, a wide margin above the largest the game and the
// service send (a few KiB; the room list, which the service keeps under these); both
// ENet hosts refuse packets over the byte bound.
constexpr size_t kMaxMessageBytes = 256 * 1024;
// Entries of every table at every depth, actor numbers and rooms together.
constexpr uint32_t kMaxMessageEntries = 8192;

std::string encode(const Msg& m);
// False (and m unspecified) for bytes that are not one whole message within the bounds;
// `why` then says what was wrong.
bool decode(const std::string& bytes, Msg* m, std::string* why = nullptr);

// The bytes a table takes in a message.
size_t encodedSize(const Hashtable& t);

// "host:port" and an optional "/region" after it.
bool splitAddress(const std::string& address, std::string* host, int* port, std::string* region);

} // namespace realtime
