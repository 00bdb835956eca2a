/*
 * Equips an object with a weapon and places the weapon's sprites to match the body picture of an
 * attack. setWeapon looks the item up, stores its attack state and element on the object and makes
 * one sprite, or two for daggers. setWeaponPos then finds the row for the attack state, character
 * and picture in a fixed table and passes its numbers through setTransform1 and setTransform2 to
 * applyPose, which scales and mirrors them. Without a first weapon sprite, setWeaponPos does
 * nothing, so setWeapon has to come first.
 */
#include "core/weapon_pose.h"
#include "core/obj.h"
#include "core/media.h"
#include "core/text_format.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "progress/progress.h"
#include "screens/layers.h"

// setWeapon clears both of these when the player changes weapon, then sets the rate to 30 for a
// cross or wand. Weapon changes of other objects leave them alone.
int strikeRate;
int strikeFrame;

// A placement for an object of scale 1 with facing 1: dx and dy are offsets from the object's
// position, rotation is in degrees, and sx and sy are sprite scales. applyPose adapts it to the
// real object.
struct Pose {
    float dx, dy, rotation, sx, sy;
};

// The first three fields form the lookup key, with charId compared to the object's kind. A new row
// needs a key of its own, since the search keeps the last match. The trailing -1 must be written
// out: a row that leaves it off would get 0, which is a valid picture number.
struct PoseRow {
    int poseState;
    int charId;
    int p; // body picture number + 1; for whips 7 stands for 7 and above
    Pose first;
    Pose second;    // daggers only
    int whipPicture; // "%s_N.png" of the whip's image name; -1 none
};

