// The engine layer's promises that the game relies on.
#include "engine/dictionary.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/user_default.h"
#include <gtest/gtest.h>
#include "harness/fresh_process.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {
// A folder that lives as long as the object. Declare it before whatever reads from it, since
// locals are destroyed in reverse order and the folder goes with this one.
struct TempDir {
    std::string path;
    // mkdtemp writes the final name over the X's in its argument, so the template has to be a
    // writable array and not a string literal.
    TempDir() { char t[] = "/tmp/gk-eng-XXXXXX"; path = mkdtemp(t); }
    ~TempDir() { (void)!system(("rm -rf '" + path + "'").c_str()); }
};
// Counts its live instances so that a test can see when a reference is really dropped. The tests
// compare against absolute numbers, so an instance leaked by one test would upset the next in the
// same process.
struct Counted : eng::Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;
} // namespace

// The count is read on both sides of the loop: still 1 after autorelease, which only hands the
// reference to the pool, and 0 once a frame has run and drained it.
TEST(Engine, AutoreleasePoolReleasesAtTheEndOfTheFrame) {
    auto* c = new Counted();
    c->autorelease();
    EXPECT_EQ(Counted::alive, 1);
    eng::Director::getInstance()->mainLoop();
    EXPECT_EQ(Counted::alive, 0);
}

// With z 5, 1 and 5 the order is b, a, c: the lowest z comes first, and a precedes c because it
// was added earlier.
TEST(Engine, ChildrenSortByZThenInsertionOrder) {
    eng::Node* parent = eng::Node::create();
    eng::Node *a = eng::Node::create(), *b = eng::Node::create(), *c = eng::Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, 1);
    parent->addChild(c, 5);
    EXPECT_EQ(parent->getChildren(), (std::vector<eng::Node*>{b, a, c}));
    parent->reorderChild(a, 5); // given its z again: now the latest of its z
    EXPECT_EQ(parent->getChildren(), (std::vector<eng::Node*>{b, c, a}));
    parent->removeChild(c);
    EXPECT_EQ(parent->getChildren(), (std::vector<eng::Node*>{b, a}));
    // Nodes from create() belong to the pool, and no frame runs here, so the test drains it by
    // hand to leave nothing to the next one.
    eng::AutoreleasePool::drain();
}

TEST(Engine, DictionaryKeepsOrderAndToleratesRemovalDuringAWalk) {
    eng::Dictionary<Counted> d;
    // The dictionary keeps its own reference, so releasing the one from new leaves it the sole
    // owner and a removal destroys the object.
    for (const char* k : {"c", "a", "b", "d"}) d.setObject(new Counted(), k), d.objectForKey(k)->release();
    EXPECT_EQ(d.allKeys(), (std::vector<std::string>{"c", "a", "b", "d"}));
    std::vector<std::string> seen;
    d.forEach([&](const std::string& k, Counted*) {
        seen.push_back(k);
        // Changes the dictionary from inside its own walk: the entry being visited goes, b goes
        // before its turn, and e is added at the end. The walk must then skip b and still reach e,
        // which leaves c, d and e.
        if (k == "a") { d.removeObjectForKey("a"); d.removeObjectForKey("b"); d.setObject(new Counted(), "e"); d.objectForKey("e")->release(); }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "a", "d", "e"}));
    EXPECT_EQ(d.count(), 3u);
    d.removeAll();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Engine, SchedulerTimersHonourIntervalAndRepeat) {
    eng::Node* n = eng::Node::create();
    // No parent holds this node, so the test keeps a reference and calls onEnter and onExit
    // itself, as entering and leaving a scene would.
    n->retain();
    n->onEnter();
    int runs = 0;
    n->schedule("t", [&](float) { ++runs; }, 0.05f, 2);
    // Sixty steps make one second, room for about twenty runs at 0.05 s, so it is the repeat count
    // that stops the timer at three.
    for (int i = 0; i < 60; ++i) eng::Director::getInstance()->getScheduler()->update(1.0f / 60);
    EXPECT_EQ(runs, 3) << "repeat 2 means three runs";
    n->onExit();
    n->release();
    eng::AutoreleasePool::drain();
}

