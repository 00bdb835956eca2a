// loadRecord on any stored record. The first byte picks how the rest is read and stored:
//   bit 0     the record in letter form, or as damaged letters lying in the store
//   bit 1, 2  for a store that starts afresh: its plain playCount, and an older-layout entry
//   bit 4     the rest is the record's text as it is, or members of a readable record, each
//             a name the save writes (or a bag position past its end) with a value of any type
// Most inputs find an initialised profile beside an older layout. One in 32, by the sum of
// its bytes, finds a store that starts afresh: its new profile costs a whole save, the same
// for every input.
#include "fuzz_common.h"
#include "progress/progress.h"
#include "progress/user_encryption.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <json/writer.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every member name of a full record, and bag positions the load reads past position 107.
const std::vector<std::string>& memberNames() {
    static const std::vector<std::string> names = [] {
        isInitRecord = false;
        loadRecord(); // the new profile, one bag entry per hero
        std::vector<std::string> n = buildRecord().getMemberNames();
        for (int i : {2, 3, 107, 108, 109, 500}) n.push_back("charItem1_" + std::to_string(i));
        return n;
    }();
    return names;
}

Json::Value anyValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return Json::Value(in.ConsumeIntegral<int>());
    case 1: return Json::Value(in.ConsumeIntegralInRange(-3, 30));
    case 2: return Json::Value(Json::Int64(in.ConsumeIntegral<int64_t>()));
    case 3: return Json::Value(in.ConsumeFloatingPoint<double>());
    case 4: return Json::Value(in.ConsumeBool());
    case 5: return Json::Value(in.ConsumeBool() ? "gold_ring" : "worn_gloves");
    case 6: return Json::Value(in.ConsumeRandomLengthString(24));
    default: return in.ConsumeBool() ? Json::Value(Json::arrayValue) : Json::Value();
    }
}

std::string readableRecord(FuzzedDataProvider& in) {
    const std::vector<std::string>& names = memberNames();
    Json::Value rec(Json::objectValue);
    for (int n = in.ConsumeIntegralInRange(11, 48); n > 0 && in.remaining_bytes() > 0; --n)
        rec[names[in.ConsumeIntegralInRange<size_t>(0, names.size() - 1)]] = anyValue(in);
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, rec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzUseScratchStore();
    static bool built = false;
    if (!built) { initItemDB(); built = true; }
    memberNames();
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    std::string text;
    if (mode & 16) {
        FuzzedDataProvider in(data + 1, size - 1);
        text = readableRecord(in);
    } else {
        text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    }

    fuzzFreshStore();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // Stored as the store holds it; no flush, as the load reads the store in memory.
    std::string name = "sharedObject";
    EncrytionUtil::XORM_ENCRYPT_SP(name, storageKey().c_str());
    if (mode & 1) EncrytionUtil::XORM_ENCRYPT_SP(text, storageKey().c_str());
    store->setStringForKey(name, text);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    const bool fresh = sum % 32 == 0;
    store->setIntegerForKey("playCount", !fresh || (mode & 2) ? 3 : 0);
    if (!fresh || (mode & 4)) {
        store->setIntegerForKey("myCoin", 7);
        store->setStringForKey("charItem1_0", "gold_ring");
    }
    isInitRecord = !fresh;
    loadRecord();
    eng::clearLog();
    return 0;
}
