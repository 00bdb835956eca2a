#include "core/dump.h"
#include "coop/coop.h"
#include "core/frame.h"

Json::Value dumpGameState() {
    Json::Value v(Json::objectValue);
    v["currentState"] = currentState;
    v["prevState"] = prevState;
    v["frameCount"] = frameCount;
    v["frameCountAll"] = frameCountAll;
    v["actionFrame"] = actionFrame;
    v["tickCount"] = tickCount;
    v["myPlayerID"] = myPlayerID;
    return v;
}
