#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <optional>

#include "engine/assets/FileStart.h"
#include "engine/core/runtime/Engine.h"

namespace engine {
namespace {

/// Enough for the header of every clip that the game's content compiler writes: a RIFF header, its format and the
/// start of its data.
constexpr size_t kHeadBytes = 256;
constexpr uint16_t kPcm = 1;
constexpr uint16_t kBitsPerSample = 16;

uint32_t Little(std::string_view bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t index = 0; index < size; ++index) {
        value |= uint32_t{static_cast<uint8_t>(bytes[at + index])} << (8 * index);
    }
    return value;
}

struct Header {
    int sampleRate = 0;
    size_t frames = 0;
};

/// The rate and the samples' count of a 16-bit mono PCM file, from its start; nothing for any other file, or a start
/// that does not reach the data, which the whole decoder then reads (and names the fault of, if it has one).
std::optional<Header> ReadHeader(std::string_view head) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;
    std::optional<Header> header;
    bool formatRead = false;
    for (size_t at = 12; at + 8 <= head.size();) {
        const std::string_view id = head.substr(at, 4);
        const uint32_t size = Little(head, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > head.size()) return std::nullopt;
            if (Little(head, body, 2) != kPcm || Little(head, body + 2, 2) != 1 ||
                Little(head, body + 14, 2) != kBitsPerSample) {
                return std::nullopt;
            }
            header = Header{.sampleRate = static_cast<int>(Little(head, body + 4, 4))};
            formatRead = true;
        } else if (id == "data") {
            if (!formatRead || header->sampleRate <= 0) return std::nullopt;
            header->frames = size / sizeof(int16_t);
            return header;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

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

std::shared_ptr<Asset> AudioClip::DecodeStart(FileStart file) {
    if (!file.readWhole) return Decode({std::move(file.name), std::move(file.head)});
    if (!Engine::Sounds()) {
        if (const std::optional<Header> header = ReadHeader(file.head)) {
            auto clip = std::make_shared<AudioClip>();
            clip->sampleRate = header->sampleRate;
            clip->mUnreadFrames_ = header->frames;
            return clip;
        }
    }
    std::optional<std::string> whole = file.readWhole();
    if (!whole) throw std::runtime_error("it cannot be read");
    return Decode({std::move(file.name), std::move(*whole)});
}

std::shared_ptr<AudioClip> AudioClip::FindByKey(std::string_view path) {
    return std::dynamic_pointer_cast<AudioClip>(LoadFileStart(path, kExtension, kHeadBytes, &DecodeStart));
}

}  // namespace engine
