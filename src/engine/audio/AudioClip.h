#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

struct FileStart;

/// A sound, as 16-bit mono samples. In a run that nobody hears, its samples are left unread and only its length is
/// known.
class AudioClip final : public Asset {
public:
    static constexpr std::string_view kExtension = ".wav";
    static std::shared_ptr<AudioClip> Decode(AssetFile file);
    /// The clip of that path, loaded as Assets::Load loads it.
    static std::shared_ptr<AudioClip> FindByKey(std::string_view path);

    /// In seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate); }
    /// Its samples' count, whether or not they were read.
    size_t Frames() const { return samples.empty() ? mUnreadFrames_ : samples.size(); }

    std::vector<int16_t> samples;
    int sampleRate = 1;

private:
    static std::shared_ptr<Asset> DecodeStart(FileStart file);

    size_t mUnreadFrames_ = 0;
};

}  // namespace engine
