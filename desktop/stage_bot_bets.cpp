#include "desktop/stage_bot_bets.h"
#include "desktop/touch_point.h"
#include "desktop/host/host.h"
#include "core/obj.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/screens.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace stagebot {
namespace bets {
namespace {

enum { FINGER = 7 };
// Coins the bot stakes when its gold allows, and the gold a coin costs on the panel.
const int kStake = 2, kCoinGold = 500;

long tapFrame = -100;
int side = -1, stake = 0, goldBefore = -1;
std::string odds[2], names[2], result = "nothing bet";

bool shown(const eng::Node* n) { return n && n->isShown(); }

// "x2.5" over a fighter reads 2.5; "x3\n2 wins" reads 3.
float readOdds(const std::string& s) { return s.size() > 1 && s[0] == 'x' ? std::strtof(s.c_str() + 1, nullptr) : 0; }

const char* text(const eng::LabelBMFont* l) { return l ? l->getString().c_str() : ""; }

// The favourite (the lower payout) or, at even odds, the bigger of the two on screen.
int choose() {
    float o0 = readOdds(text(txtOdds[0])), o1 = readOdds(text(txtOdds[1]));
    if (o0 != o1) return o0 < o1 ? 0 : 1;
    float size[2] = {0, 0};
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (!o->isBoss || !o->sprite || o->side < 0 || o->side > 1) return;
        const eng::Size& c = o->sprite->getContentSize();
        float area = c.width * c.height * o->sprite->getScaleX() * o->sprite->getScaleY();
        size[o->side] = std::max(size[o->side], std::fabs(area));
    });
    return size[1] > size[0] ? 1 : 0;
}

} // namespace

void start() {
    tapFrame = -100;
    side = -1;
    stake = 0;
    goldBefore = -1;
    result = "nothing bet";
}

void watch() {
    if (shown(txtBetResult)) result = text(txtBetResult);
}

void play(long f) {
    if (f - tapFrame == 3) host::touchUp(FINGER, 0, 0);
    // Betting is open while the buttons show; once the bot lets go it closes by itself.
    if (!shown(btnBet[0]) || !shown(btnBet[1])) return;
    if (goldBefore < 0) {
        goldBefore = myCoin;
        for (int k = 0; k < 2; ++k) odds[k] = text(txtOdds[k]), names[k] = text(txtBettingName[k]);
        side = choose();
        printf("bet: %s x%g against %s x%g, %d gold\n", names[0].c_str(), readOdds(odds[0]), names[1].c_str(),
               readOdds(odds[1]), myCoin);
    }
    // The coins on the chosen fighter's stack, as the panel shows them.
    stake = 0;
    for (int i = 0; i < 10; ++i) stake += shown(bettingCoin[side * 10 + i]);
    // Short of a coin's worth of gold the fight is only watched.
    if (stake >= kStake || myCoin < kCoinGold || f - tapFrame < 30) return;
    eng::Vec2 p = touchpoint::ofNode(btnBet[side]);
    host::touchDown(FINGER, p.x, p.y);
    tapFrame = f;
}

std::string report() {
    if (goldBefore < 0) return "bet result: none, the panel never showed";
    std::string winner = text(txtStageClear);
    char line[512];
    snprintf(line, sizeof line, "bet result: %d coins on %s at x%g; %s; %s; gold %d before, %d after", stake,
             names[side].c_str(), readOdds(odds[side]), winner.c_str(), result.c_str(), goldBefore, myCoin);
    return line;
}

} // namespace bets
} // namespace stagebot
