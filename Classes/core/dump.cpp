#include "core/dump.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/obj.h"
#include "progress/progress.h"
#include "stages/init_stage.h"

Json::Value dumpGameState() {
    Json::Value v(Json::objectValue);
    v["currentState"] = currentState;
    v["prevState"] = prevState;
    v["frameCount"] = frameCount;
    v["frameCountAll"] = frameCountAll;
    v["actionFrame"] = actionFrame;
    v["tickCount"] = tickCount;
    v["myPlayerID"] = myPlayerID;
    v["objects"] = dumpObjects();
    v["progress"] = dumpProgress();
    v["stage"] = dumpStage();
    return v;
}