TEST(Engine, PictureSizesComeFromThePngHeaderOrTheTable) {
    TempDir dir;
    // A 1 x 1 PNG is enough: only the header is read.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0, 37, 0, 0, 0, 19, 8, 6, 0, 0, 0};
    { std::ofstream(dir.path + "/real.png", std::ios::binary).write((const char*)png, sizeof png); }
    { std::ofstream(dir.path + "/pictures.txt") << "# comment\nchar?walk*.png 120 160\nfoo.png 10 20\n"; }
    { std::ofstream(dir.path + "/files.txt") << "*.fnt\n"; }
    // Made after the tables are written, and after dir, so it is undone before the folder is
    // deleted.
    ScopedResourceRoot pictures(dir.path);
    eng::Size s;
    // real.png has no line in pictures.txt, so 37 x 19 can only come from the file itself.
    // char3walk7.png is the reverse: no such file exists, and its size comes from the pattern,
    // with ? taking the 3 and * the 7.
    ASSERT_TRUE(eng::TextureCache::getInstance()->lookup("real.png", s));
    EXPECT_EQ(s, eng::Size(37, 19));
    ASSERT_TRUE(eng::TextureCache::getInstance()->lookup("char3walk7.png", s));
    EXPECT_EQ(s, eng::Size(120, 160));
    EXPECT_FALSE(eng::TextureCache::getInstance()->lookup("missing.png", s));
    EXPECT_EQ(eng::Sprite::create("missing.png"), nullptr);
    eng::Sprite* sp = eng::Sprite::create("foo.png");
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->getContentSize(), eng::Size(10, 20));
    // A failed change must leave the sprite with the picture it had.
    EXPECT_FALSE(sp->setTexture("missing.png"));
    EXPECT_EQ(sp->getTextureName(), "foo.png");
    // files.txt lists only *.fnt, so the first font counts as present though no file was written,
    // and the second is missing.
    EXPECT_NE(eng::LabelBMFont::create("hi", "x.fnt"), nullptr);
    EXPECT_EQ(eng::LabelBMFont::create("hi", "x.ttf"), nullptr);
    eng::AutoreleasePool::drain();
}

// A label given a width keeps it and breaks its lines at blanks to fit 16-point cells;
// without one it is as wide as its longest line.
TEST(Engine, LabelWidthWrapsLinesAtBlanks) {
    // A width of 128 holds 8 cells: "ONE TWO" takes 7 and THREE no longer fits. A word longer than
    // the line stays whole, as VERYLONGWORD does in 4 cells, and the label still reports the width
    // it was given. Width 0 means no wrapping, and an empty text still counts as one line.
    const struct { const char* text; float width; std::vector<std::string> lines; float shownWidth; } cases[] = {
        {"ONE TWO\nTHREE", 0, {"ONE TWO", "THREE"}, 7 * 16},
        {"ONE TWO THREE", 128, {"ONE TWO", "THREE"}, 128},
        {"OTHER  DEVICES!", 96, {"OTHER", "DEVICES!"}, 96}, // the blanks at the break go
        {"A VERYLONGWORD B", 64, {"A", "VERYLONGWORD", "B"}, 64},
        {"FITS", 448, {"FITS"}, 448},
        {"", 448, {""}, 448},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        eng::LabelBMFont* l = eng::LabelBMFont::create(c.text, "obelix0.fnt");
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getAlignment(), eng::TextHAlignment::Left);
        l->setWidth(c.width);
        EXPECT_EQ(l->getLines(), c.lines);
        EXPECT_EQ(l->getString(), c.text) << "the text itself is kept";
        EXPECT_EQ(l->getContentSize(), eng::Size(c.shownWidth, 32.0f * float(c.lines.size())));
    }
    eng::LabelBMFont* l = eng::LabelBMFont::create("ONE TWO THREE", "obelix0.fnt");
    l->setWidth(128);
    l->setString("FOUR FIVE SIX");
    // "FIVE SIX" is exactly 8 cells, so a line that just fills the width is not broken.
    EXPECT_EQ(l->getLines(), (std::vector<std::string>{"FOUR", "FIVE SIX"})) << "a new text wraps to the width";
    eng::AutoreleasePool::drain();
}

