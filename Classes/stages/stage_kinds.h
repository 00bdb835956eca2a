// The kind vocabularies the stage lists use: AI-tile kinds, spawner enemy kinds and
// map cell kinds. Read by the stage-data generator to check every record.
#pragma once

struct StageKindName {
    int kind;
    const char* name;
};

inline constexpr StageKindName aiTileKinds[] = {
    {4, "TILEKIND_ANIMATED"}, {1182, "TILEKIND_BREAKABLE"}, {1183, "TILEKIND_BREAKABLE_LIGHT"},
    {1184, "TILEKIND_BREAKABLE_ANIM"}, {1185, "TILEKIND_BREAKABLE_LIGHT_STATIC"}, {1404, "TILEKIND_TINT"},
    {1454, "TILEKIND_WEAPONPICKUP"}, {1505, "TILEKIND_RAIN"}, {1541, "TILEKIND_BRIDGE"}, {1549, "TILEKIND_FOG"},
    {1551, "TILEKIND_NPC"}, {1552, "TILEKIND_EXIT"}, {1554, "TILEKIND_SIGN"}, {1561, "TILEKIND_SHIP"},
    {1562, "TILEKIND_WATER"}, {1563, "TILEKIND_LOCKEDPIER"}, {1566, "TILEKIND_NPC"}, {1594, "TILEKIND_RAFT"},
    {1682, "TILEKIND_NPC"}, {1683, "TILEKIND_NPC"}, {1684, "TILEKIND_NPC"}, {1687, "TILEKIND_COLLAPSE_ARMED"},
    {1688, "TILEKIND_COLLAPSE"}, {1796, "TILEKIND_CHECKPOINT"}, {1910, "TILEKIND_NPC"}, {1911, "TILEKIND_NPC"},
    {2060, "TILEKIND_LIFTFRONT"}, {2061, "TILEKIND_LIFTBACK"}, {2070, "TILEKIND_NPC"}, {2071, "TILEKIND_NPC"},
    {2072, "TILEKIND_NPC"}, {2073, "TILEKIND_NPC"}, {2125, "TILEKIND_CART"}, {2163, "TILEKIND_LAVA"},
    {2164, "TILEKIND_LAVABALL"}, {2165, "TILEKIND_LAVAFALL"},
};

// A spawner's AI name is its kind's name without "KIND_", in lower case; its image
// that prefix and "walk0.png" unless `image` names another.
struct SpawnerKind {
    int kind;
    const char* name;
    const char* image;
};

inline constexpr SpawnerKind spawnerKinds[] = {
    {1001, "KIND_ENEMYTOOK", nullptr}, {1003, "KIND_ENEMYZURL", nullptr}, {1004, "KIND_ENEMYROWARIO", nullptr},
    {1021, "KIND_BOSSBVULCRUX", nullptr}, {1162, "KIND_ENEMYROWARIOBARREL", "enemyrowariobarrel.png"},
    {1411, "KIND_ENEMYTOM", nullptr}, {1412, "KIND_ENEMYDICK", nullptr}, {1413, "KIND_ENEMYRICKY", nullptr},
    {1414, "KIND_ENEMYBARNABEE", "enemybarnabeeidle0.png"}, {1419, "KIND_ENEMYJASON", nullptr},
    {1421, "KIND_BOSSBLACKBARKER", nullptr}, {1513, "KIND_ENEMYBEEDUL", nullptr},
    {1519, "KIND_ENEMYANUBURAK", nullptr}, {1522, "KIND_ENEMYBLOODCAGE", nullptr},
    {1534, "KIND_BOSSTERRIVOR", "bossterrivor0.png"}, {1569, "KIND_ENEMYMACK", nullptr},
    {1575, "KIND_ENEMYBOLLERKS", nullptr}, {1584, "KIND_BOSSMESSENGER", nullptr},
    {1681, "KIND_BG6DECOY", "bg6decoy.png"}, {1691, "KIND_ENEMYREGULUS", nullptr},
    {1696, "KIND_ENEMYMALICE", nullptr}, {1701, "KIND_ENEMYPORKULATOR", "enemyporkulator0.png"},
    {1706, "KIND_ENEMYMACABRE", nullptr}, {1711, "KIND_ENEMYSHISHIMA", nullptr},
    {1716, "KIND_ENEMYDAMIEN", nullptr}, {1721, "KIND_BOSSEAGLE", nullptr},
    {1735, "KIND_ENEMYVIVISECT", "enemyvivisect0.png"}, {1740, "KIND_ENEMYSPIKE", "enemyspike0.png"},
    {1745, "KIND_ENEMYMELVAR", nullptr}, {1750, "KIND_ENEMYWALLACE", nullptr},
    {1755, "KIND_ENEMYSOFTSHELLCRAB", nullptr}, {1780, "KIND_ENEMYSKAVENGER", "enemyskavenger0.png"},
    {1785, "KIND_BOSSABRAXUSS", "bossabraxuss0.png"}, {1801, "KIND_ENEMYPOLIANA", nullptr},
    {1805, "KIND_ENEMYSPIKES", "enemyspikes0.png"}, {1810, "KIND_ENEMYDINDINS", nullptr},
    {1815, "KIND_ENEMYZAMBARBONE", nullptr}, {1820, "KIND_ENEMYBANSHEE", "enemybanshee0.png"},
    {1825, "KIND_BOSSBEARWOLF", nullptr}, {1835, "KIND_BOSSENVOY", nullptr}, {1851, "KIND_BOSSEG209", nullptr},
    {1875, "KIND_ENEMYPAWN", nullptr}, {1880, "KIND_ENEMYGARYBOY", nullptr}, {1885, "KIND_ENEMYVIVIBEAR", nullptr},
    {1890, "KIND_ENEMYBILD", nullptr}, {1900, "KIND_ENEMYBUUGUL", nullptr}, {1905, "KIND_ALLY2", nullptr},
    {1915, "KIND_ENEMYHUNTER", nullptr}, {1920, "KIND_BOSSABIGAIL", nullptr}, {1930, "KIND_BOSSBULDUR", nullptr},
    {1940, "KIND_ENEMYBILDROCK", "enemybildrock.png"}, {1945, "KIND_ENEMYJAGABEE", nullptr},
    {1950, "KIND_ENEMYVULPRAWN", "enemyvulprawn0.png"}, {1955, "KIND_ENEMYTURTLER", "enemyturtler0.png"},
    {1960, "KIND_ENEMYSWEEPER", "enemysweeper0.png"}, {1965, "KIND_ENEMYSABERWUUF", nullptr},
    {1975, "KIND_BOSSPORTABELLO", nullptr}, {2000, "KIND_BOSSLERATTE", nullptr}, {2020, "KIND_CHAR7", nullptr},
    {2030, "KIND_BOSSJACOB", nullptr}, {2045, "KIND_ENEMYGHOST", "enemyghost0.png"},
    {2080, "KIND_BOSSSTRAXARR", nullptr}, {2110, "KIND_CHAR6", nullptr},
};

inline constexpr StageKindName cellKinds[] = {
    {3, "CELL_SOLID"}, {1111, "CELL_SOFTFLOOR"}, {1401, "CELL_PLATFORM"}, {1596, "CELL_DEEPWATER"},
    {1797, "CELL_HAZARD"},
};
