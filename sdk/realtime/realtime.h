// Our realtime room client: the operations and callbacks the co-op game calls, with its
// string and table types. Operations queue; every callback arrives inside service().
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

namespace ExitGames {
namespace Common {

typedef unsigned char nByte;

// Narrow text is taken as UTF-8; ASCII converts unchanged both ways.
class UTF8String {
public:
    explicit UTF8String(std::string s) : s_(std::move(s)) {}
    const char* cstr() const { return s_.c_str(); }
    operator const char*() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
private:
    std::string s_;
};

class JString {
public:
    JString() = default;
    JString(const char* s);
    JString(const std::string& s);
    JString(const wchar_t* s) : w_(s ? s : L"") {}
    JString(const std::wstring& s) : w_(s) {}
    const wchar_t* cstr() const { return w_.c_str(); }
    const std::wstring& wstr() const { return w_; }
    UTF8String UTF8Representation() const;
    UTF8String ANSIRepresentation() const { return UTF8Representation(); }
    // A copy with every `from` replaced by `to`.
    JString replace(wchar_t from, wchar_t to) const;
    // The integer the text holds, blanks around it allowed; 0 when it holds none.
    int toInt() const;
    unsigned length() const { return unsigned(w_.size()); }
    bool operator==(const JString& o) const { return w_ == o.w_; }
    bool operator!=(const JString& o) const { return w_ != o.w_; }
    bool operator<(const JString& o) const { return w_ < o.w_; }
private:
    std::wstring w_;
};

class Hashtable;

// A value of a table: nothing, an int, a string or a table.
class Object {
public:
    enum Type { NONE, INT, STRING, TABLE };
    Object() = default;
    Object(int v) : type_(INT), i_(v) {}
    Object(const JString& s) : type_(STRING), s_(s) {}
    Object(const char* s) : type_(STRING), s_(s) {}
    Object(const wchar_t* s) : type_(STRING), s_(s) {}
    Object(const Hashtable& t);
    Object(Hashtable&& t);
    Type getType() const { return type_; }
    bool isInt() const { return type_ == INT; }
    bool isString() const { return type_ == STRING; }
    bool isTable() const { return type_ == TABLE; }
    int getInt() const { return i_; }
    const JString& getString() const { return s_; }
    // An empty table for a value of another type.
    const Hashtable& getTable() const;
    // The value's text: a string in double quotes, an int in decimal.
    JString toString() const;
    bool operator==(const Object& o) const;
    // A hash of an int or string value under this process's own random seed, for a
    // table's index of its keys: no one outside can choose keys that collide.
    size_t keyHash() const;
private:
    Type type_ = NONE;
    int i_ = 0;
    JString s_;
    std::shared_ptr<const Hashtable> t_;
};

// Keys are ints or strings; a key from narrow text and one from wide text are one key.
// Entries keep the order they were first put in.
class Hashtable {
    struct KeyHash {
        size_t operator()(const Object& k) const { return k.keyHash(); }
    };

public:
    void put(const Object& key, const Object& value);
    void put(int key, const Object& value) { put(Object(key), value); }
    void put(const char* key, const Object& value) { put(Object(JString(key)), value); }
    void put(const wchar_t* key, const Object& value) { put(Object(JString(key)), value); }
    // Null for a missing key.
    const Object* getValue(const Object& key) const;
    const Object* getValue(int key) const { return getValue(Object(key)); }
    const Object* getValue(const char* key) const { return getValue(Object(JString(key))); }
    const Object* getValue(const wchar_t* key) const { return getValue(Object(JString(key))); }
    bool contains(const Object& key) const { return getValue(key) != nullptr; }
    unsigned getSize() const { return unsigned(entries_.size()); }
    void merge(const Hashtable& other);
    const std::vector<std::pair<Object, Object>>& entries() const { return entries_; }
    JString toString() const;
    bool operator==(const Hashtable& o) const { return entries_ == o.entries_; }
private:
    // The entry of a key, or -1.
    long find(const Object& key) const;
    std::vector<std::pair<Object, Object>> entries_;
    // Beside the entries once a table grows, so a put or a look-up is no scan: a table
    // decoded from the wire costs its size, not its size squared. The entries alone keep
    // the order. Only int and string keys are indexed; another key is looked for entry
    // by entry.
    std::unordered_map<Object, uint32_t, KeyHash> index_;
};

// The kit's growable vector, as the session wrapper builds its listener list.
template <typename T> class JVector {
public:
    explicit JVector(unsigned initialCapacity = 40, unsigned /*capacityIncrement*/ = 10) { v_.reserve(initialCapacity); }
    void addElement(const T& t) { v_.push_back(t); }
    unsigned getSize() const { return unsigned(v_.size()); }
    const T& operator[](unsigned i) const { return v_[i]; }
    T& operator[](unsigned i) { return v_[i]; }
private:
    std::vector<T> v_;
};

namespace DebugLevel { enum DebugLevel { OFF = 0, ERRORS = 1, WARNINGS = 2, INFO = 3, ALL = 4 }; }

class BaseListener {
public:
    virtual ~BaseListener() = default;
    virtual void debugReturn(int debugLevel, const JString& string) = 0;
};

// The kit's logger: passes text at or below its level to its listener.
class Logger {
public:
    void setDebugOutputLevel(int level) { level_ = level; }
    int getDebugOutputLevel() const { return level_; }
    void setListener(BaseListener& l) { listener_ = &l; }
    void log(int level, const JString& text) const {
        if (listener_ && level <= level_) listener_->debugReturn(level, text);
    }
private:
    int level_ = DebugLevel::WARNINGS;
    BaseListener* listener_ = nullptr;
};

// Kit-wide debug output.
void setGlobalDebugOutputLevel(int level);
void setGlobalDebugListener(BaseListener* l);

class ToString {
public:
    virtual ~ToString() = default;
    virtual JString typeToString() const { return JString("ToString"); }
    virtual JString& toString(JString& retStr, bool /*withTypes*/ = false) const { return retStr; }
};

} // namespace Common

namespace LoadBalancing {
using Common::Hashtable;
using Common::JString;
using Common::JVector;
using Common::nByte;
using Common::Object;

// Error codes of the room service; 0 is success.
namespace ErrorCode {
enum {
    OK = 0,
    OPERATION_INVALID = -2,
    SERVER_REFUSED = 32767,
    GAME_ID_ALREADY_EXISTS = 32766,
    GAME_FULL = 32765,
    GAME_CLOSED = 32764,
    NO_RANDOM_MATCH_FOUND = 32760,
    GAME_DOES_NOT_EXIST = 32758,
    OPERATION_FAILED = 32700,
};
}
namespace ReceiverGroup { enum { OTHERS = 0 }; }
namespace EventCache { enum { DO_NOT_CACHE = 0 }; }
// Transport-level errors reported through connectionErrorReturn.
namespace ConnectionError { enum { CONNECT_FAILED = 1040, TIMEOUT_DISCONNECT = 1041 }; }

class AuthenticationValues {
public:
    AuthenticationValues() = default;
    explicit AuthenticationValues(const std::vector<uint8_t>& data) : data_(data) {}
private:
    std::vector<uint8_t> data_;
};

class Player {
public:
    Player() = default;
    Player(int number, const JString& name) : number_(number), name_(name) {}
    int getNumber() const { return number_; }
    const JString& getName() const { return name_; }
private:
    int number_ = -1;
    JString name_;
};

class Room {
public:
    const JString& getName() const { return name_; }
    bool getIsOpen() const { return open_; }
    bool getIsVisible() const { return visible_; }
    nByte getPlayerCount() const { return nByte(playerCount_); }
    nByte getMaxPlayers() const { return nByte(maxPlayers_); }
    const Hashtable& getCustomProperties() const { return props_; }
    // The actor the service names as the room's holder; 0 when it names none.
    int getMasterClientID() const;

