// The key-value store's own file, corrupted in any way.
#include "fuzz_common.h"

#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzUseScratchStore();
    fuzzFreshStore();
    const std::string path = eng::UserDefault::getInstance()->filePath();
    eng::UserDefault::purge();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->getIntegerForKey("playCount");
    store->getFloatForKey("coinRatio");
    store->setStringForKey("k", "v");
    store->flush();
    eng::UserDefault::purge();
    if (eng::UserDefault::getInstance()->getStringForKey("k") != "v") abort();
    // Keep the folder small: drop what was moved aside.
    for (int i = 0; i < 4; ++i)
        std::remove((path + ".unreadable" + (i ? "." + std::to_string(i) : std::string())).c_str());
    return 0;
}
