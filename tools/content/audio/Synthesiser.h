#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/audio/Tone.h"
#include "engine/core/data/Xml.h"

namespace content {

/// Turns the <Sound> elements of the audio sources into samples. Everything here throws engine::ContentError.
class Synthesiser {
public:
    void AddInstrument(const engine::XmlElement& instrument);
    /// Samples from -1 to 1 at kSampleRate.
    std::vector<float> Render(const engine::XmlElement& sound) const;

    static std::string ToWav(const std::vector<float>& samples);

private:
    /// Returns the time at which the track ends.
    float RenderTrack(const engine::XmlElement& track, float stepSeconds, std::vector<float>& mix) const;

    std::map<std::string, std::vector<Tone>, std::less<>> mInstruments_;
};

}  // namespace content
