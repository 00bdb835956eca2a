// Cloud save: not built yet; the record is kept locally only.
#include "online/zorva_comm.h"

void ZorvaComm::saveSharedObject(const Json::Value& /*record*/) {}
void ZorvaComm::sharedobject_save_response(const Json::Value& /*payload*/) {}
void ZorvaComm::sharedobject_load_response(const Json::Value& /*payload*/) {}
