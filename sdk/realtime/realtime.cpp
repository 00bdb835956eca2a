/*
 * Holds the text and table values of a multiplayer client and the Client that carries them to a
 * room service. Connecting, disconnecting and room operations only add to pending_; service then
 * hands them to the Transport in order, polls it, and turns what came in into listener calls. A
 * few session flags decide what may be sent, and resetSession clears them when the link ends or
 * fails. The owner therefore has to call service regularly, with dispatching on, to hear any
 * result.
 */
#include "sdk/realtime/realtime.h"
#include "sdk/realtime/clock.h"
#include "sdk/realtime/wire.h"
#include <cstdlib>
#include <cwctype>
#include <random>

namespace ExitGames {
namespace Common {

namespace {
// Never fails: a byte that does not start a complete, well-formed sequence becomes one '?', and
// decoding resumes at the byte after it.
std::wstring fromUTF8(const std::string& s) {
    std::wstring w;
    w.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The top bits of the first byte tell how many bytes follow. 0xC3 >> 5 is 6, so one
        // follows; a stray continuation byte such as 0xA9 fits no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The last byte of the sequence must lie inside the string, or the loop below would read
        // past the end.
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            w.push_back(L'?');
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = s[i + k];
            if ((cc >> 6) != 2) bad = true;
            // Each following byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (bad) {
            w.push_back(L'?');
            ++i;
            continue;
        }
        w.push_back(wchar_t(cp));
        i += extra + 1;
    }
    return w;
}

// Treats each wchar_t as one whole code point. 0xE9 falls in the two-byte range and becomes C3 A9.
std::string toUTF8(const std::wstring& w) {
    std::string s;
    for (wchar_t wc : w) {
        uint32_t c = uint32_t(wc);
        if (c < 0x80) s.push_back(char(c));
        else if (c < 0x800) {
            s.push_back(char(0xc0 | (c >> 6)));
            s.push_back(char(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            s.push_back(char(0xe0 | (c >> 12)));
            s.push_back(char(0x80 | ((c >> 6) & 0x3f)));
            s.push_back(char(0x80 | (c & 0x3f)));
        } else {
            s.push_back(char(0xf0 | ((c >> 18) & 0x07)));
            s.push_back(char(0x80 | ((c >> 12) & 0x3f)));
            s.push_back(char(0x80 | ((c >> 6) & 0x3f)));
            s.push_back(char(0x80 | (c & 0x3f)));
        }
    }
    return s;
}

int globalLevel = DebugLevel::WARNINGS;
BaseListener* globalListener = nullptr;
} // namespace

void setGlobalDebugOutputLevel(int level) { globalLevel = level; }
void setGlobalDebugListener(BaseListener* l) { globalListener = l; }

// A null pointer counts as an empty string.
JString::JString(const char* s) : w_(fromUTF8(s ? s : "")) {}
JString::JString(const std::string& s) : w_(fromUTF8(s)) {}

UTF8String JString::UTF8Representation() const { return UTF8String(toUTF8(w_)); }

JString JString::replace(wchar_t from, wchar_t to) const {
    std::wstring w = w_;
    for (wchar_t& c : w)
        if (c == from) c = to;
    return JString(w);
}

int JString::toInt() const {
    std::string s = toUTF8(w_);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // The whole text has to be a number, though blanks around it are fine: " 42 " gives 42, while
    // "42x" and "" give 0. A caller cannot tell such a 0 from a real one.
    if (end == s.c_str() || (end && *end) || v < INT32_MIN || v > INT32_MAX) return 0;
    return int(v);
}

// The table is copied into its own holder, so later changes to t do not show in this Object.
Object::Object(const Hashtable& t) : type_(TABLE), t_(std::make_shared<Hashtable>(t)) {}
Object::Object(Hashtable&& t) : type_(TABLE), t_(std::make_shared<Hashtable>(std::move(t))) {}

const Hashtable& Object::getTable() const {
    // Shared by every Object that is not a table, so the returned reference is good in that case
    // too.
    static const Hashtable empty;
    return type_ == TABLE && t_ ? *t_ : empty;
}

JString Object::toString() const {
    switch (type_) {
    case INT: return JString(std::to_wstring(i_));
    // Quotes tell the string "1" from the number 1 in printed tables. Quotes inside the text are
    // not escaped.
    case STRING: return JString(L"\"" + s_.wstr() + L"\"");
    case TABLE: return getTable().toString();
    default: return JString(L"null");
    }
}

// Values of different types are never equal, so the number 1 and the string "1" are two separate
// keys in a Hashtable.
bool Object::operator==(const Object& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
    case INT: return i_ == o.i_;
    case STRING: return s_ == o.s_;
    case TABLE: return getTable() == o.getTable();
    default: return true;
    }
}

namespace {
// Tables this small are scanned: the game's own hold one or two entries.
const size_t kIndexFrom = 16;

// Other kinds of key stay out of the index and are found by scanning. keyHash mixes in nothing of
// a table's content, so all table keys would share one hash.
bool indexable(const Object& key) { return key.isInt() || key.isString(); }
} // namespace

size_t Object::keyHash() const {
    // Drawn once per process. Hashes differ from run to run, so they must not be stored or sent.
    static const uint64_t seed = [] {
        std::random_device rd;
        return (uint64_t(rd()) << 32) ^ rd();
    }();
    // FNV-1a from a secret start, then a final mix.
    uint64_t h = seed ^ uint64_t(type_);
    auto add = [&h](uint64_t v) {
        h ^= v;
        h *= 0x100000001b3ull;
    };
    // Only the fields that operator== compares go in, so equal keys hash alike.
    if (type_ == INT) add(uint32_t(i_));
    else if (type_ == STRING)
        for (wchar_t c : s_.wstr()) add(uint32_t(c));
    h ^= h >> 31;
    h *= 0x7fb5d329728ea185ull;
    h ^= h >> 27;
    return size_t(h);
}

// Gives the position in entries_, or -1. Once the index is in use it holds every indexable key, so
// a miss there is final; a key of another kind is still scanned for.
long Hashtable::find(const Object& key) const {
    if (!index_.empty() && indexable(key)) {
        auto it = index_.find(key);
        return it == index_.end() ? -1 : long(it->second);
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return long(i);
    return -1;
}

void Hashtable::put(const Object& key, const Object& value) {
    long at = find(key);
    if (at >= 0) {
        // A known key keeps its position and only gets the new value, so the index needs no
        // change.
        entries_[size_t(at)].second = value;
        return;
    }
    entries_.emplace_back(key, value);
    // The 16th entry brings all entries so far into the index at once; after that each new key
    // adds itself, the 20th at position 19. These positions are right only while entries keep
    // their place.
    if (entries_.size() == kIndexFrom) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (indexable(entries_[i].first)) index_.emplace(entries_[i].first, uint32_t(i));
    } else if (entries_.size() > kIndexFrom && indexable(key)) {
        index_.emplace(entries_.back().first, uint32_t(entries_.size() - 1));
    }
}

// The pointer leads into entries_, so it must not be kept across a put, which may move the
// entries.
const Object* Hashtable::getValue(const Object& key) const {
    long at = find(key);
    return at < 0 ? nullptr : &entries_[size_t(at)].second;
}

// Keys in both tables take the other's value, and keys only in this one stay.
void Hashtable::merge(const Hashtable& other) {
    for (const auto& e : other.entries_) put(e.first, e.second);
}

JString Hashtable::toString() const {
    std::wstring s = L"{";
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (i) s += L", ";
        s += entries_[i].first.toString().wstr() + L"=" + entries_[i].second.toString().wstr();
    }
    return JString(s + L"}");
}

} // namespace Common