// Pictures without their own values take those of the nearest posed picture of the
// same attack (or of its standing form for the low attacks); characters sharing a
// class share the values.
static const PoseRow kPoseRows[] = {
    {1473, 1, 1, {-23, 90, 44, 1.6f, 1.2f}, {}, -1},
    {1473, 1, 2, {-27, 60, -82, 1.6f, 1.3f}, {}, -1},
    {1473, 1, 3, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 1, 4, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 1, 5, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 1, 6, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 1, 7, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 1, 8, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 1, 9, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 1, 10, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 1, 11, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 1, 12, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 4, 1, {-23, 90, 44, 1.6f, 1.2f}, {}, -1},
    {1473, 4, 2, {-27, 60, -82, 1.6f, 1.3f}, {}, -1},
    {1473, 4, 3, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 4, 4, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 4, 5, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 4, 6, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 4, 7, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 4, 8, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 4, 9, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 4, 10, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 4, 11, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 4, 12, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 7, 1, {-23, 90, 44, 1.6f, 1.2f}, {}, -1},
    {1473, 7, 2, {-27, 60, -82, 1.6f, 1.3f}, {}, -1},
    {1473, 7, 3, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 7, 4, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 7, 5, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 7, 6, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 7, 7, {30, 32, 180, 2, 0.7f}, {}, -1},
    {1473, 7, 8, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 7, 9, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 7, 10, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 7, 11, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1473, 7, 12, {20, 35, 9, 1.9f, 1.3f}, {}, -1},
    {1474, 1, 1, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 1, 2, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 1, 3, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 1, 4, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 1, 5, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 1, 6, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 4, 1, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 4, 2, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 4, 3, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 4, 4, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 4, 5, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 4, 6, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 7, 1, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 7, 2, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 7, 3, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 7, 4, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 7, 5, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1474, 7, 6, {-2, 54, 180, 2.6f, 0.5f}, {}, -1},
    {1476, 3, 1, {-50, 60, -45, 1.9f, 1}, {56, 24, -135, 1.9f, 1}, -1},
    {1476, 3, 2, {-50, 60, -45, 1.9f, 1}, {56, 24, -135, 1.9f, 1}, -1},
    {1476, 3, 3, {-35, 60, -135, 1.9f, 0.85f}, {82, 80, 90, 1.9f, 1.22f}, -1},
    {1476, 3, 4, {-35, 60, -135, 1.9f, 0.85f}, {82, 80, 90, 1.9f, 1.22f}, -1},
    {1476, 3, 5, {-35, 60, -135, 1.9f, 0.85f}, {82, 80, 90, 1.9f, 1.22f}, -1},
    {1476, 3, 6, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 3, 7, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 3, 8, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 3, 9, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 3, 10, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 5, 1, {-50, 60, -45, 1.9f, 1}, {56, 24, -135, 1.9f, 1}, -1},
    {1476, 5, 2, {-50, 60, -45, 1.9f, 1}, {56, 24, -135, 1.9f, 1}, -1},
    {1476, 5, 3, {-35, 60, -135, 1.9f, 0.85f}, {82, 80, 90, 1.9f, 1.22f}, -1},
    {1476, 5, 4, {-35, 60, -135, 1.9f, 0.85f}, {82, 80, 90, 1.9f, 1.22f}, -1},
    {1476, 5, 5, {-35, 60, -135, 1.9f, 0.85f}, {82, 80, 90, 1.9f, 1.22f}, -1},
    {1476, 5, 6, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 5, 7, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 5, 8, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 5, 9, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1476, 5, 10, {10, 100, 90, 1.5f, 1}, {36, 27, 90, 1.9f, 1.1f}, -1},
    {1477, 3, 1, {-50, 60, -45, 1.9f, 1}, {56, 24, -135, 1.9f, 1}, -1},
    {1477, 3, 2, {-50, 60, -45, 1.9f, 1}, {56, 24, -135, 1.9f, 1}, -1},
    {1477, 5, 1, {-50, 60, -45, 1.9f, 1}, {56, 24, -135, 1.9f, 1}, -1},
    {1477, 5, 2, {-50, 60, -45, 1.9f, 1}, {56, 24, -135, 1.9f, 1}, -1},
    {1479, 2, 1, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 2, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 3, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 4, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 5, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 6, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 7, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 8, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 9, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1479, 2, 10, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1480, 2, 1, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1480, 2, 2, {130, 103, 78, 1.9f, 2.2f}, {}, -1},
    {1482, 2, 1, {-81, 109, 0, 1.3f, 1.3f}, {}, 1},
    {1482, 2, 2, {-81, 109, 0, 1.3f, 1.3f}, {}, 2},
    {1482, 2, 3, {-133, 128, 0, 1.3f, 1.3f}, {}, 2},
    {1482, 2, 4, {207, 84, 90, 1.3f, 0.9f}, {}, 3},
    {1482, 2, 5, {252, 82, 90, 1.3f, 1.7f}, {}, 3},
    {1482, 2, 6, {252, 82, 90, 1.3f, 1.7f}, {}, 3},
    {1482, 2, 7, {220, 74, 90, 1.3f, 1.5f}, {}, 0},
    {1482, 5, 1, {-81, 109, 0, 1.3f, 1.3f}, {}, 1},
    {1482, 5, 2, {-81, 109, 0, 1.3f, 1.3f}, {}, 2},
    {1482, 5, 3, {-133, 128, 0, 1.3f, 1.3f}, {}, 2},
    {1482, 5, 4, {207, 84, 90, 1.3f, 0.9f}, {}, 3},
    {1482, 5, 5, {252, 82, 90, 1.3f, 1.7f}, {}, 3},
    {1482, 5, 6, {252, 82, 90, 1.3f, 1.7f}, {}, 3},
    {1482, 5, 7, {220, 74, 90, 1.3f, 1.5f}, {}, 0},
    {1483, 2, 1, {-81, 109, 0, 1.3f, 1.3f}, {}, 1},
    {1483, 2, 2, {-81, 109, 0, 1.3f, 1.3f}, {}, 2},
    {1483, 2, 3, {-133, 128, 0, 1.3f, 1.3f}, {}, 2},
    {1483, 2, 4, {207, 84, 90, 1.3f, 0.9f}, {}, 3},
    {1483, 2, 5, {252, 82, 90, 1.3f, 1.7f}, {}, 3},
    {1483, 2, 6, {252, 82, 90, 1.3f, 1.7f}, {}, 3},
    {1483, 2, 7, {220, 74, 90, 1.3f, 1.5f}, {}, 0},
    {1483, 5, 1, {-81, 109, 0, 1.3f, 1.3f}, {}, 1},
    {1483, 5, 2, {-81, 109, 0, 1.3f, 1.3f}, {}, 2},
    {1483, 5, 3, {-133, 128, 0, 1.3f, 1.3f}, {}, 2},
    {1483, 5, 4, {207, 84, 90, 1.3f, 0.9f}, {}, 3},
    {1483, 5, 5, {252, 82, 90, 1.3f, 1.7f}, {}, 3},
    {1483, 5, 6, {252, 82, 90, 1.3f, 1.7f}, {}, 3},
    {1483, 5, 7, {220, 74, 90, 1.3f, 1.5f}, {}, 0},
    {1485, 4, 1, {62, 32, 90, 1.3f, 1}, {}, -1},
    {1485, 4, 2, {62, 32, 90, 1.3f, 1}, {}, -1},
    {1485, 4, 3, {62, 32, 90, 1.3f, 1}, {}, -1},
    {1485, 4, 4, {62, 32, 90, 1.3f, 1}, {}, -1},
    {1486, 4, 1, {62, 32, 90, 1.3f, 1}, {}, -1},
    {1486, 4, 2, {62, 32, 90, 1.3f, 1}, {}, -1},
    {1486, 4, 3, {62, 32, 90, 1.3f, 1}, {}, -1},
    {1486, 4, 4, {62, 32, 90, 1.3f, 1}, {}, -1},
    {1488, 3, 1, {50, 27, 45, 1.33f, 1.33f}, {}, -1},
    {1488, 3, 2, {50, 27, 45, 1.33f, 1.33f}, {}, -1},
    {1488, 3, 3, {50, 27, 45, 1.33f, 1.33f}, {}, -1},
    {1488, 3, 4, {50, 27, 45, 1.33f, 1.33f}, {}, -1},
    {1488, 3, 5, {50, 27, 45, 1.33f, 1.33f}, {}, -1},
    {1489, 3, 1, {50, 27, 45, 1.33f, 1.33f}, {}, -1},
    {1489, 3, 2, {50, 27, 45, 1.33f, 1.33f}, {}, -1},
    {1489, 3, 3, {50, 27, 45, 1.33f, 1.33f}, {}, -1},
};

