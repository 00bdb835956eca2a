/*
 * Turns messages into bytes and back, and splits a server address into host, port and region.
 * Writer appends to one string; Reader walks the same layout with a cursor, so a change to either
 * one's field order needs the same change in the other. Reader's first failure sticks: later reads
 * give zeros or empty values and consume nothing, which lets decode read straight through and
 * judge the result once at the end. Tables and objects call each other on both sides, and only the
 * reading side bounds that nesting.
 */
#include "sdk/realtime/wire.h"
#include <cstdlib>

namespace realtime {
using ExitGames::Common::JString;
using ExitGames::Common::Object;

namespace {
// Bounds on what a decoder accepts from the wire, beside the whole message's.
const uint32_t kMaxText = 1 << 16;
// Applies to one count at a time; the message's total is held separately in entriesLeft.
const uint32_t kMaxCount = 4096;
// The message's own table is depth 0, so four further levels may nest inside it and a fifth is
// refused.
const int kMaxDepth = 4;

struct Writer {
    std::string out;
    void u8(uint8_t v) { out.push_back(char(v)); }
    // Lowest byte first whatever the machine's own order: 258 goes out as 2, 1, 0, 0.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    }
    void i32(int v) { u32(uint32_t(v)); }
    void str(const std::string& s) {
        u32(uint32_t(s.size()));
        out += s;
    }
    void object(const Object& o) {
        u8(uint8_t(o.getType()));
        switch (o.getType()) {
        case Object::INT: i32(o.getInt()); break;
        case Object::STRING: str(o.getString().UTF8Representation().str()); break;
        case Object::TABLE: table(o.getTable()); break;
        default: break;
        }
    }
    void table(const Hashtable& t) {
        u32(t.getSize());
        for (const auto& e : t.entries()) {
            object(e.first);
            object(e.second);
        }
    }
};

struct Reader {
    // A reference, not a copy: the bytes must outlive the reader.
    const std::string& in;
    size_t pos = 0;
    bool ok = true;
    // Entries of every table, actor numbers and rooms still allowed in this message.
    uint32_t entriesLeft = kMaxMessageEntries;
    const char* why = nullptr;
    explicit Reader(const std::string& s) : in(s) {}
    // Keeps the first reason, since later failures are mostly consequences of it.
    void fail(const char* reason) {
        if (ok) why = reason;
        ok = false;
    }
    bool need(size_t n) {
        // pos never passes the size, so the subtraction cannot wrap, while pos + n could with a
        // huge n.
        if (ok && in.size() - pos < n) fail("cut short");
        return ok;
    }
    uint8_t u8() { return need(1) ? uint8_t(in[pos++]) : 0; }
    uint32_t u32() {
        if (!need(4)) return 0;
        uint32_t v = 0;
        // The cast to uint8_t comes first because a signed char over 0x7f would spread ones into
        // the higher bytes.
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[pos++])) << (8 * i);
        return v;
    }
    int i32() { return int(u32()); }
    // A count is checked against what is left before anything is made for it.
    uint32_t count() {
        uint32_t n = u32();
        if (!ok) return 0;
        // Two counts of 4096 use up the 8192 a message may hold, so a third count of 1 already
        // fails. A table entry costs one, its key and value together.
        if (n > kMaxCount) fail("a count over 4096");
        else if (n > entriesLeft) fail("more entries than a message may hold");
        else entriesLeft -= n;
        return ok ? n : 0;
    }
    std::string str() {
        uint32_t n = u32();
        if (ok && n > kMaxText) fail("a text over 64 KiB");
        if (!need(n)) return "";
        std::string s = in.substr(pos, n);
        pos += n;
        return s;
    }
    Object object(int depth) {
        uint8_t type = u8();
        switch (type) {
        case Object::NONE: return Object();
        case Object::INT: return Object(i32());
        case Object::STRING: return Object(JString(str()));
        case Object::TABLE:
            if (depth >= kMaxDepth) {
                fail("tables nested too deep");
                return Object();
            }
            return Object(table(depth + 1));
        default: break;
        }
        fail("a value of no known type");
        return Object();
    }
    Hashtable table(int depth) {
        Hashtable t;
        uint32_t n = count();
        for (uint32_t i = 0; ok && i < n; ++i) {
            // Key and value are read in separate statements because the order in which call
            // arguments are evaluated is not fixed.
            Object k = object(depth);
            Object v = object(depth);
            if (ok && !k.isInt() && !k.isString()) fail("a key that is not an int or a text");
            if (ok) t.put(k, v);
        }
        return t;
    }
};
} // namespace

