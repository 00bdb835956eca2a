#include "online/zorva_comm.h"
#include "engine/log.h"

namespace {
ZorvaComm* instance = nullptr;
}

void ZorvaComm::initialize() { if (!instance) instance = new ZorvaComm(); }
ZorvaComm* ZorvaComm::getInstance() { return instance; }
void ZorvaComm::destroy() { delete instance; instance = nullptr; }

void ZorvaComm::resetState() { ready_ = true; lastSendTime_ = 0; }
void ZorvaComm::forceRetry() { ready_ = true; lastSendTime_ = 0; }
void ZorvaComm::removeSaveCommands() {}

void ZorvaComm::login(const std::string& thirdPartyId, const std::string& /*accessToken*/, const std::string& platform) {
    signingIn_ = true;
    eng::log("login %s user %s", platform.c_str(), thirdPartyId.c_str());
    if (listener_) listener_->notify(0);
}

void ZorvaComm::saveSharedObject(const Json::Value& /*record*/) {}