// Restores the resource root, the search paths and the tables a test changes.
struct ResourceRootGuard {
    // Both fields are read when the guard is made, so it has to come before the first change to
    // the root or the paths.
    std::string root = eng::FileUtils::getInstance()->getResourceRoot();
    std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
    ~ResourceRootGuard() {
        eng::FileUtils::getInstance()->setResourceRoot(root);
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        // Reloads last, so that the tables are read from the restored root and not from the test's
        // folder.
        eng::TextureCache::getInstance()->reload();
    }
};

// Its size differs from the sizes the tables below give, so a lookup's answer shows whether the
// file or the table supplied it.
static const unsigned char kPng37x19[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                           0, 0, 0, 37, 0, 0, 0, 19, 8, 6, 0, 0, 0};

TEST(Engine, PictureAnswersAreKeptUntilTheSearchPathsChange) {
    ResourceRootGuard guard;
    TempDir dir;
    std::string png = dir.path + "/real.png";
    { std::ofstream(png, std::ios::binary).write((const char*)kPng37x19, sizeof kPng37x19); }
    { std::ofstream(dir.path + "/pictures.txt") << "real.png 5 6\n"; }
    { std::ofstream(dir.path + "/files.txt") << "*.fnt\n"; }
    eng::FileUtils::getInstance()->setResourceRoot(dir.path);
    eng::FileUtils::getInstance()->setSearchPaths({});
    // Reload follows the new root and the emptied search paths, so no answer or table from an
    // earlier test is left.
    eng::TextureCache::getInstance()->reload();
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::Size s;
    ASSERT_TRUE(cache->lookup("real.png", s));
    EXPECT_EQ(s, eng::Size(37, 19));
    // With the file gone, a fresh lookup could only give the table's 5 x 6, so 37 x 19 proves that
    // the answer was kept.
    std::remove(png.c_str());
    ASSERT_TRUE(cache->lookup("real.png", s)) << "answered from what the first lookup found";
    EXPECT_EQ(s, eng::Size(37, 19));
    // The added folder does not exist; the change of paths alone is what makes the cache forget
    // its answers.
    eng::FileUtils::getInstance()->addSearchPath("more");
    ASSERT_TRUE(cache->lookup("real.png", s)) << "looked up again: now the table's size";
    EXPECT_EQ(s, eng::Size(5, 6));
}

