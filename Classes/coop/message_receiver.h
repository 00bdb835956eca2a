// The receiver of co-op messages: the command table and one receipt per command or family.
#pragma once
#include "coop/message_tokens.h"
#include <string>

// Applies one message; a null or malformed text is logged and dropped.
void receiveMessage(const char* text);

// A receipt returns false when the message is malformed or this peer's own state makes
// it implausible; the dispatcher then logs and drops it, and the receipt must have
// changed nothing. A message the rules ignore (a copy of what is already done here) is
// not dropped. A receipt may name what was wrong with refuse().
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

// Names why the message being received is dropped; returns false for the receipt to return.
bool refuse(const char* why);
// Names why a well-formed message changes nothing here (the object it names is not
// here); logged as ignored, under the same bound. Returns true for the receipt to return.
bool ignore(const char* why);

// Drop lines are bounded: each sender has kDropLinesPerSender full lines per interval of
// kDropLogInterval display frames; what is over is counted and summed up in one line.
constexpr int kDropLinesPerSender = 20;
constexpr int kDropLogInterval = 600;
// A new room starts every sender's allowance afresh.
void resetDropLog();
// Everything the receivers keep between messages (the drop tally, what is held, the
// answers given) back to how a new process starts.
void resetReceiver();

// Applies a text again as the given peer's, as a held or deferred message is.
void receiveFrom(const std::string& text, const std::string& sender);
// Drops a message held until now, with its line naming the peer and why.
void dropHeld(const std::string& text, const std::string& sender, const char* why);

// Whether this peer joins the stage from the peer whose message is being applied: it took
// that peer's game status a short while ago, and learns the stage's dead from it.
bool learnsDeadFromSender();
// One of the dead a status's sender listed while that status waits for the stage build
// here: the build counts it dead on the stage it makes.
void noteDeadForBuild(const std::string& id);

// A peer's releases that wait for its player to be here: applied once it is, dropped
// after their bound; forgotten with the stage, with the copies let go below.
void applyHeldReleases();
void forgetHeldReleases();
// The stage receipts' own state back to a new process's.
void resetStageReceipts();

// A spawner's foe a peer reports killed while this peer holds nothing under its id
// (it left our view and went, or its release is still on its way from a third peer):
// counted dead here as well, so every peer's dead agree and the wave is never released
// here after. False when the id names no spawner's wave of this stage, nor a copy let go.
bool countPeersDead(const std::string& id);

// A player's game felled this boss or miniboss: its action left it no health, whether
// or not our copy could follow (held, thrown, or not out here yet). A peer's clear counts
// it as down; forgotten with the stage.
void notePeersFelling(const std::string& id, bool boss, bool outHere);
// Whether the id names a wave of a spawner of bosses or minibosses; *boss tells which.
bool namesBossWave(const std::string& id, bool* boss);

// Whether the message names an object by a local id (see isLocalObjectID): such a
// message is never sent, and dropped on receipt.
bool namesLocalObject(const std::string& text);