namespace LoadBalancing {
using realtime::Msg;

namespace {
using realtime::nowMs;
// Null means the network transport; a test sets its own factory here.
TransportFactory transportFactory = nullptr;

// A lobby member asks for the room list this often: the list stays fresh, and the service
// keeps the place of a connection that is browsing rather than idle.
const long long kListAskMs = 2000;

Msg msgOf(uint8_t op) {
    Msg m;
    m.op = op;
    return m;
}

Room roomOf(const realtime::RoomInfo& r) {
    Room room;
    room.name_ = JString(r.name);
    room.open_ = r.open;
    room.visible_ = r.visible;
    room.playerCount_ = r.players;
    room.maxPlayers_ = r.maxPlayers;
    room.props_ = r.props;
    return room;
}
} // namespace

void setTransportFactory(TransportFactory f) { transportFactory = f; }
TransportFactory getTransportFactory() { return transportFactory; }

// One queued operation: bytes for the service, or a connect or a disconnect.
struct Client::Pending {
    // data is the server address for CONNECT, an encoded message for SEND and empty for
    // DISCONNECT.
    enum Kind { CONNECT, DISCONNECT, SEND } kind;
    std::string data;
};

int Room::getMasterClientID() const {
    // The holder's number is an ordinary room property, so it changes when the service sends a new
    // value. 0 stands for a missing one.
    const Object* v = props_.getValue(realtime::kRoomHolderKey);
    return v && v->isInt() ? v->getInt() : 0;
}

void MutableRoom::mergeCustomProperties(const Hashtable& props) {
    // The local copy changes at once, without waiting for the service, and the change is queued
    // only if the room belongs to a client.
    props_.merge(props);
    if (client_) client_->queueSetProperties(props);
}

Client::Client(Listener& listener, const JString& applicationID, const JString& appVersion, const JString& username,
               bool, const AuthenticationValues&)
    : listener_(listener), appID_(applicationID), appVersion_(appVersion), user_(username) {
    // The room keeps a plain pointer to this client, so the client has to stay at one address for
    // as long as its room is used.
    room_.client_ = this;
    logger_.setListener(listener_);
}

Client::~Client() {
    // Starts the close but cannot wait for it, and the listener hears nothing.
    if (transport_ && linkUp_) transport_->close();
}

bool Client::connect(const JString& serverAddress) {
    // The return value only says that the request was queued. Success or failure comes later
    // through the listener.
    pending_.push_back(std::unique_ptr<Pending>(new Pending{Pending::CONNECT, serverAddress.UTF8Representation().str()}));
    return true;
}

void Client::disconnect() { pending_.push_back(std::unique_ptr<Pending>(new Pending{Pending::DISCONNECT, ""})); }

void Client::queueSetProperties(const Hashtable& props) {
    Msg m = msgOf(realtime::OP_SET_PROPS);
    // Only the changed properties travel, not the whole table of the room.
    m.table = props;
    pending_.push_back(std::unique_ptr<Pending>(new Pending{Pending::SEND, realtime::encode(m)}));
}

bool Client::opCreateRoom(const JString& gameID, bool isVisible, bool isOpen, nByte maxPlayers,
                          const Hashtable& customRoomProperties, const JVector<JString>&) {
    Msg m = msgOf(realtime::OP_CREATE);
    m.s = gameID.UTF8Representation().str();
    // Visible is bit 1 and open is bit 2: a visible but closed room gives 1, a visible and open
    // one 3.
    m.flags = uint8_t((isVisible ? 1 : 0) | (isOpen ? 2 : 0));
    m.a = maxPlayers;
    m.table = customRoomProperties;
    pending_.push_back(std::unique_ptr<Pending>(new Pending{Pending::SEND, realtime::encode(m)}));
    return true;
}

bool Client::opJoinRoom(const JString& gameID) {
    Msg m = msgOf(realtime::OP_JOIN);
    m.s = gameID.UTF8Representation().str();
    pending_.push_back(std::unique_ptr<Pending>(new Pending{Pending::SEND, realtime::encode(m)}));
    return true;
}

// Neither the property filter nor the player limit is sent, so the choice of room is left to the
// service.
bool Client::opJoinRandomRoom(const Hashtable&, nByte) {
    pending_.push_back(std::unique_ptr<Pending>(new Pending{Pending::SEND, realtime::encode(msgOf(realtime::OP_JOIN_RANDOM))}));
    return true;
}

bool Client::opLeaveRoom() {
    pending_.push_back(std::unique_ptr<Pending>(new Pending{Pending::SEND, realtime::encode(msgOf(realtime::OP_LEAVE))}));
    return true;
}

// Of all the arguments only the content and the event code reach the service; the reliability,
// channel and target settings have no effect.
bool Client::opRaiseEvent(bool, const Hashtable& parameters, nByte eventCode, nByte, nByte, const int*, short, nByte) {
    Msg m = msgOf(realtime::OP_RAISE);
    m.a = eventCode;
    m.table = parameters;
    pending_.push_back(std::unique_ptr<Pending>(new Pending{Pending::SEND, realtime::encode(m)}));
    return true;
}

// Leaves pending_ alone, so operations already queued are still tried by the next service call.
void Client::resetSession() {
    linkUp_ = connected_ = connecting_ = closing_ = inRoom_ = false;
    localNr_ = -1;
    room_ = MutableRoom();
    // The fresh room has lost its link to this client, and without it property changes would no
    // longer be sent.
    room_.client_ = this;
    roomList_.clear();
}

void Client::sendNow(const std::string& bytes) {
    // Without a session the service would not take it; the kit drops it likewise.
    if (!transport_ || !connected_ || closing_) {
        logger_.log(Common::DebugLevel::WARNINGS, JString("operation dropped: not connected"));
        return;
    }
    transport_->send(bytes);
}

void Client::service(bool dispatchIncomingCommands) {
    // Operations go out in the order they were asked for.
    std::vector<std::unique_ptr<Pending>> ops;
    // Taking the whole queue first means that whatever is queued from here on, such as by a
    // listener, waits for the next call and cannot disturb this loop.
    ops.swap(pending_);
    std::vector<TransportEvent> events;
    for (auto& op : ops) {
        switch (op->kind) {
        case Pending::CONNECT: {
            // linkUp_ stays set until the close has been reported, so a connect asked for before
            // then is ignored.
            if (connecting_ || linkUp_) break;
            std::string host, regionName;
            int port = 0;
            if (!realtime::splitAddress(op->data, &host, &port, &regionName)) {
                // Put among the transport's events, so the listener hears of it in the loop below,
                // just like a failure found later.
                events.push_back({TransportEvent::CONNECT_FAILED, ""});
                break;
            }
            // An address that names no region uses its whole text as the region.
            region_ = regionName.empty() ? op->data : regionName;
            transport_ = transportFactory ? transportFactory() : makeNetworkTransport();
            connecting_ = true;
            if (!transport_ || !transport_->open(op->data)) {
                connecting_ = false;
                events.push_back({TransportEvent::CONNECT_FAILED, ""});
            }
            break;
        }
        case Pending::DISCONNECT:
            // A second disconnect, or one without a connection, does nothing and brings no
            // callback.
            if (transport_ && (linkUp_ || connecting_) && !closing_) {
                closing_ = true;
                transport_->close();
            }
            break;
        case Pending::SEND: sendNow(op->data); break;
        }
    }
    // Only between rooms. If the last ask was at 10000 ms, the next goes out in the first service
    // call at 12000 ms or later.
    if (connected_ && !inRoom_ && !closing_ && nowMs() - lastListAskMs_ >= kListAskMs) {
        lastListAskMs_ = nowMs();
        sendNow(realtime::encode(msgOf(realtime::OP_LIST)));
    }
    // Without dispatching, incoming messages are left in the transport for a later call.
    if (!dispatchIncomingCommands) return;
    if (transport_) transport_->poll(events);
    for (TransportEvent& ev : events) {
        switch (ev.kind) {
        case TransportEvent::CONNECTED: {
            linkUp_ = true;
            connecting_ = false;
            Msg m = msgOf(realtime::OP_HELLO);
            m.s = region_;
            m.s2 = appID_.UTF8Representation().str();
            // Sent directly, because sendNow would drop it while connected_ is still false.
            transport_->send(realtime::encode(m));
            break;
        }
        case TransportEvent::CONNECT_FAILED:
            // The session is cleared before the listener is told, so a callback that looks at the
            // client or queues a new connect finds the old session gone.
            resetSession();
            logger_.log(Common::DebugLevel::ERRORS, JString("connection failed"));
            listener_.connectionErrorReturn(ConnectionError::CONNECT_FAILED);
            break;
        case TransportEvent::CLOSED:
            resetSession();
            listener_.disconnectReturn();
            break;
        case TransportEvent::LOST:
            // A link that breaks while being closed has ended as asked, so it counts as a normal
            // disconnect.
            if (closing_) {
                resetSession();
                listener_.disconnectReturn();
            } else {
                resetSession();
                listener_.connectionErrorReturn(ConnectionError::TIMEOUT_DISCONNECT);
            }
            break;
        case TransportEvent::DATA: handle(ev.data); break;
        }
    }
}

void Client::handle(const std::string& bytes) {
    Msg m;
    std::string why;
    // A message that cannot be decoded is logged and skipped, and the connection carries on.
    if (!realtime::decode(bytes, &m, &why)) {
        logger_.log(Common::DebugLevel::ERRORS, JString("message from the service refused: " + why));
        return;
    }
    JVector<int> actors;
    for (int a : m.ints) actors.addElement(a);
    switch (m.op) {
    case realtime::OP_CONNECT_RET:
        // A result code of 0 is success, here and in the other answers.
        connected_ = m.a == 0;
        lastListAskMs_ = nowMs(); // the list comes with the answer
        // A refused client closes the link itself. The listener gets connectReturn with the code
        // now, and disconnectReturn once the close is through.
        if (!connected_ && transport_) {
            closing_ = true;
            transport_->close();
        }
        listener_.connectReturn(m.a, JString(m.s));
        break;
    case realtime::OP_CREATE_RET:
    case realtime::OP_JOIN_RET:
    case realtime::OP_JOIN_RANDOM_RET: {
        Hashtable none;
        // A refused create or join leaves the current room state untouched.
        if (m.a == 0) {
            inRoom_ = true;
            localNr_ = m.b;
            // Starting from an empty room keeps nothing of the one before, such as its properties.
            room_ = MutableRoom();
            room_.client_ = this;
            room_.name_ = JString(m.s);
            room_.props_ = m.table;
            // ints holds the actors in the room, so its size is the player count.
            room_.playerCount_ = int(m.ints.size());
        }
        int nr = m.a == 0 ? m.b : -1;
        if (m.op == realtime::OP_CREATE_RET) listener_.createRoomReturn(nr, m.table, none, m.a, JString(m.s2));
        else if (m.op == realtime::OP_JOIN_RET) listener_.joinRoomReturn(nr, m.table, none, m.a, JString(m.s2));
        else listener_.joinRandomRoomReturn(nr, m.table, none, m.a, JString(m.s2));
        break;
    }
    case realtime::OP_LEAVE_RET:
        // If leaving is refused the client still counts as in the room, and so asks for no room
        // list.
        if (m.a == 0) {
            inRoom_ = false;
            localNr_ = -1;
        }
        listener_.leaveRoomReturn(m.a, JString(m.s2));
        break;
    case realtime::OP_JOIN_EVENT:
        // Set from the full actor list rather than counted up, so a repeated event does no harm.
        room_.playerCount_ = int(m.ints.size());
        listener_.joinRoomEventAction(m.a, actors, Player(m.a, JString(m.s)));
        break;
    case realtime::OP_LEAVE_EVENT:
        // This event is counted down by one, and the check keeps the count from going below zero.
        if (room_.playerCount_ > 0) --room_.playerCount_;
        listener_.leaveRoomEventAction(m.a);
        break;
    case realtime::OP_CUSTOM_EVENT: listener_.customEventAction(m.a, nByte(m.b), Object(m.table)); break;
    case realtime::OP_ROOM_LIST:
        // Each list replaces the one before, so rooms that are gone drop out.
        roomList_.clear();
        for (const auto& r : m.rooms) roomList_.push_back(roomOf(r));
        break;
    // The service sends what changed.
    case realtime::OP_ROOM_PROPS: room_.props_.merge(m.table); break;
    default: logger_.log(Common::DebugLevel::WARNINGS, JString("unknown message from the service dropped")); break;
    }
}

} // namespace LoadBalancing
} // namespace ExitGames
