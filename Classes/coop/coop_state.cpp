#include "coop/coop.h"
#include "coop/message_receiver.h"
#include "coop/network_logic.h"
#include "core/hello_world.h"

bool isMultiPlayer;
bool isHost;
bool isCOOP;
bool isSolo = true;
bool hasGameStatus;
std::string gameHostID;
std::string myPlayerID;
std::string myPlayerName;

void (*sentMessageObserver)(const std::string& text);

void sendMessage(const std::string& text) {
    // An object under a local id runs on every peer from the shared draws: not ours to name.
    if (!isMultiPlayer || namesLocalObject(text)) return;
    if (sentMessageObserver) sentMessageObserver(text);
    // Never builds a scene just to send: without one there is no session.
    HelloWorld* hw = helloWorld;
    if (hw) hw->sendMessage(text);
}
