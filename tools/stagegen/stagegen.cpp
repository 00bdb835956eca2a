// Stage-data generator: reads the catalogue index and one text file per stage, checks
// every record (fields, kinds, slots, per-kind and per-stage counts) and writes the
// compiled tables. Any fault prints "FILE:LINE: what" and exits 1, so the build fails.
//
//   stagegen --out FILE.cpp --index index.txt stage04.txt stage05.txt ...
#include "core/grid.h"
#include "stages/stage_kinds.h"
#include "stages/stage_records.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Fault : std::runtime_error {
    Fault(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

struct Token {
    std::string text;
    bool quoted = false;
};

struct Line {
    std::string where; // FILE:LINE
    std::vector<Token> tokens;
    bool authored = false; // ends in the word "ours": level data we laid out, not given
};

std::vector<Line> readLines(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw Fault(file + ":0", "cannot open");
    std::vector<Line> lines;
    std::string text;
    for (int n = 1; std::getline(in, text); n++) {
        Line line;
        line.where = file + ":" + std::to_string(n);
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == ' ' || c == '\t' || c == '\r') { i++; continue; }
            if (c == '#') break;
            Token t;
            if (c == '"') {
                size_t end = text.find('"', i + 1);
                if (end == std::string::npos) throw Fault(line.where, "unterminated text");
                t.text = text.substr(i + 1, end - i - 1);
                t.quoted = true;
                i = end + 1;
            } else {
                size_t end = text.find_first_of(" \t\r#", i);
                if (end == std::string::npos) end = text.size();
                t.text = text.substr(i, end - i);
                i = end;
            }
            line.tokens.push_back(t);
        }
        if (!line.tokens.empty() && !line.tokens.back().quoted && line.tokens.back().text == "ours") {
            line.tokens.pop_back();
            line.authored = true;
            if (line.tokens.empty()) throw Fault(line.where, "\"ours\" marks a record, and this line has none");
        }
        if (!line.tokens.empty()) lines.push_back(line);
    }
    return lines;
}

int parseInt(const Line& l, const std::string& s, const char* what) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || errno || v < -2147483647L - 1 || v > 2147483647L)
        throw Fault(l.where, std::string(what) + " is not a whole number: '" + s + "'");
    return int(v);
}

// Numbers are taken as written, as 32-bit floats.
float parseFloat(const Line& l, const std::string& s, const char* what) {
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end || errno || !std::isfinite(v))
        throw Fault(l.where, std::string(what) + " is not a number: '" + s + "'");
    return v;
}

void parsePair(const Line& l, const std::string& s, const char* what, float& a, float& b) {
    size_t comma = s.find(',');
    if (comma == std::string::npos) throw Fault(l.where, std::string(what) + " needs two numbers 'a,b': '" + s + "'");
    a = parseFloat(l, s.substr(0, comma), what);
    b = parseFloat(l, s.substr(comma + 1), what);
}

template <class T, size_t N>
const T* findKind(const T (&table)[N], const Line& l, const std::string& s, const char* what) {
    bool numeric = !s.empty() && (isdigit((unsigned char)s[0]) || s[0] == '-');
    int number = numeric ? parseInt(l, s, what) : 0;
    const T* found = nullptr;
    for (const T& e : table) {
        if (numeric ? e.kind == number : s == e.name) {
            if (found) throw Fault(l.where, std::string(what) + " '" + s + "' names several kinds; give its number");
            found = &e;
        }
    }
    if (!found) throw Fault(l.where, std::string("unknown ") + what + " '" + s + "'");
    return found;
}

std::string cString(const char* s) {
    if (!s) return "nullptr";
    std::string out = "\"";
    for (const char* p = s; *p; p++) {
        if (*p == '"' || *p == '\\') out += '\\';
        if (*p == '\n') { out += "\\n"; continue; }
        out += *p;
    }
    return out + "\"";
}

