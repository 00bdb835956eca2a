// The receiver of co-op messages: the command table and one receipt per command or family.
#pragma once
#include "coop/message_tokens.h"
#include <string>

// Applies one message; a null or malformed text is logged and dropped.
void receiveMessage(const char* text);

// A receipt returns false when the message is malformed; the dispatcher then logs and
// drops it, and the receipt must have changed nothing. A message the rules ignore is
// not malformed.
bool receiveCorpseList(const Tokens& t, const std::string& text);
bool receiveHurtTile(const Tokens& t, const std::string& text);
bool receiveTriggerSpawn(const Tokens& t, const std::string& text);
bool receiveInitStage(const Tokens& t, const std::string& text);
bool receiveGameOver(const Tokens& t, const std::string& text);
bool receiveCheckPoint(const Tokens& t, const std::string& text);
bool receiveStageClear(const Tokens& t, const std::string& text);
bool receiveCameraPos(const Tokens& t, const std::string& text);
bool receiveShowBoss(const Tokens& t, const std::string& text);
bool receiveAction(const Tokens& t, const std::string& text);
bool receiveGameStatus(const Tokens& t, const std::string& text);
bool receiveSpawnPlayer(const Tokens& t, const std::string& text);
bool receiveRequestGameStatus(const Tokens& t, const std::string& text);

// A spawner's foe a peer reports killed while this peer holds nothing under its id
// (it left our view and went, or its release is still on its way from a third peer):
// counted dead here as well, so every peer's dead agree and the wave is never released
// here after. False when the id names no spawner's wave of this stage.
bool countPeersDead(const std::string& id);

// Whether the message names an object by a local id (see isLocalObjectID): such a
// message is never sent, and dropped on receipt.
bool namesLocalObject(const std::string& text);
