// Audio: music and effects with pause, resume and volume. Plays nothing; records every
// call while a test asks for it.
#pragma once
#include <string>
#include <vector>

namespace eng {

struct AudioCall {
    std::string verb; // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect", ...
    std::string arg;
};

class AudioEngine {
public:
    static AudioEngine* getInstance();
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& currentMusic() const { return music_; }
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void setBackgroundMusicVolume(float v);
    void setEffectsVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    float getEffectsVolume() const { return effectsVolume_; }

    void setRecording(bool on) { recording_ = on; }
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Nothing playing, full volumes, no calls: as a new process starts.
    void reset() { *this = AudioEngine(); }
    size_t count(const std::string& verb, const std::string& arg = "") const;

private:
    void record(const char* verb, const std::string& arg = "") {
        if (recording_) calls_.push_back(AudioCall{verb, arg});
    }
    std::vector<AudioCall> calls_;
    bool recording_ = false;
    std::string music_;
    bool musicPlaying_ = false, musicPaused_ = false;
    unsigned nextEffect_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

} // namespace eng
