/*
 * Holds the rooms of each region and the connections in and around them, and answers one decoded
 * message at a time through onMessage. A connection is heard only after its hello, which fixes its
 * region; from then on it is either in the lobby or in one room. That membership is kept twice, in
 * the connection's record and in the room's actor list, and enter and leaveRoom change both
 * together. Changes the lobby can see end in publishRoomList, which sends at once or, while
 * batchRoomLists is set, waits for a call to publishDueLists.
 */
#include "sdk/realtime/room_service.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace realtime {
namespace EC = ExitGames::LoadBalancing::ErrorCode;
using ExitGames::Common::Object;

namespace {
Msg reply(uint8_t op, int error) {
    Msg m;
    m.op = op;
    m.a = error;
    return m;
}
} // namespace

// Bounds both the number of entries and their encoded size. A caller that merges must pass the
// whole merged table, or many small changes could each fit while their sum does not.
bool RoomService::propsFit(int conn, const Hashtable& props) {
    size_t bytes = encodedSize(props);
    if (props.getSize() <= kMaxRoomProps && bytes <= kMaxRoomPropBytes) return true;
    refuse(conn, "room properties of " + std::to_string(props.getSize()) + " entries and " + std::to_string(bytes) +
                     " bytes, over the bound of " + std::to_string(kMaxRoomProps) + " and " +
                     std::to_string(kMaxRoomPropBytes));
    return false;
}

// Keeps the holder key out of the stored properties. enter and nameHolder add it to outgoing
// messages from room.holder, so a copy set by a player could contradict it.
bool RoomService::holderLeftToUs(int conn, const Hashtable& props) {
    if (!props.contains(Object(kRoomHolderKey))) return true;
    refuse(conn, "room properties naming the room's holder, which the service names");
    return false;
}

// A budget of 0 fails nothing, a positive one counts down and a negative one never runs out: 2
// fails two calls and lets the third pass, -1 fails each call.
bool RoomService::takeFailure(int* budget) {
    if (*budget == 0) return false;
    if (*budget > 0) --*budget;
    return true;
}

// The pointer leads into the region's own list of rooms, so it must not be read once a room has
// been erased from that list.
RoomService::Room* RoomService::findRoom(const std::string& region, const std::string& name) {
    auto it = regions_.find(region);
    if (it == regions_.end()) return nullptr;
    for (Room& r : it->second.rooms)
        if (r.info.name == name) return &r;
    return nullptr;
}

// Only reports the reason to the owner's hook, if one is set. The connection is told nothing here,
// so a caller that owes it an answer sends that itself.
void RoomService::refuse(int conn, const std::string& why) {
    if (onRefused) onRefused(conn, why);
}

// Looks up with find, as the other queries here do, so asking about an unknown connection does not
// create a record for it.
bool RoomService::saidHello(int conn) const {
    auto it = conns_.find(conn);
    return it != conns_.end() && it->second.hello;
}

int RoomService::actorOf(int conn) const {
    auto it = conns_.find(conn);
    return it == conns_.end() ? 0 : it->second.actor;
}

std::string RoomService::roomOf(int conn) const {
    auto it = conns_.find(conn);
    return it == conns_.end() ? "" : it->second.room;
}

bool RoomService::inRoom(int conn) const {
    auto it = conns_.find(conn);
    return it != conns_.end() && !it->second.room.empty();
}

std::string RoomService::regionOf(int conn) const {
    auto it = conns_.find(conn);
    return it == conns_.end() ? "" : it->second.region;
}

// Actor numbers are counted per room, so the region and the room are needed to tell one actor 1
// from another. -1 means no such actor.
int RoomService::connOf(const std::string& region, const std::string& room, int actor) const {
    auto it = regions_.find(region);
    if (it == regions_.end()) return -1;
    for (const Room& r : it->second.rooms)
        if (r.info.name == room)
            for (const Actor& a : r.actors)
                if (a.nr == actor) return a.conn;
    return -1;
}

// A maximum of 0 means no limit: 4 players of 4 is full, 50 of 0 is not.
static bool full(const RoomInfo& i) { return i.maxPlayers > 0 && i.players >= i.maxPlayers; }
// A room a player in the lobby may go into: listed, open and with a place left.
static bool joinable(const RoomInfo& i) { return i.visible && i.open && !full(i); }

