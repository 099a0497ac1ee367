#include "engine/audio/AudioClip.h"

#include <SDL.h>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Decode(AssetFile file) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 size = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    if (!SDL_LoadWAV_RW(stream, /*freesrc=*/1, &format, &data, &size)) throw std::runtime_error(SDL_GetError());
    const std::unique_ptr<Uint8, void (*)(Uint8*)> owner(data, SDL_FreeWAV);
    if (format.format != AUDIO_S16SYS || format.channels != 1) throw std::runtime_error("it is not 16-bit mono");

    auto clip = std::make_shared<AudioClip>();
    const auto* first = reinterpret_cast<const int16_t*>(data);
    clip->samples.assign(first, first + size / sizeof(int16_t));
    clip->sampleRate = format.freq;
    return clip;
}

}  // namespace engine
