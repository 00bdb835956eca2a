// Senders of the co-op messages that carry object state.
#include "coop/coop.h"
#include "core/obj.h"
#include "core/text_format.h"

std::string getActionMsg(const Obj* obj) {
    if (!obj) return "";
    // The field order is the message format: maxHp and facing are cut to integers, while hp,
    // position and angle keep their fractions.
    return formatText("action %s %s %d %f %d %f %f %d %f", myPlayerID.c_str(), obj->id.c_str(), obj->rndCursor,
                      obj->hp, int(obj->maxHp), obj->x, obj->y, int(obj->facing), obj->angle);
}

std::string sendAction(const Obj* obj) {
    if (!isMultiPlayer || !obj) return "";
    // State goes last, after the angle.
    std::string msg = formatText("%s %d", getActionMsg(obj).c_str(), obj->state);
    sendMessage(msg);
    return msg;
}