// What a lobby can join, taken in turn from each address that made rooms (in the order
// each first made one): one address's rooms cannot crowd another's out of the list.
Msg RoomService::roomList(const std::string& region) const {
    Msg m;
    m.op = OP_ROOM_LIST;
    auto it = regions_.find(region);
    if (it == regions_.end()) return m;
    std::vector<std::vector<const Room*>> byAddress;
    std::map<std::string, size_t> slot;
    for (const Room& r : it->second.rooms) {
        if (!joinable(r.info)) continue;
        // emplace changes nothing for an address already seen. For a new one the slot is the
        // present size of byAddress, so the group added next lands at just that index.
        auto at = slot.emplace(r.madeFrom, byAddress.size());
        if (at.second) byAddress.emplace_back();
        byAddress[at.first->second].push_back(&r);
    }
    // Each round takes one room per address. If A made a1, a2 and a3 and B made b1, the list reads
    // a1, b1, a2, a3. It ends at the bound, or after a round that finds nothing. Rooms with no
    // known address share one group.
    for (size_t round = 0; m.rooms.size() < kMaxListedRooms; ++round) {
        bool any = false;
        for (const auto& rooms : byAddress)
            if (round < rooms.size() && m.rooms.size() < kMaxListedRooms) {
                m.rooms.push_back(rooms[round]->info);
                any = true;
            }
        if (!any) break;
    }
    return m;
}

void RoomService::dropRegionIfEmpty(const std::string& region) {
    auto it = regions_.find(region);
    if (it != regions_.end() && it->second.rooms.empty()) regions_.erase(it);
}

// Creates the record if there is none yet. A room copies the address when it is made, so an
// address set later does not count for rooms already standing.
void RoomService::setAddress(int conn, const std::string& address) { conns_[conn].address = address; }

// Counts standing rooms across all regions by the address that made them, whether or not their
// maker is still inside. With a bound of 3, a fourth is refused until one of the three empties. A
// bound of 0 or less, or an unknown address, switches the check off.
bool RoomService::mayCreate(int conn, const Conn& c) {
    if (maxRoomsPerAddress <= 0 || c.address.empty()) return true;
    int standing = 0;
    for (const auto& region : regions_)
        for (const Room& r : region.second.rooms) standing += r.madeFrom == c.address;
    if (standing < maxRoomsPerAddress) return true;
    refuse(conn, "a room over the bound of " + std::to_string(maxRoomsPerAddress) + " rooms made from its address");
    return false;
}

// The room's holder alone changes what the lobby reads to decide who may join: the actor
// the games take as their host, not simply the lowest one, which may play no hero.
bool RoomService::mayChangeProps(int conn, const Conn& c, const Room& room) {
    int holder = holderOf(room);
    if (room.actors.empty() || holder == c.actor) return true;
    refuse(conn, "a change of room " + room.info.name + "'s properties from actor " + std::to_string(c.actor) +
                     ": only actor " + std::to_string(holder) + ", who holds the room, changes them");
    return false;
}

// The creator holds the room while present, then the lowest numbered hero, then whoever has been
// in longest, as actors are kept in order of entry. With creator 1 gone and 2, 3 and 4 left, of
// whom 3 and 4 are heroes, it is 3; with no heroes it is 2. An empty room gives 0.
int RoomService::holderOf(const Room& room) {
    int hero = 0;
    for (const Actor& a : room.actors) {
        if (a.nr == room.creator) return a.nr;
        if (a.hero && (hero == 0 || a.nr < hero)) hero = a.nr;
    }
    return hero ? hero : room.actors.empty() ? 0 : room.actors.front().nr;
}

// Call this after any change to the actors or their hero marks. It sends only when the holder
// really changes, and room.holder is also what enter tells a newcomer.
void RoomService::nameHolder(Room& room) {
    int holder = holderOf(room);
    if (holder == room.holder) return;
    room.holder = holder;
    Msg m;
    m.op = OP_ROOM_PROPS;
    m.table.put(kRoomHolderKey, Object(holder));
    for (const Actor& a : room.actors) send_(a.conn, m);
}

void RoomService::noteHero(Room& room, int conn, const Hashtable& event) {
    for (Actor& a : room.actors)
        if (a.conn == conn && !a.hero && announcesHero(event, a.nr)) {
            a.hero = true;
            nameHolder(room);
        }
}

