// The skill catalogue of every hero and the skills tab's name and description labels.
#include "progress/stats.h"
#include "engine/sprite.h"
#include "progress/hero_tables.h"
#include "progress/progress.h"
#include "core/creators.h"
#include "core/weapon_pose.h"
#include "play/play.h"
#include "screens/inventory_widgets.h"
#include "coop/coop.h"

// Starts at 0, which is no skill, since skills count from 1. The two functions below don't read
// it: doDescription takes its skill as an argument and newestSkill returns its own result.
int currentSkillID;

namespace {
// Shared by heroes 1 to 7, each of whom has the double jump as skill 4. Changing this text changes
// it for all of them.
const char* const kDoubleJump = "press (b) after jumping to \njump again in the air";
// The same skill sits at different numbers: 12 for heroes 1, 6 and 7, but 13 for heroes 2 to 5.
// Code that looks for it can't rely on one fixed column.
const char* const kComboBreaker = "you can hit enemies with more\nblows before they slip away";
// Used under two different names: "shield bearer", skill 7 of hero 1, and "titanium", skill 6 of
// hero 7.
const char* const kBlockingWell = "thanks to your knowledge in \ndefense, reduce damage taken \nwhile blocking";
// Skill 9 of heroes 2 and 4. The text grants nothing by itself: the extra points come from the
// bonusHeroes lists of kStatRules in stats.cpp, which name both heroes for attack and defense
// above level 10. Text and lists have to be changed together.
const char* const kAttackDefense = "increase attack and defense \nby 1";
}  // namespace

// Indexed by hero id, then by skill number from 1 to 15. Row 0 is left empty, so its entries are
// null pointers, while column 0 of the other rows is an empty string; a null entry must not reach
// a label. The same pair of indices is used for skillDescription and skillLv, so moving a skill
// here means moving it there as well. For example, [3][7] is "pickpocket" here and the text about
// extra coins there.
const char* const skillName[8][16] = {
    {},
    {"", "super fireball", "hurricane kick", "dragon fist", "double jump", "fireball", "intensity",
     "shield bearer", "the big fist", "motion sickness", "not a bug", "super fireball turbo", "combo breaker",
     "critical timing", "swiftness", "super fireball turbo hd"},
    {"", "super stomp", "whirlwind", "piledriver", "double jump", "unstable", "flashback", "bolomaniac",
     "squashed", "boiled chicken", "dizzy", "firestorm", "long arms", "combo breaker", "vortex", "eruption"},
    {"", "phantom", "flash kick", "force punch", "double jump", "wanderer", "balance", "pickpocket", "tension",
     "rabbit\u2019s foot", "shadow veil", "expose weakness", "shockwave", "combo breaker", "sweet spot",
     "final echo"},
    {"", "arcane barrage", "force blast", "magic missiles", "double jump", "evolve", "focus", "pet handler",
     "patience", "study", "untethered", "magic wedgie", "charged", "combo breaker", "detention",
     "unleash the beast"},
    {"", "raise dead", "drain life", "holy blast", "double jump", "calling", "sadistic", "eat well", "radiance",
     "enlightened", "dark calling", "love", "luminosity", "combo breaker", "cleanse evil", "final calling"},
    {"", "nightmare", "shadow kick", "demon fist", "double jump", "shadow fire", "unholy strength",
     "regeneration", "rage", "deception", "eclipse", "inner fire", "combo breaker", "blackout", "shadow flame",
     "hatred"},
    {"", "corkscrew slam", "slide tackle", "head stomp", "double jump", "the lashing kick", "titanium", "veteran",
     "pumps", "rocket boots", "double booter", "good use of fat", "combo breaker", "heavy hitter",
     "step aside citizen", "gravity"},
};

