// Scripted host events, one per line: "<display frame> <verb> <args>"; '#' starts a comment.
// Verbs: tap X Y | down ID X Y | move ID X Y | up ID X Y | background | foreground |
//        dump FILE | snapshot FILE | type TEXT | settle | quit. Points are window pixels, y from the top.
// "type" types TEXT (the rest of the line) into the open text box and presses return;
// "settle" waits, up to 20 s of real time, until no request to a server is in flight.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace host {

struct ScriptEvent {
    int frame = 0;
    std::string verb;
    int id = 0;
    float x = 0, y = 0;
    std::string file;
    int line = 0;
};

// What a script may ask for: display frames up to lastFrame, points no further outside
// the window than its own size.
struct ScriptLimits {
    int lastFrame = kMaxFrame;
    int width = 1100, height = 740;
    static const int kMaxFrame = 100000000;
};

// Longest text one "type" line takes.
const size_t kMaxTypedText = 1000;

// A tap is a finger's press: down, then up this many display frames later.
const int kTapHoldFrames = 6;

// Parses a script text; on a bad line returns false with "NAME:LINE: what was wrong".
// The events come out in frame order (lines of one frame in file order).
bool parseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& out, std::string& error,
                 const ScriptLimits& limits = ScriptLimits());
// As parseScript; a folder or a file that cannot be read is refused with its reason.
bool parseScriptFile(const std::string& path, std::vector<ScriptEvent>& out, std::string& error,
                     const ScriptLimits& limits = ScriptLimits());

// Plays parsed events frame by frame. A tap becomes a "down" with its own touch id and an
// "up" kTapHoldFrames later; ups due on a frame come before that frame's own events.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Hands every event due on display frame f to act, taps already split.
    void play(long f, const std::function<void(const ScriptEvent&)>& act);
    bool done() const { return next_ >= events_.size() && ups_.empty(); }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    std::deque<ScriptEvent> ups_; // due frames never decrease: taps come in frame order
    int tapId_ = 1000;
};

} // namespace host