namespace {
// A number as the game reads one: a sign, digits, and a "%f" fraction it drops.
bool gameNumberIn(const std::string& s, long lo, long hi) {
    // For "-12.50", i is 1 past the sign, digits stops at 3 and end reaches 6, so the value read
    // is -12.
    size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0, digits = i;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) ++digits;
    size_t end = digits;
    if (end < s.size() && s[end] == '.')
        for (++end; end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]));) ++end;
    // Refuses text with no digit before the point, such as ".5", and anything left over after the
    // number. At most nine digits are let through, so strtol cannot overflow even a 32-bit long.
    if (digits == i || end != s.size() || digits - i > 9) return false;
    long v = std::strtol(s.substr(0, digits).c_str(), nullptr, 10);
    return v >= lo && v <= hi;
}
} // namespace

// "spawnPlayer" or "respawnPlayer", the raiser's own actor number, a hero (the game's are
// numbered 1 to 7) and a build the games can take (level, stats and pet in 16 bits, a
// weapon, an optional skin): the word every player's game sends, and the games' rosters
// take no other.
bool RoomService::announcesHero(const Hashtable& event, int actor) {
    const Object* v = event.getValue(100);
    if (!v || !v->isString()) return false;
    // Most events are something else: told apart before any copy is made.
    const std::wstring& w = v->getString().wstr();
    // The lengths include the blank after the word, so a longer word that merely starts the same
    // way does not match.
    if (w.compare(0, 12, L"spawnPlayer ") != 0 && w.compare(0, 14, L"respawnPlayer ") != 0) return false;
    std::string text = v->getString().UTF8Representation().str();
    std::vector<std::string> t;
    // Splits at each single blank. Two blanks in a row give an empty word, which fails wherever a
    // number is checked below.
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.find(' ', at), text.size());
        t.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // Words count from 0: 1 is the actor, 3 the hero, 4 to 9 the numbers and 11 the optional last
    // one; 2 and 10 are not checked. "spawnPlayer 3 x 5 1 0 0 0 0 0 y" has the eleven words needed
    // and passes for actor 3.
    if (t.size() < 11 || t[1] != std::to_string(actor) || !gameNumberIn(t[3], 1, 7)) return false;
    for (size_t i = 4; i <= 9; ++i)
        if (!gameNumberIn(t[i], 0, 32767)) return false;
    return t.size() <= 11 || gameNumberIn(t[11], 0, 32767);
}

// Players in the lobby of the region see every change of its rooms.
void RoomService::publishRoomList(const std::string& region) {
    auto it = regions_.find(region);
    // One counter serves all regions, so a region dropped when empty and made again does not
    // return to a version it had before.
    if (it != regions_.end()) it->second.listVersion = ++listChanges_;
    // A set holds the region once however often it changes, so a burst of changes costs one list.
    if (batchRoomLists) {
        listsDue_.insert(region);
        return;
    }
    Msg m = roomList(region);
    std::vector<int> lobby;
    for (const auto& c : conns_)
        if (c.second.hello && c.second.room.empty() && c.second.region == region) lobby.push_back(c.first);
    if (sendToMany) sendToMany(lobby, m);
    else
        for (int conn : lobby) send_(conn, m);
}

void RoomService::publishDueLists() {
    std::set<std::string> due;
    due.swap(listsDue_);
    std::set<int> asked;
    asked.swap(listAsked_);
    bool batch = batchRoomLists;
    // Batching is off during the loop, since publishRoomList would otherwise only put each region
    // back among those due.
    batchRoomLists = false;
    for (const std::string& region : due) publishRoomList(region);
    batchRoomLists = batch;
    // The askers of a region share one list.
    std::map<std::string, std::vector<int>> askers;
    for (int conn : asked) {
        auto it = conns_.find(conn);
        // An asker may have left or entered a room since asking, and one whose region was due has
        // just been sent the list.
        if (it != conns_.end() && it->second.room.empty() && !due.count(it->second.region))
            askers[it->second.region].push_back(conn);
    }
    for (const auto& a : askers) {
        Msg m = roomList(a.first);
        if (sendToMany) sendToMany(a.second, m);
        else
            for (int conn : a.second) send_(conn, m);
    }
}

unsigned RoomService::listVersion(const std::string& region) const {
    auto it = regions_.find(region);
    return it == regions_.end() ? 0 : it->second.listVersion;
}

void RoomService::askForList(int conn) {
    auto it = conns_.find(conn);
    if (it == conns_.end() || !it->second.hello || !it->second.room.empty()) return;
    if (batchRoomLists) listAsked_.insert(conn);
    else send_(conn, roomList(it->second.region));
}