    JString name_;
    bool open_ = true, visible_ = true;
    int playerCount_ = 0, maxPlayers_ = 0;
    Hashtable props_;
};

class Client;

class MutableRoom : public Room {
public:
    // Adds or replaces these properties and publishes them, the lobby entry included.
    void mergeCustomProperties(const Hashtable& props);
    Client* client_ = nullptr;
};

class Listener : public Common::BaseListener {
public:
    virtual void connectionErrorReturn(int errorCode) = 0;
    virtual void clientErrorReturn(int errorCode) = 0;
    virtual void warningReturn(int warningCode) = 0;
    virtual void serverErrorReturn(int errorCode) = 0;
    virtual void joinRoomEventAction(int playerNr, const JVector<int>& playernrs, const Player& player) = 0;
    virtual void leaveRoomEventAction(int playerNr) = 0;
    virtual void customEventAction(int playerNr, nByte eventCode, const Object& eventContent) = 0;
    virtual void connectReturn(int errorCode, const JString& errorString) = 0;
    virtual void disconnectReturn() = 0;
    virtual void createRoomReturn(int localPlayerNr, const Hashtable& roomProperties, const Hashtable& playerProperties,
                                  int errorCode, const JString& errorString) = 0;
    virtual void joinRoomReturn(int localPlayerNr, const Hashtable& roomProperties, const Hashtable& playerProperties,
                                int errorCode, const JString& errorString) = 0;
    virtual void joinRandomRoomReturn(int localPlayerNr, const Hashtable& roomProperties,
                                      const Hashtable& playerProperties, int errorCode, const JString& errorString) = 0;
    virtual void leaveRoomReturn(int errorCode, const JString& errorString) = 0;
};

// What carries the client's messages: bytes out, events in, polled inside service().
struct TransportEvent {
    enum Kind { CONNECTED, CONNECT_FAILED, CLOSED, LOST, DATA } kind;
    std::string data;
};

class Transport {
public:
    virtual ~Transport() = default;
    // Starts connecting; false when the address cannot be used at all.
    virtual bool open(const std::string& address) = 0;
    // Ends the connection politely; CLOSED follows.
    virtual void close() = 0;
    // Reliable and in order.
    virtual void send(const std::string& bytes) = 0;
    virtual void poll(std::vector<TransportEvent>& out) = 0;
};

// Every client built from now on gets its transport here; null gives the network one.
typedef std::unique_ptr<Transport> (*TransportFactory)();
void setTransportFactory(TransportFactory f);
TransportFactory getTransportFactory();
std::unique_ptr<Transport> makeNetworkTransport();

class Client {
public:
    Client(Listener& listener, const JString& applicationID, const JString& appVersion, const JString& username,
           bool useTcp = false, const AuthenticationValues& auth = AuthenticationValues());
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The address is "host:port", or "host:port/region" to pick a region of one server.
    bool connect(const JString& serverAddress);
    void disconnect();
    void service(bool dispatchIncomingCommands = true);