// These three tests steer setWeaponPos: whips clamp the picture number, whips and bows are held by
// the middle, and daggers place a second sprite. A new attack state of one of these types has to
// be added here as well as to the table.
static bool isWhip(int poseState) { return poseState == 1482 || poseState == 1483; }
static bool isBow(int poseState) { return poseState == 1488 || poseState == 1489; }
static bool isDagger(int poseState) { return poseState == 1476 || poseState == 1477; }

// Facing flips the x offset, the rotation and the x scale together, so the weapon mirrors with the
// body, while y is only scaled. With the object at (500, 200), scale 1, facing -1, the pose {-23,
// 90, 44, 1.6, 1.2} puts the sprite at (523, 290), turned -44, with scales -1.6 and 1.2.
static void applyPose(const Obj* o, eng::Sprite* s, const Pose& pose) {
    s->setPosition(o->x + o->facing * o->scale * pose.dx, o->y + o->scale * pose.dy);
    s->setRotation(o->facing * pose.rotation);
    s->setScaleX(o->facing * o->scale * pose.sx);
    s->setScaleY(o->scale * pose.sy);
}

void setTransform1(Obj* obj, float dx, float dy, float rotation, float sx, float sy) {
    if (obj && obj->weaponSprite) applyPose(obj, obj->weaponSprite, Pose{dx, dy, rotation, sx, sy});
}

// The same placement, and the sprite also changes its picture.
void setTransform1(Obj* obj, float dx, float dy, float rotation, float sx, float sy, const std::string& picture) {
    if (!obj || !obj->weaponSprite) return;
    setTransform1(obj, dx, dy, rotation, sx, sy);
    // The sprite handed back replaces the stored pointer, so a copy of weaponSprite taken before
    // this call should not be used afterwards.
    obj->weaponSprite = setTextureFull2(obj->weaponSprite, picture);
}

// Does nothing without a second sprite, which setWeapon makes for daggers only.
void setTransform2(Obj* obj, float dx, float dy, float rotation, float sx, float sy) {
    if (obj && obj->weaponSprite2) applyPose(obj, obj->weaponSprite2, Pose{dx, dy, rotation, sx, sy});
}

