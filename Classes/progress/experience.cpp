// Experience, levels, the stage bonus and the level-up overlay that the stage loop runs
// step by step after a level-up.
#include "progress/stats.h"
#include "core/frame.h"
#include "core/grid.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/sprite.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "play/play.h"
#include "screens/inventory_widgets.h"
#include "coop/coop.h"
#include "screens/layers.h"
#include "screens/screens.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Frame from which doLvUp counts its steps. addXP sets it 30 frames ahead, and doLvUp puts it back
// to 0 once the overlay has faded out.
int LvUpFrame;
// Attack, defense, speed and luck, in that order, against which startLvUp compares the current
// values.
int prevStat[4];

namespace {

// Truncation toward zero that stays inside the int range.
int truncInt(double v) {
    // The negated test also catches NaN, which becomes 0; casting NaN or an out-of-range double to
    // int is undefined behaviour.
    if (!(v > INT_MIN)) return v != v ? 0 : INT_MIN;
    if (v >= 2147483647.0) return INT_MAX;
    return int(v);
}

// Indexed by level: 0 and 1 share 300, and level 5 needs 4000.
const int kEarlyThresholds[6] = {300, 300, 600, 1200, 2500, 4000};

// An effect object of this module, drawn over the stage's objects.
Obj* spawnEffect(const std::string& image, int x, int y, int kind, float scale) {
    Obj* fx = spawnObj(image, x, y, kind, 0, getNextID());
    if (fx && fx->sprite) {
        fx->sprite->setScale(scale);
        fx->sprite->setZOrder(40);
    }
    return fx;
}

// The last step may pass the limit: from 5 with +25 and limit 230, ten steps end at 255. A higher
// limit with that delta would wrap the uint8_t.
void stepOpacity(eng::Node* node, int delta, int limit) {
    if (!node) return;
    int o = node->getOpacity();
    if (delta > 0 ? o <= limit : o > limit) node->setOpacity(uint8_t(o + delta));
}

bool shownSkillLevel(int level) { return (level >= 3 && level <= 12) || (level > 12 && level % 2 == 0); }

// The level-up overlay's first step: announcement, full health, title, skill and stat icons.
void startLvUp(int h) {
    int level = charLevel[h];
    sendRespawnPlayer();
    if (player) player->hp = float(getMyMaxHP());
    spawnEffect("leveluptxt.png", int(cameraX + 550), int(cameraY + 370), KIND_LEVELUPTXT, 4);
    if (imgLvUp1) imgLvUp1->setOpacity(5);
    setShown(fxBtnB, false);
    setShown(fxBtnC, false);
    setShown(fxBtnAB, false);
    setShown(fxBtnPlus, false);

    currentSkillID = newestSkill();
    doDescription(currentSkillID);
    if (txtLvUp && txtSkillName) txtLvUp->setString(txtSkillName->getString());
    if (imgLvUp2) setTexture(imgLvUp2, formatText("uichar%dskill%d.png", h, currentSkillID));
    setShown(txtLvUp, shownSkillLevel(level));
    setShown(imgLvUp2, shownSkillLevel(level));

    setShown(imgLvUp1, false);
    const int now[4] = {getMyAttack(), getMyDefense(), getMySpeed(), getMyLuck()};
    // Four stats share one icon, so the last risen one wins: if attack and speed both rose, the
    // speed icon stays.
    for (int s = 0; s < 4; ++s) {
        if (now[s] <= prevStat[s]) continue;
        setShown(imgLvUp1, true);
        if (imgLvUp1) setTexture(imgLvUp1, formatText("uistaticon%dskill.png", s + 1));
    }
    bool both = imgLvUp1 && imgLvUp2 && imgLvUp1->isVisible() && imgLvUp2->isVisible();
    if (imgLvUp1) imgLvUp1->setPosition(both ? 490 : 550, 580);
    if (imgLvUp2) imgLvUp2->setPosition(both ? 610 : 550, 580);
}

}  // namespace

int getMAXXP() {
    int h = curHero();
    int level = charLevel[h];
    if (level <= 5) return kEarlyThresholds[std::max(level, 0)];
    if (level >= kTopLevel) return truncInt(charXP[h]);
    // Level 6 gives 400*6*4 - 1500 = 8100, so q is 8.1 and the threshold becomes 9000. The 0.5
    // keeps the division in floating point; in integers the fraction would be gone before ceil.
    float q = float((400 * level * (0.5 * level + 1) - 1500) / 1000);
    return int(1000 * std::ceil(q));
}

