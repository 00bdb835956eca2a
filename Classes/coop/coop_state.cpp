#include "coop/coop.h"
#include "coop/network_logic.h"
#include "core/hello_world.h"

bool isMultiPlayer;
bool isHost;
bool isCOOP;
bool hasGameStatus;
std::string gameHostID;
std::string myPlayerID;
std::string myPlayerName;

void sendMessage(const std::string& text) {
    if (!isMultiPlayer) return;
    HelloWorld* hw = HelloWorld::m_instance; // never builds a scene just to send
    if (hw) hw->sendMessage(text);
}

float getPlayerCount() { return 1.0f; }
