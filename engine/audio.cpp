/*
 * Stands in for a sound device by keeping only the music's name, its flags and the volumes. Every
 * call also goes through record(), which stores it only while recording is on, and count() then
 * searches that list.
 */
#include "engine/audio.h"
#include <cstdio>

namespace eng {

AudioEngine* AudioEngine::getInstance() { static AudioEngine a; return &a; }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Clears a pause left from earlier, or the new music would not report as playing.
    music_ = file; musicPlaying_ = true; musicPaused_ = false;
    record("playMusic", file + (loop ? "" : " once"));
}
// The file name stays, so currentMusic() still names the stopped music.
void AudioEngine::stopBackgroundMusic() { musicPlaying_ = false; musicPaused_ = false; record("stopMusic"); }
void AudioEngine::pauseBackgroundMusic() { musicPaused_ = true; record("pauseMusic"); }
void AudioEngine::resumeBackgroundMusic() { musicPaused_ = false; record("resumeMusic"); }
unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    record("playEffect", file + (loop ? " loop" : ""));
    // Ids rise from 1 whether or not the call was recorded.
    return nextEffect_++;
}
void AudioEngine::stopEffect(unsigned id) { record("stopEffect", std::to_string(id)); }
void AudioEngine::pauseAllEffects() { record("pauseEffects"); }
void AudioEngine::resumeAllEffects() { record("resumeEffects"); }
void AudioEngine::stopAllEffects() { record("stopEffects"); }
void AudioEngine::preloadEffect(const std::string& file) { record("preloadEffect", file); }
void AudioEngine::setBackgroundMusicVolume(float v) {
    musicVolume_ = v;
    char b[32]; snprintf(b, sizeof b, "%g", double(v)); record("musicVolume", b);
}
void AudioEngine::setEffectsVolume(float v) {
    effectsVolume_ = v;
    char b[32]; snprintf(b, sizeof b, "%g", double(v)); record("effectsVolume", b);
}

size_t AudioEngine::count(const std::string& verb, const std::string& arg) const {
    size_t n = 0;
    // An empty arg matches any; otherwise the whole text must match, including a " loop" or "
    // once" suffix.
    for (const auto& c : calls_) if (c.verb == verb && (arg.empty() || c.arg == arg)) ++n;
    return n;
}

} // namespace eng