// The caller has already checked that the connection is in no room and that this room can take it;
// nothing is refused here.
void RoomService::enter(int conn, Room& room, uint8_t retOp) {
    Conn& c = conns_[conn];
    int nr = room.nextActor++;
    room.actors.push_back({nr, conn});
    // A creator of 0 means nobody has entered yet. The first to enter becomes creator and holder,
    // and learns so from the reply below.
    if (room.creator == 0) room.creator = room.holder = nr;
    room.info.players = int(room.actors.size());
    c.room = room.info.name;
    c.actor = nr;
    Msg join;
    join.op = OP_JOIN_EVENT;
    join.a = nr;
    for (const Actor& a : room.actors) join.ints.push_back(a.nr);
    // The others hear of the newcomer before anything it can raise.
    for (const Actor& a : room.actors)
        if (a.conn != conn) send_(a.conn, join);
    Msg ret = reply(retOp, 0);
    ret.b = nr;
    ret.s = room.info.name;
    ret.table = room.info.props;
    // The key goes into the reply's copy of the properties, so the stored table stays without it.
    ret.table.put(kRoomHolderKey, Object(room.holder));
    ret.ints = join.ints;
    send_(conn, ret);
}

void RoomService::leaveRoom(int conn, bool replyToLeaver) {
    auto it = conns_.find(conn);
    if (it == conns_.end()) return;
    Conn& c = it->second;
    std::string region = c.region;
    Room* room = c.room.empty() ? nullptr : findRoom(c.region, c.room);
    if (room) {
        int nr = c.actor;
        // The leaver is taken out first, so the messages below go only to those who stay and the
        // new holder is chosen among them.
        room->actors.erase(std::remove_if(room->actors.begin(), room->actors.end(),
                                          [&](const Actor& a) { return a.conn == conn; }),
                           room->actors.end());
        room->info.players = int(room->actors.size());
        Msg left;
        left.op = OP_LEAVE_EVENT;
        left.a = nr;
        for (const Actor& a : room->actors) send_(a.conn, left);
        nameHolder(*room);
        if (room->actors.empty()) {
            auto& rooms = regions_[region].rooms;
            // A copy, because room points into the list that remove_if is shifting, and its name
            // could change during the search.
            std::string name = room->info.name;
            rooms.erase(std::remove_if(rooms.begin(), rooms.end(), [&](const Room& r) { return r.info.name == name; }),
                        rooms.end());
            dropRegionIfEmpty(region);
        }
    }
    // Cleared before the list is published, so that the leaver counts as a lobby player again.
    c.room.clear();
    c.actor = 0;
    // The room may be erased by now: the pointer tells only whether there was one and must not be
    // followed.
    if (replyToLeaver) send_(conn, reply(OP_LEAVE_RET, room ? 0 : EC::OPERATION_INVALID));
    publishRoomList(region);
}

void RoomService::onGone(int conn) {
    if (!conns_.count(conn)) return;
    // Must come before the erase, as leaveRoom finds the room through the connection's record.
    leaveRoom(conn, false);
    conns_.erase(conn);
    listAsked_.erase(conn);
}

