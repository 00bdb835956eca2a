#include "coop/network_logic.h"

NetworkLogic::NetworkLogic(const std::vector<uint8_t>& authValues) : auth_(authValues) {}

void NetworkLogic::run() {}

void NetworkLogic::disconnect() { connected_ = false; }

void NetworkLogic::requestLeaveGame() {}
