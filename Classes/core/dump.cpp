/*
 * Gathers globals of the frame loop, room and message box into one JSON object, and hangs the
 * objects, progress and stage under it from their own dump functions.
 */
#include "core/dump.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/obj.h"
#include "progress/progress.h"
#include "core/hello_world.h"
#include "engine/sprite.h"
#include "screens/layers.h"
#include "screens/screens.h"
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
    v["myPlayerName"] = myPlayerName;
    // The room's players by actor number, under the names their peers gave.
    Json::Value players(Json::objectValue);
    // A null name is written as an empty string, so the id still shows up in the dump.
    playerMap.forEach([&](const std::string& id, eng::String* name) { players[id] = name ? name->value : ""; });
    v["players"] = players;
    Json::Value box(Json::objectValue);
    // A null layer reads as not shown, just as a null text below reads as empty.
    box["shown"] = layerMsgBox && layerMsgBox->isVisible();
    box["state"] = msgBoxState;
    box["text"] = txtMsgBox ? txtMsgBox->getString() : "";
    v["msgBox"] = box;
    v["objects"] = dumpObjects();
    v["progress"] = dumpProgress();
    v["stage"] = dumpStage();
    return v;
}
