// The progress globals as one JSON object, for `gloomkeep --dump`.
#include "progress/progress.h"

Json::Value dumpProgress() {
    Json::Value out(Json::objectValue);
    out["hero"] = myCharID;
    out["coins"] = myCoin;
    out["continues"] = myContinue;
    Json::Value levels(Json::arrayValue);
    for (int h = 1; h <= kHeroCount; ++h) levels.append(charLevel[h]);
    out["levels"] = levels; // heroes 1..7
    Json::Value bag(Json::arrayValue), slots(Json::arrayValue);
    if (myCharID >= 1 && myCharID <= kHeroCount) {
        for (const Item* it : charItemList[myCharID]) bag.append(it->itemKey);
        for (int s = 0; s < kSlotCount; ++s) {
            const Item* it = equipList[myCharID * kSlotCount + s];
            slots.append(it ? Json::Value(it->itemKey) : Json::Value());
        }
    }
    out["bag"] = bag;   // newest first
    out["slots"] = slots; // weapon, armor, ring, pet; null when empty
    return out;
}