int getStageBonus(int stage) {
    // The world-map events count as the last stage of the map.
    if (stage > 100) stage = 15;
    float b = float(stage * 6000.0 / 14.3 + 100);
    // Rounds a third of b up to a full hundred. For stage 1, b is about 519.6 and a third 173.2,
    // so 200; difficulty 2 makes it 360 and difficulty 3 makes it 500.
    b = float(100 * std::ceil(b / 3 / 100));
    if (difficulty == 2) b = float(b * 1.8);
    else if (difficulty == 3) b = float(b * 2.5);
    return truncInt(b);
}

// Raises the level by at most one per call. The label and bar are refreshed even for 0, which is
// how reloadPlayer uses it.
void addXP(float xp) {
    if (isBossVBoss) return;
    // NaN or infinity would stay in charXP and spoil the later sums and comparisons.
    if (!std::isfinite(xp)) xp = 0;
    int h = curHero();
    charXP[h] += xp;
    charXPAccumilated[h] += xp;
    // During a boss fight the experience waits; the first call after it levels up.
    if (charXP[h] >= float(getMAXXP()) && charLevel[h] < kTopLevel && !isBossBarShown()) {
        // Surplus is dropped: 290 plus 50 at a threshold of 300 leaves 0, while charXPAccumilated
        // keeps the whole gain.
        charXP[h] = 0;
        charLevel[h] += 1;
        LvUpFrame = frameCount + 30;
        if (player) {
            playSound(formatText("char%dlevelup.mp3", h));
            spawnEffect("levelup0.png", int(player->x), int(player->y - 5), KIND_LEVELUP, 2);
            updateStats();
        }
    }
    if (txtLv) txtLv->setString(formatText("Lv. %d", charLevel[h]));
    if (imgBarXP[1]) {
        // At the top level the threshold is the experience itself, possibly 0: show it full.
        int maxXP = getMAXXP();
        float fill = charLevel[h] >= kTopLevel || maxXP <= 0 ? 1.0f : std::min(charXP[h] / float(maxXP), 1.0f);
        imgBarXP[1]->setScaleX(fill);
    }
}

// Has to run on each frame of the overlay, because the steps at a == 1 and a == 31 test for an
// exact frame and would be lost if it were skipped. The icon fades in over frames 1 to 10 and out
// from 200; at 223 it reaches 15 and the overlay closes.
void doLvUp() {
    int h = curHero();
    int level = charLevel[h];
    int a = frameCount - LvUpFrame;
    setShown(layerLvUp, true);
    if (a == 1) startLvUp(h);
    if (a <= 10) stepOpacity(imgLvUp1, 25, 230);
    if (a >= 200) {
        stepOpacity(imgLvUp1, -10, 9);
        // A missing icon counts as faded, so the overlay still closes.
        if (!imgLvUp1 || imgLvUp1->getOpacity() <= 15) {
            LvUpFrame = 0;
            setShown(layerLvUp, false);
        }
    }
    if (a == 31) {
        setShown(fxBtnC, level == 3);
        setShown(fxBtnAB, level == 4);
        if (fxBtnB) {
            fxBtnB->setOpacity(5);
            fxBtnB->setScale(3);
        }
        if (fxBtnPlus) fxBtnPlus->setOpacity(5);
    }
    if (a >= 31 && a <= 40 && fxBtnB) {
        stepOpacity(fxBtnB, 25, 230);
        fxBtnB->setScale(fxBtnB->getScale() - 0.05f);
    }
    if (a >= 200) {
        setShown(fxBtnPlus, level == 4);
        stepOpacity(fxBtnB, -10, 10);
        stepOpacity(fxBtnPlus, 10, 244);
    }
    // fxBtnB, hidden by startLvUp, only carries the animation; its opacity and scale are copied to
    // the two visible button effects.
    for (eng::Sprite* fx : {fxBtnC, fxBtnAB}) {
        if (!fx || !fxBtnB) continue;
        fx->setOpacity(fxBtnB->getOpacity());
        fx->setScale(fxBtnB->getScale());
    }
    // imgLvUp1 leads the fade even when no stat rose and it is hidden, since stepOpacity ignores
    // visibility.
    if (imgLvUp1) {
        if (imgLvUp2) imgLvUp2->setOpacity(imgLvUp1->getOpacity());
        if (txtLvUp) txtLvUp->setOpacity(imgLvUp1->getOpacity());
    }
}