std::string cFloat(float f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", double(f));
    std::string s = buf;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

const char* layerName(StageLayer l) {
    static const char* names[] = {"STAGE_LAYER_SKY", "STAGE_LAYER_BG", "STAGE_LAYER_MAIN", "STAGE_LAYER_FRONT"};
    return names[l];
}

StageLayer parseLayer(const Line& l, const std::string& s) {
    static const std::map<std::string, StageLayer> layers = {
        {"layerSky", STAGE_LAYER_SKY}, {"layerBG", STAGE_LAYER_BG}, {"layerMain", STAGE_LAYER_MAIN},
        {"layerFront", STAGE_LAYER_FRONT}};
    auto it = layers.find(s);
    if (it == layers.end()) throw Fault(l.where, "unknown layer '" + s + "'");
    return it->second;
}

// The record words of the data files, in the order of RecordKind.
const char* const kindWords[REC_KIND_COUNT] = {"set",     "layer",   "plain",   "ordered",    "ai",   "anim",
                                               "reorder", "opacity", "spawner", "spawnerset", "paint"};

struct StageData {
    int id = 0;
    std::string file, headerWhere;
    int expected[REC_KIND_COUNT] = {};
    std::vector<std::string> records; // C++ initialisers
    std::vector<std::string> paths;   // path program arrays
    int counts[REC_KIND_COUNT] = {};
    int authored = 0; // records marked "ours"; the rest are given
    int tilesHeld = 0, spawnersHeld = 0;
    int solidCells = 0, hazardCells = 0; // left by the map paints, in list order
    int liftFronts = 0, liftBacks = 0;
};

// The stage whose camera rides the lift: its shaft is drawn by these tiles alone.
const int kLiftStage = 14;

struct IndexEntry {
    int id;
    std::string where;
    bool hasText[3];
    std::string text[3];
    int records, tiles, spawners;
    int solid = -1, hazard = -1; // cell totals the paints must leave; -1: not checked
};

void need(const Line& l, size_t n, size_t m, const char* form) {
    if (l.tokens.size() < n || l.tokens.size() > m) throw Fault(l.where, std::string("expected: ") + form);
}

// Splits off a trailing "@N" slot annotation; -1 when there is none.
int takeSlot(Line& l) {
    if (l.tokens.empty() || l.tokens.back().quoted || l.tokens.back().text[0] != '@') return -1;
    int slot = parseInt(l, l.tokens.back().text.substr(1), "slot");
    l.tokens.pop_back();
    return slot;
}

struct Builder {
    StageData& st;
    bool tileHeld[800] = {};
    bool spawnerHeld[200] = {};
    int lastFamily = -1; // 0 tile, 1 spawner
    int pathCount = 0;
    std::vector<signed char> cells = std::vector<signed char>(size_t(MAP_COLS) * MAP_ROWS, 0);

    // The cells a paint covers, as the grid takes them (columns from x rounded toward zero).
    void paintCells(int x, int y, int w, int h, int kind) {
        signed char mark = kind == CELL_SOLID ? 1 : kind == CELL_HAZARD ? 2 : 3;
        long long x0 = (long long)(x / CELL_SIZE) * CELL_SIZE, y0 = (long long)(y / CELL_SIZE) * CELL_SIZE;
        long long xEnd = std::min(x0 + w, (long long)MAP_WIDTH);
        long long yEnd = std::min(y0 + (long long)(h / CELL_SIZE) * CELL_SIZE, (long long)MAP_HEIGHT);
        for (long long cx = std::max(x0, 0LL); cx < xEnd; cx += CELL_SIZE)
            for (long long cy = std::max(y0, 0LL); cy < yEnd; cy += CELL_SIZE)
                cells[size_t(cx / CELL_SIZE) * MAP_ROWS + size_t(cy / CELL_SIZE)] = mark;
    }

    void checkSlot(const Line& l, const char* table, int computed, int annotated) {
        if (annotated >= 0 && annotated != computed)
            throw Fault(l.where, std::string(table) + " slot is " + std::to_string(computed) + ", the record says " +
                                     std::to_string(annotated));
    }
    int takeTile(const Line& l) {
        for (int i = 0; i < 800; i++)
            if (!tileHeld[i]) { tileHeld[i] = true; return i; }
        throw Fault(l.where, "reach max tiles");
    }

    void tileRecord(Line& l, RecordKind kind) {
        int annotated = takeSlot(l);
        auto& t = l.tokens;
        size_t base = kind == REC_AI_TILE ? 1 : 0;
        if (kind == REC_PLAIN_TILE) need(l, 8, 8, "plain LAYER \"IMAGE\" X Y AX,AY ROTATION SX,SY [@SLOT]");
        if (kind == REC_ORDERED_TILE) need(l, 9, 9, "ordered LAYER \"IMAGE\" X Y AX,AY ROTATION SX,SY Z [@SLOT]");
        if (kind == REC_AI_TILE) need(l, 10, 10, "ai LAYER \"IMAGE\" \"AINAME\" X Y AX,AY ROTATION SX,SY KIND [@SLOT]");
        StageLayer layer = parseLayer(l, t[1].text);
        if (!t[2].quoted || t[2].text.empty()) throw Fault(l.where, "the image must be a quoted file name");
        if (base && !t[3].quoted) throw Fault(l.where, "the AI name must be quoted (\"\" for none)");
        float x = parseFloat(l, t[3 + base].text, "x"), y = parseFloat(l, t[4 + base].text, "y");
        float ax, ay, sx, sy;
        parsePair(l, t[5 + base].text, "anchor", ax, ay);
        float rot = parseFloat(l, t[6 + base].text, "rotation");
        parsePair(l, t[7 + base].text, "scale", sx, sy);
        int slot = takeTile(l);
        checkSlot(l, "tile", slot, annotated);
        std::ostringstream o;
        std::string common = std::string(layerName(layer)) + ", " + cString(t[2].text.c_str());
        std::string place = cFloat(x) + ", " + cFloat(y) + ", " + cFloat(ax) + ", " + cFloat(ay) + ", " +
                            cFloat(rot) + ", " + cFloat(sx) + ", " + cFloat(sy);
        if (kind == REC_PLAIN_TILE) o << "plainTile(" << common << ", " << place << ")";
        if (kind == REC_ORDERED_TILE)
            o << "orderedTile(" << common << ", " << place << ", " << parseInt(l, t[8].text, "z") << ")";
        if (kind == REC_AI_TILE) {
            const StageKindName* k = findKind(aiTileKinds, l, t[9].text, "AI-tile kind");
            // An NPC tile becomes an object at once and gives its slot back.
            if (std::string(k->name) == "TILEKIND_NPC") tileHeld[slot] = false;
            st.liftFronts += std::string(k->name) == "TILEKIND_LIFTFRONT";
            st.liftBacks += std::string(k->name) == "TILEKIND_LIFTBACK";
            o << "aiTile(" << common << ", " << cString(t[3].text.c_str()) << ", " << place << ", " << k->kind << ")";
        }
        emit(l, kind, o.str());
        lastFamily = 0;
    }

    void modifier(const Line& l, RecordKind kind, int family) {
        if (lastFamily != family)
            throw Fault(l.where, std::string("'") + kindWords[kind] + "' must follow the " +
                                     (family == 0 ? "tile" : "spawner") + " record it modifies");
    }

    void emit(const Line& l, RecordKind kind, const std::string& init) {
        st.records.push_back(init);
        st.counts[kind]++;
        if (l.authored) st.authored++;
    }

    void record(Line l) {
        const std::string word = l.tokens[0].text;
        int kind = -1;
        for (int k = 0; k < REC_KIND_COUNT; k++)
            if (word == kindWords[k]) kind = k;
        if (kind < 0) throw Fault(l.where, "unknown record '" + word + "'");
        auto& t = l.tokens;
        switch (RecordKind(kind)) {
        case REC_SETTING: setting(l); lastFamily = -1; break;
        case REC_LAYER_ORDER: {
            need(l, 3, 3, "layer LAYER Z");
            emit(l, REC_LAYER_ORDER, std::string("layerOrder(") + layerName(parseLayer(l, t[1].text)) + ", " +
                                         std::to_string(parseInt(l, t[2].text, "z")) + ")");
            lastFamily = -1;
            break;
        }
        case REC_PLAIN_TILE:
        case REC_ORDERED_TILE:
        case REC_AI_TILE: tileRecord(l, RecordKind(kind)); break;
        case REC_TILE_ANIMATION: {
            modifier(l, REC_TILE_ANIMATION, 0);
            if (t.size() != 3 && t.size() != 5) throw Fault(l.where, "expected: anim frames N [delay M] | anim delay M");
            int frames = -1, delay = -1;
            for (size_t i = 1; i + 1 < t.size(); i += 2) {
                int v = parseInt(l, t[i + 1].text, t[i].text.c_str());
                if (t[i].text == "frames" && frames < 0) frames = v;
                else if (t[i].text == "delay" && delay < 0) delay = v;
                else throw Fault(l.where, "unknown or repeated animation field '" + t[i].text + "'");
                if (v < 0 || (t[i].text == "delay" && v == 0))
                    throw Fault(l.where, "animation " + t[i].text + " out of range");
            }
            emit(l, REC_TILE_ANIMATION, "tileAnimation(" + std::to_string(frames) + ", " + std::to_string(delay) + ")");
            break;
        }
        case REC_TILE_REORDER:
            modifier(l, REC_TILE_REORDER, 0);
            need(l, 2, 2, "reorder Z");
            emit(l, REC_TILE_REORDER, "tileReorder(" + std::to_string(parseInt(l, t[1].text, "z")) + ")");
            break;
        case REC_TILE_OPACITY: {
            modifier(l, REC_TILE_OPACITY, 0);
            need(l, 2, 2, "opacity 0..255");
            int v = parseInt(l, t[1].text, "opacity");
            if (v < 0 || v > 255) throw Fault(l.where, "opacity out of 0..255");
            emit(l, REC_TILE_OPACITY, "tileOpacity(" + std::to_string(v) + ")");
            break;
        }
        case REC_SPAWNER: spawnerRecord(l); break;
        case REC_SPAWNER_SETTING: spawnerSetting(l); break;
        case REC_MAP_PAINT: {
            need(l, 6, 6, "paint X Y WIDTH HEIGHT CELLKIND");
            int v[4];
            for (int i = 0; i < 4; i++) v[i] = parseInt(l, t[1 + i].text, "paint field");
            if (v[2] < 0 || v[3] < 0) throw Fault(l.where, "paint size must not be negative");
            const StageKindName* k = findKind(cellKinds, l, t[5].text, "cell kind");
            paintCells(v[0], v[1], v[2], v[3], k->kind);
            emit(l, REC_MAP_PAINT, "mapPaint(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " +
                                       std::to_string(v[2]) + ", " + std::to_string(v[3]) + ", " +
                                       std::to_string(k->kind) + ")");
            lastFamily = -1;
            break;
        }
        case REC_KIND_COUNT: break;
        }
    }

    void setting(const Line& l) {
        need(l, 3, 3, "set TARGET VALUE");
        struct Target { const char* name; const char* code; bool isFloat; int tableSize; };
        static const Target targets[] = {
            {"borderLeft", "SET_BORDER_LEFT", false, 0}, {"borderRight", "SET_BORDER_RIGHT", false, 0},
            {"borderBottom", "SET_BORDER_BOTTOM", false, 0}, {"borderTop", "SET_BORDER_TOP", false, 0},
            {"spawnPlayerX", "SET_SPAWN_PLAYER_X", false, 0}, {"spawnPlayerY", "SET_SPAWN_PLAYER_Y", false, 0},
            {"speedRatioSky", "SET_SPEED_RATIO_SKY", true, 0}, {"speedRatioBG", "SET_SPEED_RATIO_BG", true, 0},
            {"speedRatioFront", "SET_SPEED_RATIO_FRONT", true, 0}, {"cameraX", "SET_CAMERA_X", true, 0},
            {"cameraY", "SET_CAMERA_Y", true, 0},
            {"zoom.x", "SET_ZOOM_X", false, 20}, {"zoom.y", "SET_ZOOM_Y", false, 20},
            {"zoom.width", "SET_ZOOM_WIDTH", false, 20}, {"zoom.height", "SET_ZOOM_HEIGHT", false, 20},
            {"zoom.factor", "SET_ZOOM_FACTOR", true, 20},
            {"bossBorder.x", "SET_ARENA_X", false, 10}, {"bossBorder.y", "SET_ARENA_Y", false, 10},
            {"bossBorder.width", "SET_ARENA_WIDTH", false, 10}, {"bossBorder.height", "SET_ARENA_HEIGHT", false, 10},
        };
        // Table targets are written name[i].field.
        std::string name = l.tokens[1].text;
        int index = 0;
        size_t open = name.find('[');
        if (open != std::string::npos) {
            size_t close = name.find(']', open);
            if (close == std::string::npos) throw Fault(l.where, "unclosed index in '" + name + "'");
            index = parseInt(l, name.substr(open + 1, close - open - 1), "index");
            name = name.substr(0, open) + name.substr(close + 1);
        }
        for (const Target& tg : targets) {
            if (name != tg.name) continue;
            if (tg.tableSize == 0 && open != std::string::npos) throw Fault(l.where, "'" + name + "' takes no index");
            if (tg.tableSize && (open == std::string::npos || index < 0 || index >= tg.tableSize))
                throw Fault(l.where, "index of '" + name + "' out of 0.." + std::to_string(tg.tableSize - 1));
            const std::string& v = l.tokens[2].text;
            if (tg.isFloat)
                emit(l, REC_SETTING, std::string("settingFloat(") + tg.code + ", " + std::to_string(index) + ", " +
                                         cFloat(parseFloat(l, v, name.c_str())) + ")");
            else
                emit(l, REC_SETTING, std::string("settingInt(") + tg.code + ", " + std::to_string(index) + ", " +
                                         std::to_string(parseInt(l, v, name.c_str())) + ")");
            return;
        }
        throw Fault(l.where, "unknown stage setting '" + l.tokens[1].text + "'");
    }

    void spawnerRecord(Line& l) {
        int annotated = takeSlot(l);
        need(l, 10, 10, "spawner \"IMAGE\" \"AINAME\" X Y KIND CAMERAOFFSET COUNT ANGLE SCALE [@SLOT]");
        auto& t = l.tokens;
        if (!t[1].quoted || !t[2].quoted) throw Fault(l.where, "image and AI name must be quoted");
        int x = parseInt(l, t[3].text, "x"), y = parseInt(l, t[4].text, "y");
        const SpawnerKind* k = findKind(spawnerKinds, l, t[5].text, "enemy kind");
        std::string prefix = std::string(k->name).substr(5);
        for (char& c : prefix) c = char(tolower((unsigned char)c));
        std::string image = k->image ? k->image : prefix + "walk0.png";
        if (t[2].text != prefix) throw Fault(l.where, "AI name of " + std::string(k->name) + " is \"" + prefix + "\"");
        if (t[1].text != image) throw Fault(l.where, "image of " + std::string(k->name) + " is \"" + image + "\"");
        int offset = parseInt(l, t[6].text, "camera offset");
        int count = parseInt(l, t[7].text, "count");
        if (count < 1) throw Fault(l.where, "count must be at least 1");
        float angle = parseFloat(l, t[8].text, "angle"), scale = parseFloat(l, t[9].text, "scale");
        int slot = 0;
        for (int i = 1; i < 200 && !slot; i++)
            if (!spawnerHeld[i]) slot = i;
        if (!slot) throw Fault(l.where, "reached max spawner");
        spawnerHeld[slot] = true;
        checkSlot(l, "spawner", slot, annotated);
        emit(l, REC_SPAWNER, "spawnerRecord(" + cString(t[1].text.c_str()) + ", " + cString(t[2].text.c_str()) + ", " +
                                 std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(k->kind) +
                                 ", " + std::to_string(offset) + ", " + std::to_string(count) + ", " + cFloat(angle) +
                                 ", " + cFloat(scale) + ")");
        lastFamily = 1;
    }

    void spawnerSetting(const Line& l) {
        modifier(l, REC_SPAWNER_SETTING, 1);
        static const std::map<std::string, const char*> settings = {
            {"interval", "SPAWNSET_INTERVAL"}, {"cooldown", "SPAWNSET_COOLDOWN"}, {"mount", "SPAWNSET_MOUNT"},
            {"entryState", "SPAWNSET_ENTRY_STATE"}, {"boss", "SPAWNSET_BOSS"}, {"miniboss", "SPAWNSET_MINIBOSS"},
            {"fixedPosition", "SPAWNSET_FIXED_POSITION"}, {"path", "SPAWNSET_PATH"},
            {"pathStep", "SPAWNSET_PATH_STEP"}};
        auto& t = l.tokens;
        if (t.size() < 2 || !settings.count(t[1].text)) throw Fault(l.where, "unknown spawner setting");
        if (t[1].text == "pathStep") {
            // One entry of the program: its index and its turn in eighths.
            need(l, 4, 4, "spawnerset pathStep INDEX -1|0|1");
            int i = parseInt(l, t[2].text, "path index"), v = parseInt(l, t[3].text, "path step");
            if (i < 0 || i >= PATH_STEPS) throw Fault(l.where, "path index out of 0.." + std::to_string(PATH_STEPS - 1));
            if (v < -1 || v > 1) throw Fault(l.where, "path steps are -1, 0 or 1");
            emit(l, REC_SPAWNER_SETTING, "spawnerPathStep(" + std::to_string(i) + ", " + std::to_string(v) + ")");
            return;
        }
        if (t[1].text == "path") {
            need(l, 2 + PATH_STEPS, 2 + PATH_STEPS, "spawnerset path followed by 20 steps of -1, 0 or 1");
            std::string name = "path" + std::to_string(st.id) + "_" + std::to_string(pathCount++);
            std::string arr = "static const short " + name + "[PATH_STEPS] = {";
            for (int i = 0; i < PATH_STEPS; i++) {
                int v = parseInt(l, t[2 + i].text, "path step");
                if (v < -1 || v > 1) throw Fault(l.where, "path steps are -1, 0 or 1");
                arr += (i ? ", " : "") + std::to_string(v);
            }
            st.paths.push_back(arr + "};");
            emit(l, REC_SPAWNER_SETTING, "spawnerSetting(SPAWNSET_PATH, 0, " + name + ")");
            return;
        }
        need(l, 3, 3, "spawnerset SETTING VALUE");
        int v = parseInt(l, t[2].text, t[1].text.c_str());
        if (v < 0 || v > 32767) throw Fault(l.where, "spawner setting out of 0..32767");
        emit(l, REC_SPAWNER_SETTING,
             std::string("spawnerSetting(") + settings.at(t[1].text) + ", " + std::to_string(v) + ")");
    }
};

void readStage(const std::string& file, StageData& st) {
    std::vector<Line> lines = readLines(file);
    if (lines.empty() || lines[0].tokens[0].text != "stage" || lines[0].tokens.size() < 2)
        throw Fault(file + ":1", "the first line must be: stage N kind=count ...");
    const Line& h = lines[0];
    st.file = file;
    st.headerWhere = h.where;
    st.id = parseInt(h, h.tokens[1].text, "stage number");
    std::set<int> seen;
    for (size_t i = 2; i < h.tokens.size(); i++) {
        const std::string& kv = h.tokens[i].text;
        size_t eq = kv.find('=');
        int kind = -1;
        for (int k = 0; k < REC_KIND_COUNT; k++)
            if (eq != std::string::npos && kv.substr(0, eq) == kindWords[k]) kind = k;
        if (kind < 0 || seen.count(kind)) throw Fault(h.where, "unknown or repeated count '" + kv + "'");
        seen.insert(kind);
        st.expected[kind] = parseInt(h, kv.substr(eq + 1), "count");
    }
    Builder b{st};
    for (size_t i = 1; i < lines.size(); i++) b.record(lines[i]);
    for (int k = 0; k < REC_KIND_COUNT; k++)
        if (st.counts[k] != st.expected[k])
            throw Fault(h.where, std::to_string(st.counts[k]) + " '" + kindWords[k] + "' records, the stage has " +
                                     std::to_string(st.expected[k]));
    if (st.id == kLiftStage && (!st.liftFronts || !st.liftBacks)) {
        std::string missing = !st.liftFronts && !st.liftBacks ? "front and back parts (TILEKIND_LIFTFRONT, TILEKIND_LIFTBACK)"
                            : !st.liftFronts                 ? "front parts (TILEKIND_LIFTFRONT)"
                                                              : "back parts (TILEKIND_LIFTBACK)";
        throw Fault(h.where, "stage " + std::to_string(kLiftStage) + " rides a lift, and the data has none of its " + missing);
    }
    for (bool held : b.tileHeld) st.tilesHeld += held;
    for (bool held : b.spawnerHeld) st.spawnersHeld += held;
    for (signed char c : b.cells) {
        st.solidCells += c == 1;
        st.hazardCells += c == 2;
    }
}

std::vector<IndexEntry> readIndex(const std::string& file) {
    std::vector<IndexEntry> out;
    std::set<int> ids;
    for (const Line& l : readLines(file)) {
        need(l, 7, 9, "N \"mapName\"|none \"mapNameShort\"|none \"mapDescriptionShort\"|none records=R tiles=T spawners=S [solid=C hazard=C]");
        IndexEntry e{};
        e.where = l.where;
        e.id = parseInt(l, l.tokens[0].text, "stage number");
        if (!ids.insert(e.id).second) throw Fault(l.where, "stage listed twice");
        for (int i = 0; i < 3; i++) {
            const Token& t = l.tokens[1 + i];
            if (!t.quoted && t.text != "none") throw Fault(l.where, "a title is quoted text or none");
            e.text[i] = t.text;
            e.hasText[i] = t.quoted;
        }
        const char* keys[3] = {"records=", "tiles=", "spawners="};
        int* vals[3] = {&e.records, &e.tiles, &e.spawners};
        for (int i = 0; i < 3; i++) {
            const std::string& s = l.tokens[4 + i].text;
            if (s.rfind(keys[i], 0) != 0) throw Fault(l.where, std::string("expected ") + keys[i] + "N");
            *vals[i] = parseInt(l, s.substr(strlen(keys[i])), keys[i]);
        }
        // Optional cell totals: solid=C hazard=C, both or neither.
        if (l.tokens.size() != 7) {
            const char* ckeys[2] = {"solid=", "hazard="};
            int* cvals[2] = {&e.solid, &e.hazard};
            if (l.tokens.size() != 9) throw Fault(l.where, "give both solid=C and hazard=C");
            for (int i = 0; i < 2; i++) {
                const std::string& s = l.tokens[7 + i].text;
                if (s.rfind(ckeys[i], 0) != 0) throw Fault(l.where, std::string("expected ") + ckeys[i] + "C");
                *cvals[i] = parseInt(l, s.substr(strlen(ckeys[i])), ckeys[i]);
            }
        }
        out.push_back(e);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::string outFile, indexFile;
    std::vector<std::string> stageFiles;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) outFile = argv[++i];
        else if (a == "--index" && i + 1 < argc) indexFile = argv[++i];
        else stageFiles.push_back(a);
    }
    if (outFile.empty() || indexFile.empty()) {
        std::fprintf(stderr, "usage: stagegen --out FILE.cpp --index index.txt stage files...\n");
        return 2;
    }
    try {
        std::vector<IndexEntry> index = readIndex(indexFile);
        std::map<int, StageData> stages;
        for (const std::string& f : stageFiles) {
            StageData st;
            readStage(f, st);
            const IndexEntry* entry = nullptr;
            for (const IndexEntry& e : index)
                if (e.id == st.id) entry = &e;
            if (!entry) throw Fault(st.headerWhere, "stage " + std::to_string(st.id) + " is not in the index");
            if (stages.count(st.id)) throw Fault(st.headerWhere, "stage " + std::to_string(st.id) + " given twice");
            if (int(st.records.size()) != entry->records)
                throw Fault(st.headerWhere, std::to_string(st.records.size()) + " records, the index gives " +
                                                std::to_string(entry->records));
            if (st.tilesHeld != entry->tiles)
                throw Fault(st.headerWhere, std::to_string(st.tilesHeld) + " tile slots held, the index gives " +
                                                std::to_string(entry->tiles));
            if (st.spawnersHeld != entry->spawners)
                throw Fault(st.headerWhere, std::to_string(st.spawnersHeld) + " spawners, the index gives " +
                                                std::to_string(entry->spawners));
            if (entry->solid >= 0 && st.solidCells != entry->solid)
                throw Fault(st.headerWhere, std::to_string(st.solidCells) + " solid cells painted, the index gives " +
                                                std::to_string(entry->solid));
            if (entry->hazard >= 0 && st.hazardCells != entry->hazard)
                throw Fault(st.headerWhere, std::to_string(st.hazardCells) + " hazard cells painted, the index gives " +
                                                std::to_string(entry->hazard));
            stages[st.id] = st;
        }
        std::ostringstream o;
        o << "// Generated by stagegen from Classes/stages/data; edit the data files instead.\n"
          << "#include \"stages/stage_records.h\"\n\n";
        for (auto& [id, st] : stages) {
            for (const std::string& p : st.paths) o << p << "\n";
            o << "static const StageRecord stage" << id << "[] = {\n";
            for (const std::string& r : st.records) o << "    " << r << ",\n";
            o << "};\n\n";
        }
        o << "const StageInfo stageCatalogue[] = {\n";
        for (const IndexEntry& e : index) {
            bool has = stages.count(e.id) > 0;
            auto title = [&](int i) { return e.hasText[i] ? cString(e.text[i].c_str()) : std::string("nullptr"); };
            o << "    {" << e.id << ", " << title(0) << ", " << title(1) << ", " << title(2) << ", " << e.records << ", " << e.tiles << ", " << e.spawners << ", "
              << (has ? "stage" + std::to_string(e.id) : std::string("nullptr")) << ", "
              << (has ? std::to_string(stages[e.id].records.size()) : std::string("0")) << ", "
              << (has ? std::to_string(stages[e.id].authored) : std::string("0")) << "},\n";
        }
        o << "};\nconst int stageCatalogueSize = " << index.size() << ";\n";
        std::string tmp = outFile + ".tmp";
        {
            std::ofstream out(tmp);
            out << o.str();
            if (!out) throw Fault(outFile + ":0", "cannot write");
        }
        if (std::rename(tmp.c_str(), outFile.c_str()) != 0) throw Fault(outFile + ":0", "cannot write");
    } catch (const Fault& f) {
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
    return 0;
}
