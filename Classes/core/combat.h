// Hit resolution: what a hit does to the attacker and to the victim, the combo
// counter, floating damage numbers and coin drops.
#pragma once

class Obj;

// Hits in the running combo: 0 made by the players' side, 1 by the enemy side.
extern int comboCountAll[2];

void onAttackAI(Obj* victim, Obj* attacker, int hx, int hy);
void onAttackPlayer(Obj* victim, Obj* attacker, int hx, int hy);
void onHurtAI(Obj* victim, Obj* attacker, int hx, int hy);
void onHurtPlayer(Obj* victim, Obj* attacker, int hx, int hy);
void checkComboAll();

Obj* spawnFXHP(float x, float y, float value, const char* font);
void spawnCoinObj(Obj* carrier, float x, float y);
void spawnCoinsObj(Obj* carrier);
// A "fxcharge1.png" puff where a projectile ends.
Obj* spawnBurst(float x, float y);
// The dark "fxcrit2.png" blast at a hit point: the attacker's facing, side and
// remoteness, a tenth of its base damage.
Obj* spawnBlast(const Obj* attacker, int hx, int hy);
