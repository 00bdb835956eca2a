// The realtime wire's decoder, as a game and the relay run it on every message, and the
// relay's look into a datagram for a packet over the bound (the same bytes as either).
#include "sdk/realtime/enet_limits.h"
#include "sdk/realtime/wire.h"

#include <cstdint>
#include <cstdlib>

namespace {
using ExitGames::Common::Hashtable;

// Entries of every table at every depth.
size_t entries(const Hashtable& t) {
    size_t n = t.getSize();
    for (const auto& e : t.entries()) n += entries(e.second.getTable());
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)realtime::oversizedPacketIn(data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);
    realtime::Msg m;
    std::string why;
    if (!realtime::decode(input, &m, &why)) {
        if (why.empty()) abort(); // every refusal says why
        return 0;
    }
    size_t total = entries(m.table) + m.ints.size() + m.rooms.size();
    for (const auto& r : m.rooms) total += entries(r.props);
    if (total > realtime::kMaxMessageEntries) abort();
    // Every key is found, at the place it was first put.
    for (size_t i = 0; i < m.table.entries().size(); ++i)
        if (m.table.getValue(m.table.entries()[i].first) != &m.table.entries()[i].second) abort();
    // What decodes encodes to bytes no longer than it came in (a key given twice is kept
    // once), and those decode to the same message.
    std::string again = realtime::encode(m);
    if (again.size() > input.size()) abort();
    realtime::Msg back;
    if (!realtime::decode(again, &back, &why) || !(back.table == m.table) || back.ints != m.ints ||
        realtime::encode(back) != again)
        abort();
    return 0;
}
