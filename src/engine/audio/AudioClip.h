#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

/// A sound, as 16-bit mono samples.
class AudioClip final : public Asset {
public:
    static constexpr std::string_view kExtension = ".wav";
    static std::shared_ptr<AudioClip> Decode(AssetFile file);

    /// In seconds.
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

    std::vector<int16_t> samples;
    int sampleRate = 1;
};

}  // namespace engine
