// The time to decode the largest message the realtime wire lets through, in the shapes
// that cost the decoder most: as many table entries as allowed, with the keys that fill
// the byte bound, and as much text as allowed (plain and three-byte characters).
#include "sdk/realtime/wire.h"
#include <benchmark/benchmark.h>

namespace {
using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using ExitGames::Common::Object;

// The entry bound in two tables of 4095 under the message's table, with keys as long as
// brings the message to the byte bound.
realtime::Msg mostEntries() {
    const int perTable = 4095, tables = 2;
    // An entry is a text key (type, length, letters) and an int value (type, int).
    size_t keyLength = (realtime::kMaxMessageBytes - 64) / (tables * perTable) - 10;
    realtime::Msg m;
    m.op = realtime::OP_RAISE;
    for (int t = 0; t < tables; ++t) {
        Hashtable inner;
        for (int i = 0; i < perTable; ++i) {
            // A long shared head: every comparison of two keys reads most of them.
            std::string key = std::to_string(t * perTable + i);
            key.insert(0, keyLength - key.size(), 'k');
            inner.put(key.c_str(), Object(i));
        }
        m.table.put(t, Object(inner));
    }
    return m;
}

// The byte bound in texts of at most 64 KiB, made of `piece`.
realtime::Msg mostText(const std::string& piece) {
    realtime::Msg m;
    m.op = realtime::OP_RAISE;
    auto text = [&](size_t bytes) {
        std::string s;
        while (s.size() + piece.size() <= bytes) s += piece;
        return s;
    };
    m.s = text(65536);
    m.s2 = text(65536);
    m.table.put(100, Object(JString(text(65536))));
    m.table.put(101, Object(JString(text(65536 - 64))));
    return m;
}

void decodeCase(benchmark::State& state, const realtime::Msg& m) {
    std::string bytes = realtime::encode(m);
    realtime::Msg out;
    std::string why;
    if (bytes.size() > realtime::kMaxMessageBytes || !realtime::decode(bytes, &out, &why)) {
        state.SkipWithError(("not an allowed message: " + std::to_string(bytes.size()) + " bytes " + why).c_str());
        return;
    }
    for (auto _ : state) {
        realtime::Msg back;
        benchmark::DoNotOptimize(realtime::decode(bytes, &back));
    }
    state.counters["bytes"] = double(bytes.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_WireDecodeMostEntries(benchmark::State& state) { decodeCase(state, mostEntries()); }
void BM_WireDecodeMostText(benchmark::State& state) { decodeCase(state, mostText("a")); }
void BM_WireDecodeMostWideText(benchmark::State& state) { decodeCase(state, mostText("\xe3\x81\x82")); }

BENCHMARK(BM_WireDecodeMostEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WireDecodeMostText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WireDecodeMostWideText)->Unit(benchmark::kMillisecond);

} // namespace
