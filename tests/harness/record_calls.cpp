// Tests read what the game asked of the host and the audio engine, so the test program
// keeps the call records the game program goes without.
#include "engine/audio.h"
#include "sdk/jni/host_methods.h"

namespace {
const bool recordingOn = [] {
    jni::HostMethods::getInstance()->setRecording(true);
    eng::AudioEngine::getInstance()->setRecording(true);
    return true;
}();
}