std::string encode(const Msg& m) {
    Writer w;
    w.u8(m.op);
    w.i32(m.a);
    w.i32(m.b);
    w.u8(m.flags);
    w.str(m.s);
    w.str(m.s2);
    w.table(m.table);
    w.u32(uint32_t(m.ints.size()));
    for (int v : m.ints) w.i32(v);
    w.u32(uint32_t(m.rooms.size()));
    for (const RoomInfo& r : m.rooms) {
        w.str(r.name);
        // Bit 0 is open and bit 1 visible, so a room that is both writes 3.
        w.u8(uint8_t((r.open ? 1 : 0) | (r.visible ? 2 : 0)));
        w.i32(r.players);
        w.i32(r.maxPlayers);
        w.table(r.props);
    }
    return w.out;
}

// Includes the four bytes of the count, so an empty table takes 4 and one int under an int key
// takes 4 + 5 + 5 = 14.
size_t encodedSize(const Hashtable& t) {
    Writer w;
    w.table(t);
    return w.out.size();
}

bool decode(const std::string& bytes, Msg* m, std::string* why) {
    // Refused before a byte of it is read: nothing is built for a message over the bound.
    if (bytes.size() > kMaxMessageBytes) {
        if (why) *why = std::to_string(bytes.size()) + " bytes, over the bound of " + std::to_string(kMaxMessageBytes);
        return false;
    }
    Reader r(bytes);
    m->op = r.u8();
    m->a = r.i32();
    m->b = r.i32();
    m->flags = r.u8();
    m->s = r.str();
    m->s2 = r.str();
    m->table = r.table(0);
    uint32_t n = r.count();
    m->ints.clear();
    for (uint32_t i = 0; r.ok && i < n; ++i) m->ints.push_back(r.i32());
    n = r.count();
    m->rooms.clear();
    for (uint32_t i = 0; r.ok && i < n; ++i) {
        RoomInfo info;
        info.name = r.str();
        uint8_t f = r.u8();
        info.open = f & 1;
        info.visible = f & 2;
        info.players = r.i32();
        info.maxPlayers = r.i32();
        info.props = r.table(0);
        m->rooms.push_back(std::move(info));
    }
    if (r.ok && r.pos != bytes.size()) r.fail("bytes after the message");
    if (!r.ok && why) *why = r.why;
    return r.ok;
}

bool splitAddress(const std::string& address, std::string* host, int* port, std::string* region) {
    // Searches back from the first slash, so a colon inside the region is not taken for the
    // port's: "host:80/a:b" gives host, 80 and "a:b". Without a slash it searches from the end.
    size_t colon = address.rfind(':', address.find('/'));
    if (colon == std::string::npos || colon == 0) return false;
    size_t slash = address.find('/', colon);
    std::string portText = address.substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
    char* end = nullptr;
    long p = std::strtol(portText.c_str(), &end, 10);
    // Trailing characters, as in "80x", leave *end nonzero. The outputs are written only after
    // this check, so a refused address leaves them untouched.
    if (portText.empty() || *end || p <= 0 || p > 65535) return false;
    *host = address.substr(0, colon);
    *port = int(p);
    *region = slash == std::string::npos ? "" : address.substr(slash + 1);
    return true;
}

} // namespace realtime
