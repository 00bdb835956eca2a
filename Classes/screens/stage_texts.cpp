// Titles and descriptions of every stage and world-map area, by stage id.
#include "screens/screens.h"
#include "engine/dictionary.h"

// Stage texts are held in four parallel tables indexed by stage id. buildStageTexts walks one
// constant row list, creates an engine string for each non-null text and then retains the filled
// entries, so that they outlive the frame that made them. stageText is the bounds-checked way to
// read a table. Until the build has run the tables hold null, and readers must expect null for
// gaps afterwards as well.
eng::String* mapName[kStageTextCount];
eng::String* mapNameShort[kStageTextCount];
eng::String* mapDescription[kStageTextCount];
eng::String* mapDescriptionShort[kStageTextCount];

namespace {
// Null marks an entry that is never filled (distinct from the empty text).
struct StageTextRow {
    // Used directly as the index into the four tables, with no range check on the way in. The
    // highest id in the list, 109, must therefore stay below kStageTextCount.
    int id;
    const char* name;
    const char* nameShort;
    // The short description comes before the long one here, while the tables are declared the
    // other way round. Both are plain char pointers, so a row with the two swapped would still
    // compile and show the wrong text in the wrong place.
    const char* descriptionShort;
    const char* description;
};

// Ids 1 to 20 are followed by a jump to 101 to 109, which the world map uses for its boats, owls
// and other special areas. The ids between have no row, so their table entries stay null. Line
// breaks are written into the text by hand, so a longer description needs its own breaks.
const StageTextRow kStageTexts[] = {
    {1, "Drunken Prawn pub", "Tavern", "Get the Talisman out of here!",
     "An old tavern where scallywags\nand ruffians drown their sorrows\naway."},
    {2, "Bandit Woods", "Woods", "Face squeezers! dont get mugged...",
     "A dark forest notorious for bandits\nand wild beasts."},
    {3, "Cave of helplessness", "Cave", "Den of the Tunnelling Terrivor",
     "Den of the creatures of the night\nrescue macdoogles boy in return for\na boat across the sea"},
    {4, "Porkers Pier", nullptr, "", "Macdoogle will take you across to\nport blacksand by boat for a fee."},
    {5, "Porkers Pier", "Ship", "Have a safe journey!", "Macdoogle will take you across to\nport blacksand by boat."},
    {6, "Peasantville", nullptr, "village and home of Old Ben",
     "At last you find Old Bens home. \nA town of thieves, ruffians, weapon\nshops and a local convenience store."},
    {7, "Light House Tower", "Tower", "Saving Princess Betty!", "Save Princess Betty at the top\nof the lighthouse tower"},
    {8, "Sea of Greyguild", "Sea", "Rescue Prince Timmy!", "Rescue Prince Timmy held in the\n underwater ruins of old greyguild"},
    {9, "Forest of the smell of fear", "Forest", "Saving Blossom again!",
     "Princess Blossom is held prisoner\n inside the mystical forest."},
    {10, "Butterfield Prison", "Prison", "Breaking out with Princess Snowflake!",
     "Princess Snowflake is locked up\ninside, break her out!"},
    {11, "A Giant Owl", "Owl", "flying up to the mountains", "the owl will take you to the\nhigher mountains"},
    {12, "Mount Gloomkeep", "Mountain", "lay low from hostile tribe men", "Journey through the fungal\novergrowth"},
    {13, "The Colliseum", "Colliseum", "the fight club!",
     "A bunch of the strongest guardians\nfight in here for gold and glory.\nTake them down and crash the castle"},
    {14, "Castle Gloomkeep", "Castle", "crash the castle of Gloomkeep!", "Take the talisman to the portal at\nthe top of the Castle"},
    {15, "Greyguilds on the moor", nullptr, "A gathering of friends and allies",
     "Friends of the alliance are hiding \nin the town, waiting to follow you \nfor the final push"},
    {16, "The Dead End", "Raven", "lost wanderer of the earth",
     "Underneath the waste and broken\nbottles the smell of death lingers\nYou will die..."},
    {17, "The Summit of storms", "Straxarr", "Untethered fury of the skies, the guardian of lightning",
     "there is an unnatural storm \n brewing... Warning!"},
    {18, "The Crucible", "Lrrrr", "Guardian of the abyss, the monster of fire",
     "The heat is unbearable as the\nground shifts beneath your feet"},
    {19, "Feasting Pit", "Azuron", "Guardian of the north, bearer of the winter plague",
     "Here lies the remains of a decaying \nlarge beast"},
    {20, "Boss V Boss", nullptr, nullptr, "predict the winner and earn money"},
    {101, "Macdoogles ride", nullptr, nullptr, "Sailing to port blacksand\n"},
    {102, "Macdoogles ride", nullptr, nullptr, "Sailing to the bandits island\n"},
    {103, "Hootius the flying Owl", nullptr, nullptr, "Flying to the mountain top"},
    {104, "Hootius the flying Owl", nullptr, nullptr, "Flying to the bottom of the\nmountain"},
    {105, "The Pond", nullptr, nullptr, "this is no time for having a swim"},
    {106, "The Ending", nullptr, nullptr, "watch the end of story for\nthis character"},
    {107, "Boss V Boss", nullptr, nullptr, "you need to beat the game to \nunlock this"},
    {108, "The Crucible", nullptr, nullptr, "The inhabitant here was recruited\nto the Bonkadoo tv game"},
    {109, "Feasting Pit", nullptr, nullptr, "The inhabitant here was recruited\nto the Bonkadoo tv game"},
};

// A null text leaves the entry as it was, which is null on the first build because the tables are
// globals.
void put(eng::String* table[], int id, const char* text) {
    if (text) table[id] = eng::String::create(text);
}
}

// Meant for a single run at start-up: a second one would overwrite the pointers while the first
// strings still hold their extra retain.
void buildStageTexts() {
    for (const StageTextRow& row : kStageTexts) {
        put(mapName, row.id, row.name);
        put(mapNameShort, row.id, row.nameShort);
        put(mapDescription, row.id, row.description);
        put(mapDescriptionShort, row.id, row.descriptionShort);
    }
    // The new strings would go with the frame's pool; the tables keep them for the run.
    eng::String** tables[] = {mapName, mapNameShort, mapDescription, mapDescriptionShort};
    // Starts at 1 because no row uses id 0. A row added with id 0 would get its string but not the
    // retain.
    for (int id = 1; id < kStageTextCount; ++id)
        for (eng::String** table : tables)
            if (table[id]) table[id]->retain();
}

// Null means either an id out of range or an entry without text: id 50 and the short name of stage
// 4 both give it. The string still belongs to the table, so callers read it without releasing it.
const eng::String* stageText(eng::String* const table[], int id) {
    if (id < 0 || id >= kStageTextCount) return nullptr;
    return table[id];
}
