// The largest record a player can hold, through the batch codecs: the inflate bound must
// leave it plenty of room.
#include "progress/progress_fixture.h"
#include "online/payload_codecs.h"
#include "progress/item_data.h"
#include "sdk/hostcipher/host_cipher.h"
#include "settings.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Every bag as full as a load keeps it (108 entries), all of the longest key, every slot
// equipped and every stage open: no real campaign writes more.
Json::Value fullestRecord() {
    std::string longest;
    for (const ItemRow& r : kItemRows)
        if (std::strlen(r.key) > longest.size()) longest = r.key;
    for (int h = 1; h <= kHeroCount; ++h) {
        hasChar[h] = true;
        charLevel[h] = 99;
        charXP[h] = 123456.789f;
        for (int i = 0; i < 108; ++i) addItem(h, longest);
        for (int s = 0; s < kSlotCount; ++s) equipDBItem(h, s, longest);
    }
    for (unsigned char& u : isUnlocked) u = 1;
    myCoin = kCoinLimit;
    return buildRecord();
}

} // namespace

using LargestRecord = ProgressTest;

TEST_F(LargestRecord, InflatesWellInsideTheBound) {
    Json::Value rec = fullestRecord();
    Json::Value cmd(Json::objectValue);
    cmd["id"] = "00_2147483646";
    cmd["cmd"] = "sharedobject_save";
    cmd["DataBlob"] = rec;
    Json::Value batch(Json::arrayValue);
    batch.append(cmd);
    std::string styled = batch.toStyledString();
    std::string zipped = compress_string(styled, 9);
    int n = 0;
    char* text = base64(zipped.data(), int(zipped.size()), &n);
    ASSERT_NE(text, nullptr);
    std::string body = "data=" + hostcipher::encrypt(text, GK_SETTING_SERVER_KEY) + "&token=" +
                       hostcipher::encrypt(std::string(32, 'f'), GK_SETTING_SERVER_KEY);
    std::free(text);
    std::cout << "largest record: " << rec.toStyledString().size() << " bytes styled, batch " << styled.size()
              << " bytes, " << zipped.size() << " compressed, request body " << body.size() << " bytes\n";
    EXPECT_EQ(decompress_string(zipped), styled);
    EXPECT_LE(styled.size() * 8, kInflateLimit);
}
