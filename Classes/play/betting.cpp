// The boss-versus-boss arena: the player watches and bets gold on one of two fighters;
// the payout comes with the stage clear. The odds are set with the arena (initStage).
#include "play/play.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "play/boss_bar.h"
#include "core/collision.h"
#include "core/combat.h"
#include "core/creators.h"
#include "core/enemy_setup.h"
#include "core/hitboxes.h"
#include "core/weapon_pose.h"
#include "core/spawners.h"
#include "core/tiles.h"
#include "stages/stage_records.h"
#include "stages/stage_state.h"
#include "stages/init_stage.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"
#include <cmath>

int stopBetFrame;
float betOdds[2] = {2, 2}, betCount[2];
float betUnit = 500;
int prevWinnerID = -1, prevWinnerCharID, prevCharID[2], winCount;

std::string oddsText(float odds, bool lastWinner, int wins) {
    // Rounded, not truncated: a float 2.3 is 2.2999..., and must still read "x2.3".
    long tenths = std::lround(double(odds) * 10);
    std::string s = tenths % 10 ? formatText("x%d.%d", int(tenths / 10), int(tenths % 10))
                                : formatText("x%d", int(tenths / 10));
    return lastWinner ? s + formatText("\n%d wins", wins) : s;
}

// The camera follows the fight through the hidden player standing between the bosses.
static void holdWatcher() {
    if (!player) return;
    player->state = 1;
    player->hp = 0;
    player->invulnUntil = frameCount + 10;
    setNodeVisible(player->sprite, false);
    blockCmdFrame = 0;
    float sum = 0;
    int n = 0;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->isBoss && o->hp > 0 && o->sprite) sum += o->x, n += 1;
    });
    // With no boss standing the player stays where the fight last was.
    if (n > 0) player->x = float(int(sum / float(n)));
}

static void showGold() {
    const char* f = myCoin <= 9 ? "000%d" : myCoin <= 99 ? "00%d" : myCoin <= 999 ? "0%d" : "%d";
    if (txtGameCoin) txtGameCoin->setString(formatText(f, myCoin));
}

static void keepOpen() { stopBetFrame = frameCount + 180; }

static void betTapped() {
    playSound("interfacecoins.mp3");
    keepOpen();
    touchFr[0] = touchFr[1] = 0;
}

static void takeCoinsBack() {
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 5; ++i) {
            if (!hitButton(bettingCoin[k * 10 + i])) continue;
            if (betCount[k] >= 1) {
                betCount[k] -= 1;
                addCoins((long long)betUnit);
            }
            betTapped();
        }
}

static void placeBets() {
    for (int k = 0; k < 2; ++k) {
        if (!hitButton(btnBet[k]) || betCount[k] >= 10 || float(myCoin) < betUnit) continue;
        // At most one fighter carries coins: betting on k hands back the other stake.
        addCoins((long long)(betCount[1 - k] * betUnit));
        betCount[1 - k] = 0;
        betCount[k] += 1;
        myCoin -= int(betUnit);
        betTapped();
    }
}

static void layOutCoins(bool open) {
    float n = betCount[0] + betCount[1];
    float spacing = 45 - 2 * n;
    float xo = open ? 350 : 320, yo = open ? 470 : 603;
    for (int i = 0; i < 10; ++i) {
        for (int k = 0; k < 2; ++k) {
            eng::Sprite* coin = bettingCoin[k * 10 + i];
            if (!coin) continue;
            coin->setVisible(betCount[k] > float(i));
            float x = k == 0 ? 550 - xo + float(i) * spacing : xo + 550 - float(i) * spacing;
            coin->setPosition(x, yo);
        }
    }
}

static void runPanel() {
    bool open = frameCount < stopBetFrame;
    for (eng::Node* n : fighterBar) setNodeVisible(n, true);
    for (eng::Node* n : txtFighterBar) setNodeVisible(n, true);
    setNodeVisible(txtGuess, open);
    setNodeVisible(txtBettingStart, open);
    for (int k = 0; k < 2; ++k) {
        setNodeVisible(btnBet[k], open);
        setNodeVisible(txtBettingName[k], open);
    }
    float half = open ? 400 : 440, y = open ? 550 : 618;
    if (txtOdds[0]) txtOdds[0]->setPosition(550 - half, y);
    if (txtOdds[1]) txtOdds[1]->setPosition(550 + half, y);
    setNodeVisible(layerGameUI, !open);
    if (txtBettingStart) txtBettingStart->setString(formatText("%d", (stopBetFrame - frameCount) / 60 + 1));
    for (int k = 0; k < 2; ++k)
        if (txtOdds[k]) txtOdds[k]->setString(oddsText(betOdds[k], prevWinnerID == k, winCount));
    for (int id : touchID)
        if (id >= 0) keepOpen();
    takeCoinsBack();
    placeBets();
    layOutCoins(open);
}

static void earn(int gold) {
    addCoins(gold);
    playSound("interfacecoins.mp3");
}

static void payOut() {
    float stake = betCount[0] + betCount[1];
    int win = int(betCount[0] * betOdds[0] * betUnit + betCount[1] * betOdds[1] * betUnit);
    int refund = int(betCount[0] * betUnit + betCount[1] * betUnit);
    if (txtStageClear) {
        txtStageClear->setScale(0.6f);
        txtStageClear->setVisible(true);
    }
    int lastWinnerChar = prevWinnerCharID;
    bool down0 = getBossHP(false) <= 0, down1 = getBossHP(true) <= 0;
    bool won = false;
    int winner = down0 && down1 ? -1 : down0 ? 1 : down1 ? 0 : -2;
    if (winner == -1) {
        if (txtStageClear) txtStageClear->setString("DOUBLE KO!");
    } else if (winner >= 0) {
        prevWinnerID = winner;
        prevWinnerCharID = prevCharID[winner];
        won = betCount[winner] > 0;
        const std::string name = txtBettingName[winner] ? txtBettingName[winner]->getString() : "";
        if (txtStageClear) txtStageClear->setString(formatText("%s WINS", name.c_str()));
        // A double knock-out wins nobody a streak.
        winCount = prevWinnerCharID == lastWinnerChar ? winCount + 1 : 1;
    }
    setNodeVisible(txtBetResult, stake > 0);
    setNodeVisible(imgBetResult, won);
    if (winner == -1) {
        if (txtBetResult) txtBetResult->setString("refund");
        earn(refund);
    } else if (won) {
        if (txtBetResult) txtBetResult->setString(formatText("win %d gold!", win));
        earn(win);
    } else if (txtBetResult) {
        txtBetResult->setString("you lose");
    }
}

void doBetting() {
    holdWatcher();
    showGold();
    if (frameCount <= stopBetFrame) runPanel();
    if (stageClearFrame > 0 && frameCount == stageClearFrame + 129) payOut();
}