void RoomService::onMessage(int conn, const Msg& m) {
    Conn& c = conns_[conn];
    if (m.op == OP_HELLO) {
        // A second hello is ignored, so a connection cannot change its region. A refused hello
        // leaves the flag unset and may be tried again.
        if (c.hello) return;
        if (refuseConnects) {
            send_(conn, reply(OP_CONNECT_RET, EC::SERVER_REFUSED));
            return;
        }
        if (m.s.size() > kMaxRegionName) {
            refuse(conn, "a region name of " + std::to_string(m.s.size()) + " bytes, over the bound of " +
                             std::to_string(kMaxRegionName));
            send_(conn, reply(OP_CONNECT_RET, EC::OPERATION_INVALID));
            return;
        }
        c.hello = true;
        c.region = m.s;
        send_(conn, reply(OP_CONNECT_RET, 0));
        send_(conn, roomList(c.region));
        return;
    }
    // Nothing is taken before a hello.
    if (!c.hello) return;
    bool inRoom = !c.room.empty();
    switch (m.op) {
    case OP_CREATE: {
        int err = 0;
        // The first failing check decides the error. takeFailure stands last, so a forced failure
        // is spent only on a create that would have succeeded.
        if (inRoom) err = EC::OPERATION_INVALID;
        else if (m.s.empty()) err = EC::OPERATION_INVALID;
        else if (m.s.size() > kMaxRoomName) {
            refuse(conn, "a room name of " + std::to_string(m.s.size()) + " bytes");
            err = EC::OPERATION_INVALID;
        } else if (!propsFit(conn, m.table) || !holderLeftToUs(conn, m.table)) err = EC::OPERATION_INVALID;
        else if (findRoom(c.region, m.s)) err = EC::GAME_ID_ALREADY_EXISTS;
        else if (!mayCreate(conn, c)) err = EC::OPERATION_FAILED;
        else if (takeFailure(&failCreates)) err = EC::OPERATION_FAILED;
        if (err) {
            send_(conn, reply(OP_CREATE_RET, err));
            return;
        }
        Room room;
        room.info.name = m.s;
        // Bit 0 is visible and bit 1 is open, so flags of 3 give a listed room that can be joined.
        room.info.visible = m.flags & 1;
        room.info.open = m.flags & 2;
        room.info.maxPlayers = std::max(0, m.a);
        room.info.props = m.table;
        room.madeFrom = c.address;
        regions_[c.region].rooms.push_back(room);
        // The stored room is entered, not the local copy. It has to happen at once, because a room
        // is removed only when an actor leaves it empty.
        enter(conn, regions_[c.region].rooms.back(), OP_CREATE_RET);
        publishRoomList(c.region);
        return;
    }
    case OP_JOIN:
    case OP_JOIN_RANDOM: {
        uint8_t ret = m.op == OP_JOIN ? OP_JOIN_RET : OP_JOIN_RANDOM_RET;
        Room* room = nullptr;
        int err = 0;
        if (inRoom) err = EC::OPERATION_INVALID;
        else if (m.op == OP_JOIN) {
            // A join by name does not look at visible, so a hidden room can be entered by those
            // who know its name.
            room = findRoom(c.region, m.s);
            if (!room) err = EC::GAME_DOES_NOT_EXIST;
            else if (!room->info.open) err = EC::GAME_CLOSED;
            else if (full(room->info)) err = EC::GAME_FULL;
        } else if (regions_.count(c.region)) {
            for (Room& r : regions_[c.region].rooms)
                if (joinable(r.info)) {
                    room = &r;
                    break;
                }
        }
        if (!err && m.op == OP_JOIN_RANDOM && !room) err = EC::NO_RANDOM_MATCH_FOUND;
        if (!err && takeFailure(&failJoins)) err = EC::OPERATION_FAILED;
        if (err) {
            send_(conn, reply(ret, err));
            return;
        }
        enter(conn, *room, ret);
        publishRoomList(c.region);
        return;
    }
    case OP_LIST: askForList(conn); return;
    case OP_LEAVE:
        if (!inRoom) send_(conn, reply(OP_LEAVE_RET, EC::OPERATION_INVALID));
        else leaveRoom(conn, true);
        return;
    case OP_RAISE: {
        Room* room = inRoom ? findRoom(c.region, c.room) : nullptr;
        if (!room) return;
        Msg ev;
        ev.op = OP_CUSTOM_EVENT;
        ev.a = c.actor;
        ev.b = m.a & 0xff;
        ev.table = m.table;
        for (const Actor& a : room->actors)
            if (a.conn != conn) send_(a.conn, ev);
        // Done after the event has gone out, so the others get the spawn before any change of
        // holder it causes.
        noteHero(*room, conn, m.table);
        return;
    }
    case OP_SET_PROPS: {
        Room* room = inRoom ? findRoom(c.region, c.room) : nullptr;
        if (!room) return;
        // Only what changes goes out; the game writes its stage id again and again.
        Hashtable changed;
        // With a=1 and b=2 stored, a write of a=1 and b=3 leaves only b=3 in changed.
        for (const auto& e : m.table.entries()) {
            const Object* now = room->info.props.getValue(e.first);
            if (!now || !(*now == e.second)) changed.put(e.first, e.second);
        }
        // A write that changes nothing is dropped before the holder checks, so it is not reported
        // whoever sends it. The holder key is never stored, so it shows up in changed whatever its
        // value.
        if (!changed.getSize() || !holderLeftToUs(conn, changed) || !mayChangeProps(conn, c, *room)) return;
        // Merged into a copy, so a refusal for size leaves the room as it was.
        Hashtable merged = room->info.props;
        merged.merge(changed);
        if (!propsFit(conn, merged)) return;
        room->info.props = std::move(merged);
        Msg props;
        props.op = OP_ROOM_PROPS;
        props.table = changed;
        for (const Actor& a : room->actors) send_(a.conn, props);
        publishRoomList(c.region);
        return;
    }
    default: return;
    }
}

} // namespace realtime