// Names that would reach outside the search folders, or that no file name can hold,
// are missing even where a file of that name exists and the table matches anything.
TEST(Engine, PictureNamesThatLeaveTheSearchFoldersAreMissing) {
    ResourceRootGuard guard;
    TempDir dir;
    // The root is one level below the temporary folder, so that outside.png is a real file just
    // above it.
    std::string res = dir.path + "/res";
    ASSERT_EQ(system(("mkdir -p '" + res + "/sub'").c_str()), 0);
    for (const std::string& f : {dir.path + "/outside.png", res + "/sub/inside.png"})
        std::ofstream(f, std::ios::binary).write((const char*)kPng37x19, sizeof kPng37x19);
    { std::ofstream(res + "/pictures.txt") << "*.png 8 8\n"; }
    { std::ofstream(res + "/files.txt") << "*\n"; }
    eng::FileUtils::getInstance()->setResourceRoot(res);
    eng::FileUtils::getInstance()->setSearchPaths({});
    eng::TextureCache::getInstance()->reload();
    eng::TextureCache* cache = eng::TextureCache::getInstance();

    // Exactly kMaxNameLength characters with the ending, the longest name allowed; the case with
    // one more letter in front goes over by one.
    std::string longest = std::string(eng::FileUtils::kMaxNameLength - 4, 'a') + ".png";
    // The tables match every name, so a false here comes from the name's form alone. The name with
    // a NUL is given its length, 8, because a plain literal would end at "nul".
    struct { std::string name; bool found; } cases[] = {
        {"sub/inside.png", true},
        {"plain.png", true},
        {longest, true},
        {"a" + longest, false},
        {"../outside.png", false},
        {"sub/../../outside.png", false},
        {dir.path + "/outside.png", false},
        {"./plain.png", false},
        {"sub//inside.png", false},
        {"sub/", false},
        {"back\\slash.png", false},
        {std::string("nul\0.png", 8), false},
        {"line\nbreak.png", false},
        {"del\x7f.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        eng::Size s;
        EXPECT_EQ(cache->lookup(c.name, s), c.found) << c.name;
        // The second question may be answered from what the first one left, and a refusal has to
        // hold there too.
        EXPECT_EQ(cache->lookup(c.name, s), c.found) << c.name << " (asked again)";
        EXPECT_EQ(cache->fileExists(c.name), c.found) << c.name;
        EXPECT_EQ(eng::Sprite::create(c.name) != nullptr, c.found) << c.name;
    }
    eng::Size s;
    ASSERT_TRUE(cache->lookup("sub/inside.png", s));
    // The table would say 8 x 8, so this also shows that a real file goes before a pattern.
    EXPECT_EQ(s, eng::Size(37, 19)) << "the real file inside the root";
    eng::AutoreleasePool::drain();
}

TEST(Engine, StoreKeepsTypesMissingEntriesAndBinaryValuesAcrossAFlush) {
    TempDir dir;
    // The path is set before the purge, so the next getInstance opens its store in this folder.
    eng::FileUtils::getInstance()->setWritablePath(dir.path);
    eng::UserDefault::purge();
    eng::UserDefault* s = eng::UserDefault::getInstance();
    std::string binary;
    for (int c = 1; c < 256; ++c) binary += char(c);
    // Adds the one byte value the loop leaves out, in the middle of the text, so a value cut at a
    // NUL would lose its tail.
    binary += std::string("\0tail", 5);
    s->setStringForKey("bin", binary);
    s->setStringForKey("empty", "");
    s->setFloatForKey("f", 0.1f);
    s->setIntegerForKey("i", -7);
    s->setBoolForKey("b", true);
    ASSERT_TRUE(s->flush());
    // Drops the store in memory, so that the checks below read what the flush wrote; s has to be
    // fetched again.
    eng::UserDefault::purge();
    s = eng::UserDefault::getInstance();
    EXPECT_EQ(s->getStringForKey("bin"), binary);
    EXPECT_TRUE(s->hasKey("empty"));
    EXPECT_FALSE(s->hasKey("absent"));
    EXPECT_EQ(s->getStringForKey("absent", "def"), "def");
    // Compared exactly: the float must come back from the file without rounding.
    EXPECT_EQ(s->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(s->getIntegerForKey("i"), -7);
    EXPECT_TRUE(s->getBoolForKey("b"));
    EXPECT_FALSE(std::ifstream(s->filePath() + ".new").good()) << "no half-written file is left";
}

TEST(Engine, AnUnreadableStoreIsMovedAsideNotOverwritten) {
    TempDir dir;
    eng::FileUtils::getInstance()->setWritablePath(dir.path);
    const std::string path = dir.path + "/" + eng::UserDefault::fileName();
    for (const std::string& junk : {std::string("garbage"), std::string("GKSTORE1\ns3:key99:x\n")}) {
        SCOPED_TRACE(junk);
        { std::ofstream(path, std::ios::binary) << junk; }
        // Purged after the junk is written, so each pass loads its own file.
        eng::UserDefault::purge();
        eng::UserDefault* s = eng::UserDefault::getInstance();
        EXPECT_EQ(s->size(), 0u);
        EXPECT_TRUE(eng::logContains("moved aside"));
        // Writing and flushing puts a new store at the same path, the moment at which the
        // unreadable file would be lost had it stayed there.
        s->setIntegerForKey("x", 1);
        s->flush();
        std::ifstream aside(path + ".unreadable");
        std::stringstream ss;
        ss << aside.rdbuf();
        if (junk == "garbage") { EXPECT_EQ(ss.str(), junk); }
        // Frees the names for the next pass, which moves its own file aside.
        std::remove((path + ".unreadable").c_str());
        std::remove((path + ".unreadable.1").c_str());
    }
}