// Line breaks are written into the strings by hand, because doDescription passes them to the label
// unchanged; a longer text needs its own breaks. Watch the commas when editing: two literals
// without one between them are joined by the language, which moves every later text of that hero
// one skill forward and leaves a null pointer at the end of the row. The compiler accepts this, as
// a row may have fewer than 16 entries.
const char* const skillDescription[8][16] = {
    {},
    {"",
     "press (magic) when charged to \nrelease a super fireball",
     "press (a+b) when charged to \nunleash a deadly hurricane kick",
     "hold (a) then release to \nlaunch a powerful uppercut",
     kDoubleJump,
     "use gesture to cast a fireball",
     "release a third super \nfireball",
     kBlockingWell,
     "every blow of the dragon fist \nlands on its target",
     "faster and longer \nhurricane kick",
     "occasionally launch a special \nacidic fireball",
     "release a fourth super \nfireball",
     kComboBreaker,
     "strike at the right moment \nfor more critical hits",
     "semi invincible and longer \nrange hurricane kick",
     "super fireballs become \nacidic fireballs"},
    {"",
     "press (magic) when charged to \nperform a super stomp with \nfalling rocks",
     "press (a+b) when charged to spin \nfuriously with whirling slashes",
     "hold (a) then release to grab\nand piledrive an enemy",
     kDoubleJump,
     "rocks from the super stomp keep\nfalling for longer",
     "whirlwind gets a new look and \nits first strike is critical",
     "all the training, prayers \nand vitamins have paid off.\n increased size and reach",
     "piledriver deals more damage",
     kAttackDefense,
     "dizzy your enemies under an\navalanche of rocks",
     "longer, faster whirlwind with \nfiery slashes",
     "grab an enemy from\n further away",
     kComboBreaker,
     "even longer whirlwind with \ncharged slashes",
     "super stomp drops only \nhuge boulders"},
    {"",
     "press (magic) when charged to \nsummon a phantom clone that \ncopies your actions",
     "press (a+b) when charged to \nlaunch a sweeping flash kick",
     "hold (a) then release to \npunch with explosive force",
     kDoubleJump,
     "summon a second phantom \nclone",
     "both hits of the flash kick \ncan strike the same enemy",
     "earn extra coins off enemies",
     "force punch hits harder",
     "increase speed and luck \nby 1",
     "summon a third phantom \nclone",
     "increases your overall \ncritical damage",
     "force punch sends out a \nstronger shockwave",
     kComboBreaker,
     "flash kick's opening hit is \nnever critical",
     "summon the final, fourth \n clone"},
    {"",
     "press (magic) when charged \nto launch a volley of arcane \nmissiles",
     "press (a+b) when charged \nto force blast nearby enemies",
     "hold (a) then release to fire \na barrage of magic homing \nmissiles",
     kDoubleJump,
     "your pet evolves and casts \na longer arcane barrage",
     "force blast lasts longer",
     "all your pets are more \npowerful",
     "fire a second magic missile",
     kAttackDefense,
     "more powerful arcane barrage\npet gets smarter",
     "force blast's first wave is \nalways critical",
     "magic missiles hit harder \nand cast faster",
     kComboBreaker,
     "your force blast makes \nenemies dizzy",
     "your hideous pet gets \nsmarter and has a violent \narcane barrage"},
    {"",
     "press (magic) when charged \nto summon a loyal undead knight",
     "press (a+b) when charged to \ndrain life from nearby enemies",
     "hold (a) then release to \nlaunch a ball of holy energy",
     kDoubleJump,
     "summon two undead knights",
     "drain life lasts longer",
     "food heals you for more.\n big girls gotta eat",
     "larger ball of holy energy \nwith a bigger burst",
     "increase defense and speed \nby 1",
     "summon two larger more \npowerful undead knights",
     "drain life will heal \nfor more",
     "your holy blast shines \nbrighter",
     kComboBreaker,
     "drain life will leave enemies \nsuffering the plague",
     "summon three powerful undead \nknights"},
    {"",
     "press (magic) when charged to \nexecute an unearthly combo",
     "press (a+b) when charged to \nunleash a rising shadow kick",
     "hold (a) then release to \npowerful demon fist",
     kDoubleJump,
     "use gesture to cast shadow ball",
     "the last hit of nightmare \nis always critical",
     "your unearthly powers have \ngranted you natural healing",
     "every blow of the demon fist \nlands on its target",
     "your shadow kick is \ninvincible during its launch",
     "bigger and stronger \nshadow ball",
     "shadow kick's first back kick \nis always critical",
     kComboBreaker,
     "demon fist's second blow is \ncharged and always critical",
     "shadow kick sets enemies \nablaze with fire",
     "nightmare's last hit carries \nthe power of darkness"},
    {"",
     "press (magic) when charged \nto jump and grab an enemy into\na super corkscrew slam",
     "press (a+b) when charged to \nslide forward across the floor",
     "hold (a) then release \nto leap attack. press (a) again \nfor a second attack",
     kDoubleJump,
     "use gesture to lash kick forward",
     kBlockingWell,
     "years of training have \nhelped you deliver more deadly \ncritical hits",
     "those shoes found a use\nafter head stomp, press (a)\nto follow up attack",
     "faster, harder slide tackle \nthat starts sooner",
     "every hit of the lashing kick \nlands on its target",
     "corkscrew slam deals more \ndamage",
     kComboBreaker,
     "the head stomp follow up \nattack is always critical",
     "semi invincible while sliding",
     "corkscrew slam heals you and \ncalls down lightning"},
};

// Fills the name and description labels for one skill of the current hero. It doesn't check
// whether the hero has reached the skill's level, so locked skills can be described too.
void doDescription(int skill) {
    int h = myCharID;
    // Keeps both indices inside the tables and away from the null entries of row 0. On a bad hero
    // or skill number the labels keep the text they had.
    if (h < 1 || h > kHeroCount || skill < 1 || skill > kSkillCount) return;
    // Each label is tested on its own, so one can be filled while the other doesn't exist.
    if (txtSkillName) txtSkillName->setString(skillName[h][skill]);
    if (txtSkillDescription) txtSkillDescription->setString(skillDescription[h][skill]);
}

// Compares the hero's level with the level each skill asks for in skillLv and returns a skill
// number, not a level. If skills 1 to 4 asked for levels 1, 4, 10 and 12, a hero at level 10 would
// get 3.
int newestSkill() {
    int h = curHero();
    int newest = 0;
    // Runs through all the skills without stopping at the first locked one, so the highest number
    // within reach wins even if the required levels are not in rising order.
    for (int s = 1; s <= kSkillCount; ++s)
        if (skillLv[h][s] <= charLevel[h]) newest = s;
    // Without a valid hero the loop has read row 0. With zeros there, 0 <= 0 holds for every skill
    // and newest would end at 15, so the result is forced to 0.
    return h > 0 ? newest : 0;
}