    bool opCreateRoom(const JString& gameID, bool isVisible, bool isOpen, nByte maxPlayers,
                      const Hashtable& customRoomProperties = Hashtable(),
                      const JVector<JString>& propsListedInLobby = JVector<JString>());
    bool opJoinRoom(const JString& gameID);
    bool opJoinRandomRoom(const Hashtable& customRoomProperties = Hashtable(), nByte maxPlayers = 0);
    bool opLeaveRoom();
    bool opRaiseEvent(bool reliable, const Hashtable& parameters, nByte eventCode, nByte channelID = 0,
                      nByte eventCaching = EventCache::DO_NOT_CACHE, const int* targetPlayers = nullptr,
                      short numTargetPlayers = 0, nByte receiverGroup = ReceiverGroup::OTHERS);

    MutableRoom& getCurrentlyJoinedRoom() { return room_; }
    const std::vector<Room>& getRoomList() const { return roomList_; }
    bool getIsInRoom() const { return inRoom_; }
    bool getIsConnected() const { return connected_; }
    int getLocalPlayerNumber() const { return localNr_; }

    void setDebugOutputLevel(int level) { logger_.setDebugOutputLevel(level); }
    Common::Logger& getLogger() { return logger_; }

    // Used by the room's property merge.
    void queueSetProperties(const Hashtable& props);

private:
    struct Pending;
    void sendNow(const std::string& bytes);
    void handle(const std::string& bytes);
    void resetSession();

    Listener& listener_;
    JString appID_, appVersion_, user_;
    std::unique_ptr<Transport> transport_;
    std::vector<std::unique_ptr<Pending>> pending_;
    bool linkUp_ = false;      // the transport is connected
    bool connected_ = false;   // the service accepted us
    bool connecting_ = false;
    bool closing_ = false;
    bool inRoom_ = false;
    int localNr_ = -1;
    std::string region_;
    long long lastListAskMs_ = 0;
    MutableRoom room_;
    std::vector<Room> roomList_;
    Common::Logger logger_;
};

} // namespace LoadBalancing
} // namespace ExitGames
