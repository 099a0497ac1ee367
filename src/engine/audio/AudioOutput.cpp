#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include "engine/core/runtime/Engine.h"

namespace engine {
namespace {

/// About 23 ms.
constexpr Uint16 kBufferSamples = 1024;

void FillBuffer(void* mixer, Uint8* bytes, int size) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
}

}  // namespace

AudioOutput::~AudioOutput() {
    if (!mDevice_) return;
    SDL_CloseAudioDevice(mDevice_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::OpenDevice() {
    const SDL_AudioSpec wanted{.freq = Mixer::kSampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 1,
                               .samples = kBufferSamples,
                               .callback = FillBuffer,
                               .userdata = &mMixer_};
    if (!mDevice_ && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        mDevice_ = SDL_OpenAudioDevice(nullptr, /*iscapture=*/0, &wanted, nullptr, /*allowed_changes=*/0);
        if (!mDevice_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!mDevice_) Log::Info("There is no sound device, so the game is silent: {}", SDL_GetError());
    return mDevice_ != 0;
}

void AudioOutput::Step() {
    if (mDevice_) SDL_PauseAudioDevice(mDevice_, !Engine::Current().IsFocused());
}

}  // namespace engine
