// Co-op session state and the message transport the rest of the game calls.
#pragma once
#include <string>

class Obj;
namespace eng { class Node; }

extern bool isMultiPlayer;
extern bool isHost;
extern bool isCOOP;
extern bool isSolo; // single play: neither co-op nor online
extern bool hasGameStatus;
extern std::string gameHostID;
extern std::string myPlayerID;   // "0" until a co-op room is joined
extern std::string myPlayerName;
// An online name cut to the name box's length.
std::string clampOnlineName(const std::string& name);
// Shows or hides every bitmap-font label among a node's children but the first.
void setTextVisible(eng::Node* node, bool visible);

// Raises the text to every peer, then applies it locally; nothing in single play.
void sendMessage(const std::string& text);
// Told of every message sent in co-op (tests record them).
extern void (*sentMessageObserver)(const std::string& text);
// Number of players in co-op, 1 otherwise.
float getPlayerCount();

// Head of an object's "action" command, without its state; built in single play too.
std::string getActionMsg(const Obj* obj);
// In co-op sends the object's full "action" command and returns it; "" in single play.
std::string sendAction(const Obj* obj);

// An "initStage" applies only while frameCount is above this; applying one blocks the
// next 300 steps.
extern int blockInitFrame;
// Set while a game step runs; a peer's "initStage" waits for the step's end.
extern bool stageStepRunning;
// Applies the "initStage" a peer sent during the last step, if any.
void applyDeferredInitStage();
// Applies a peer's game over or stage clear held until this peer's own state agrees
// (its players all down, its bosses all fallen); the stage step calls it.
void applyHeldStageEvents();
// Forgets what was held; the stage build calls it.
void forgetHeldStageEvents();
// Applies to the stage just built a peer's game status taken before the build, with the
// dead its sender listed: the camera, the spawn point, the arena and the corpses.
void applyStatusToBuiltStage();

// True when the message about this player came from the player's own peer (or is ours).
bool fromPlayersPeer(const std::string& playerID);
// A shared foe's copy this game let go uncounted where nobody reaches it: the word of
// the game that drives it counts it dead here, though the copy is gone.
void noteCopyLetGo(const std::string& id);
// A player's object here, if it has one.
Obj* heroOf(const std::string& playerID);
// True when the peer whose message is being applied plays this stage with a hero: its
// player object is here, or it announced one in this room and our copy waits for its next
// announcement (the stage built again at a checkpoint); or the message is ours.
bool senderHasHero();
// The id of the peer that sent the message being applied.
std::string senderOfMessage(const std::string& textSender);
// Set while the sender applies its own message, which may take what a peer's may not.
extern bool applyingOwnMessage;

// ---- the roster (coop/roster.cpp) ----
// Elects the host from playerMap: the lowest id; sets gameHostID and isHost.
void updateHost();
// Moves the object onto the first other living player not inside a wall.
bool findValidPlayerPos(Obj* obj);

// ---- the player and status senders (coop/state_senders.cpp) ----
// Sends "setGameStatus" and then "setCorpseList".
void sendGameStatus();
// Announce the local player's build; "respawnPlayer" makes peers rebuild it.
void sendSpawnPlayer();
void sendRespawnPlayer();

// ---- the room (coop/room_callbacks.cpp) ----
// Merges {"stageID": stage} into the joined room's properties, which publishes them.
void mergeRoomStageID(int stage);
// Rooms this process has created; names the next one.
extern int myRoomNo;
// The peer whose message is being applied, as the transport names it; our own id
// while our own message is applied.
extern std::string messageSenderID;
// A stage the co-op stage list offers.
bool isCoopStageID(int stage);
namespace ExitGames { namespace Common { class Hashtable; } }
// A room property as an integer, from its text or integer form; 0 when missing.
int readRoomInt(const ExitGames::Common::Hashtable& props, const char* key);