// Expects frame to count from 0, while the table counts pictures from 1. The outcome has three
// levels: an attack and character without any row change nothing, a known pair without this
// picture gets only anchor and draw order, and a full match is placed as well.
void setWeaponPos(Obj* obj, int poseState, int frame) {
    if (!obj || !obj->weaponSprite) return;
    int p = frame + 1;
    // Whip pictures from the seventh on share one row: frame 9 gives p = 10, which becomes 7.
    if (isWhip(poseState) && p > 7) p = 7;
    const PoseRow* row = nullptr;
    // Set when the attack and character have at least one row, even if none is for this picture.
    bool keyed = false;
    // Walks the whole table instead of stopping at a match; a few comparisons per row, and no
    // ordering of the rows is needed.
    for (const PoseRow& r : kPoseRows) {
        if (r.poseState != poseState || r.charId != obj->kind) continue;
        keyed = true;
        if (r.p == p) row = &r;
    }
    if (!keyed) return;
    // Whip and bow poses are measured from the sprite's middle, so this replaces the anchor given
    // by setWeapon: 0.1 up for a whip, 0.3 for a bow.
    if (isWhip(poseState) || isBow(poseState)) obj->weaponSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The order is changed only when layerMain really is the sprite's parent, as reorderChild
    // works on a layer's own children.
    if (layerMain && obj->weaponSprite->getParent() == layerMain) layerMain->reorderChild(obj->weaponSprite, 35);
    // The sprite stays where it was. State 1477 has rows for pictures 1 and 2 only, so at frame 2
    // a dagger keeps its last pose, or stays at y -500 if the state change has just parked it
    // there.
    if (!row) return;
    const Pose& a = row->first;
    Item* item = itemMap.objectForKey(obj->weaponKey);
    // Whip rows also choose a picture: state 1482 for kind 2 at frame 3 gives p = 4 and
    // whipPicture 3, so an itemImage of "whip" loads "whip_3.png". If the key names no item, the
    // sprite is still placed but keeps its picture.
    if (row->whipPicture >= 0 && item)
        setTransform1(obj, a.dx, a.dy, a.rotation, a.sx, a.sy,
                      formatText("%s_%d.png", item->itemImage.c_str(), row->whipPicture));
    else
        setTransform1(obj, a.dx, a.dy, a.rotation, a.sx, a.sy);
    if (isDagger(poseState)) {
        const Pose& b = row->second;
        setTransform2(obj, b.dx, b.dy, b.rotation, b.sx, b.sy);
    }
}

// Starts far off at (-1000, -1000), so the weapon isn't seen before its first pose. The result is
// null when loadImg gives none, and the other functions here test the sprite pointers for that.
static eng::Sprite* makeWeaponSprite(const std::string& icon) {
    eng::Sprite* s = loadImg(layerMain, icon, -1000, -1000, eng::Vec2(0.5f, 0.3f));
    if (s) s->setScale(2);
    return s;
}

// Can be called again at any time to swap weapons: the old sprites are detached before new ones
// are made. It sets the attack the object will use but does not change its current state.
void setWeapon(Obj* obj, const std::string& key) {
    if (!obj) return;
    Item* item = itemMap.objectForKey(key);
    // A key from a save record or a peer may name no item: the hero goes bare-handed.
    int base = item ? item->itemAttackState : int(OBJSTATE_ATTACK_FIST);
    // The key is stored even if it names no item; setWeaponPos looks it up again for whip
    // pictures.
    obj->attackState = base;
    obj->weaponKey = key;
    // setObjState copies this into element at each state entry, so a new weapon's element takes
    // effect with the next state.
    obj->weaponElement = item ? item->itemElement : 0;
    eng::log("setWeapon %s", key.c_str());
    if (item) eng::log("setWeapon url %s", item->itemIcon.c_str());
    else eng::log("setWeapon unknown item %s", key.c_str());

    if (obj->weaponSprite) obj->weaponSprite->removeFromParent();
    if (obj->weaponSprite2) obj->weaponSprite2->removeFromParent();
    // Both pointers are cleared even if no new sprite follows, so an unknown key or a change from
    // daggers to a single weapon leaves no pointer to a detached sprite.
    obj->weaponSprite = obj->weaponSprite2 = nullptr;
    if (item) {
        obj->weaponSprite = makeWeaponSprite(item->itemIcon);
        if (obj->weaponSprite && base == OBJSTATE_ATTACK_WHIP) obj->weaponSprite->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
        // The second dagger uses the same icon as the first; other weapons leave weaponSprite2
        // null, which setTransform2 and switchObjState check for.
        if (base == OBJSTATE_ATTACK_DAGGER) obj->weaponSprite2 = makeWeaponSprite(item->itemIcon);
    }
    // The strike counters are global and belong to the local player, so arming another object must
    // not reset them.
    if (obj == player) {
        strikeRate = strikeFrame = 0;
        if (base == OBJSTATE_ATTACK_CROSS || base == OBJSTATE_ATTACK_WAND) strikeRate = 30;
    }
}
