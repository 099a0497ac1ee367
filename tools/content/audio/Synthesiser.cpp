/*
 * Mixes the tones and tracks of a sound into one buffer of floats and encodes such a buffer as a
 * WAV file. Instruments are named lists of tones and have to be added before a sound whose tracks
 * use them is rendered. Every tone adds itself to the shared mix, which grows as needed. Echo,
 * loop folding and scaling then run over the whole mix, in that order.
 */
#include "content/audio/Synthesiser.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/data/Register.h"

namespace content {

using namespace engine;

struct SoundSettings {
    float peak = 0.5f;
    float tempo = 120.f;
    bool loop = false;
    /// Seconds and feedback.
    Vec2 echo{0.f};
};

struct TrackSettings {
    std::string instrument;
    float volume = 1.f;
    /// In steps.
    int at = 0;
    /// Steps to each note.
    int pace = 1;
    /// The track plays once for each of these, moved by that many semitones.
    std::vector<int> passes{0};
};

namespace {

constexpr int kStepsPerBeat = 4;
constexpr float kLongestSeconds = 300.f;

template <class Settings>
Settings ReadAttributes(const XmlElement& element) {
    Settings settings;
    // A copy without text or children, so that only the attributes are read as settings.
    const XmlElement attributesOnly{element.name, {}, element.attributes, {}, element.where};
    FieldReader().ReadFields(TypeInfo::Of(typeid(Settings)), &settings, attributesOnly, {"name"});
    return settings;
}

Tone ReadTone(const XmlElement& element) {
    if (element.name != "Tone") element.Refuse(fmt::format("<{}> does not belong here", element.name));
    const auto tone = ReadAttributes<Tone>(element);
    // Sliding takes a ratio of the two pitches, and the envelope divides by the release, so zero
    // is refused here. A cut-off starting at 0 turns the low-pass off, and its end is then free to
    // be 0 as well.
    if (std::min({tone.pitch.x, tone.pitch.y, tone.length, tone.release}) <= 0.f || tone.at < 0.f ||
        tone.at + tone.length + tone.release > kLongestSeconds || (tone.lowpass.x > 0.f && tone.lowpass.y <= 0.f)) {
        element.Refuse("a tone's pitch, cut-off or times are out of range");
    }
    return tone;
}

/// "A4", "C#3" or "Eb5".
float NoteHertz(std::string_view note, const XmlElement& track) {
    // The position in this string is the number of semitones above C: C is 0, E is 4, F is 5 and B
    // is 11.
    const size_t letter = note.empty() ? std::string_view::npos : std::string_view("C D EF G A B").find(note[0]);
    const int accidental = note.size() < 3 ? 0 : (note[1] == '#') - (note[1] == 'b');
    const auto octave = note.empty() ? std::nullopt : TryParse<uint8_t>(note.substr(accidental ? 2 : 1));
    if (letter == std::string_view::npos || !octave) track.Refuse(fmt::format("\"{}\" is no note", note));
    constexpr int kA4 = 4 * 12 + 9;
    // "Eb5" gives 5 * 12 + 4 - 1 = 63, which is 6 semitones above the 57 of A4, so about 622 Hz.
    return 440.f * std::exp2(static_cast<float>(*octave * 12 + static_cast<int>(letter) + accidental - kA4) / 12);
}

void AddEcho(std::vector<float>& mix, Vec2 echo) {
    constexpr int kRepeatsHeard = 5;
    const auto delay = static_cast<size_t>(Clamp01(echo.x) * kSampleRate);
    if (delay == 0) return;
    // Room for five repeats: a delay of 0.25 s is 8000 samples and adds 40000.
    mix.resize(mix.size() + delay * kRepeatsHeard);
    // Runs forwards over samples that already hold their echo, so repeats feed further repeats.
    // With a feedback of 0.5 they come at 0.5, 0.25, 0.125 and so on.
    for (size_t i = delay; i < mix.size(); ++i) mix[i] += mix[i - delay] * echo.y;
}

/// What rings on past the end of a loop sounds over its beginning, so that there is no seam.
void FoldTail(std::vector<float>& mix, size_t length) {
    // The remainder lets a tail longer than the loop wrap several times: with a length of 100,
    // sample 250 lands on 50.
    for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    // This also lengthens a mix that stops early, so rests at the end of a loop are kept as
    // silence.
    mix.resize(length);
}

void AppendLittleEndian(std::string& bytes, size_t number, int size) {
    // Lowest byte first. A negative sample converts to a large size_t whose low two bytes are its
    // 16-bit two's complement form.
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(number >> (8 * i));
}

}  // namespace

void Synthesiser::AddInstrument(const XmlElement& instrument) {
    const auto [entry, added] = mInstruments_.try_emplace(instrument.Required("name"));
    if (!added) instrument.Refuse("there is an instrument of this name already");
    for (const XmlElement& tone : instrument.children) entry->second.push_back(ReadTone(tone));
}

std::vector<float> Synthesiser::Render(const XmlElement& sound) const {
    const auto settings = ReadAttributes<SoundSettings>(sound);
    if (settings.tempo <= 0.f) sound.Refuse("the tempo must be above 0");
    std::vector<float> mix;
    float end = 0.f;
    for (const XmlElement& part : sound.children) {
        if (part.name == "Track") {
            // At a tempo of 120 a step lasts 60 / 120 / 4 = 0.125 s.
            end = std::max(end, RenderTrack(part, 60.f / settings.tempo / kStepsPerBeat, mix));
        } else {
            const Tone tone = ReadTone(part);
            tone.Render(mix, 0.f, tone.length, tone.pitch, 1.f);
            // The release is left out, so in a loop it sounds over the beginning.
            end = std::max(end, tone.at + tone.length);
        }
    }
    // Also catches an empty mix, which has no maximum, and keeps the scaling below from dividing
    // by a peak of 0 for a mix of zeros.
    if (std::ranges::all_of(mix, [](float sample) { return sample == 0.f; })) sound.Refuse("this sound is silent");

    AddEcho(mix, settings.echo);
    // The echo is in the mix by now, so it wraps around too. At least one sample remains, as
    // folding divides by the length.
    if (settings.loop) FoldTail(mix, std::max(RoundToInt(end * kSampleRate), 1));
    // The projection only steers the comparison; max returns the sample itself, which may be
    // negative.
    const float loudest = std::abs(std::ranges::max(mix, {}, [](float sample) { return std::abs(sample); }));
    for (float& sample : mix) sample *= Clamp01(settings.peak) / loudest;
    return mix;
}

float Synthesiser::RenderTrack(const XmlElement& track, float stepSeconds, std::vector<float>& mix) const {
    const auto settings = ReadAttributes<TrackSettings>(track);
    const auto instrument = mInstruments_.find(settings.instrument);
    if (instrument == mInstruments_.end())
        track.Refuse(fmt::format("there is no instrument \"{}\"", settings.instrument));
    if (settings.at < 0 || settings.pace < 1) track.Refuse("a track's start or pace is out of range");

    const std::vector<std::string> words = SplitWords(track.text, " |\t\r\n");
    const float wordSeconds = stepSeconds * static_cast<float>(settings.pace);
    int played = 0;
    // Computed from the count of words played, which runs on across passes, so rounding errors do
    // not add up. Starting at step 8 with a pace of 2, after 4 words and at 0.125 s a step, this
    // is 2 s.
    const auto now = [&] { return stepSeconds * static_cast<float>(settings.at + played * settings.pace); };
    for (const int semitones : settings.passes) {
        for (auto word = words.begin(); word != words.end(); ++word, ++played) {
            // Rests and holds make no sound but still take up their time.
            if (*word == "." || *word == "-") continue;
            // Each "-" after a note holds it for one more word, so "A4 - - ." sounds for three. A
            // hold does not reach into the next pass.
            const auto next = std::find_if(word + 1, words.end(), [](const std::string& w) { return w != "-"; });
            for (const std::string& note : Split(*word, '+')) {
                for (const Tone& tone : instrument->second) {
                    const bool isHit = note == "x";
                    // An "x" plays the instrument's tones at their own pitch and length, untouched
                    // by the pass's semitones. A note replaces both, with one pitch for start and
                    // end, so it does not slide.
                    const Vec2 hertz = isHit ? tone.pitch : Vec2(NoteHertz(note, track) * std::exp2(semitones / 12.f));
                    const float length = isHit ? tone.length : static_cast<float>(next - word) * wordSeconds;
                    tone.Render(mix, now(), length, hertz, settings.volume);
                }
            }
        }
    }
    return now();
}

std::string Synthesiser::ToWav(const std::vector<float>& samples) {
    constexpr int kBytesPerSample = 2;
    const size_t dataSize = samples.size() * kBytesPerSample;
    std::string wav = "RIFF";
    // The size of all that follows this field: 36 more header bytes and the samples.
    AppendLittleEndian(wav, 36 + dataSize, 4);
    wav += "WAVEfmt ";
    AppendLittleEndian(wav, 16, 4);
    AppendLittleEndian(wav, 1, 2);  // Plain PCM.
    AppendLittleEndian(wav, 1, 2);  // One channel.
    AppendLittleEndian(wav, kSampleRate, 4);
    AppendLittleEndian(wav, size_t{kSampleRate} * kBytesPerSample, 4);
    AppendLittleEndian(wav, kBytesPerSample, 2);
    AppendLittleEndian(wav, size_t{8} * kBytesPerSample, 2);
    wav += "data";
    AppendLittleEndian(wav, dataSize, 4);
    for (const float sample : samples) AppendLittleEndian(wav, RoundToInt(sample * INT16_MAX), kBytesPerSample);
    return wav;
}

}  // namespace content

REGISTER_RECORD(content::SoundSettings, peak, tempo, loop, echo);
REGISTER_RECORD(content::TrackSettings, instrument, volume, at, pace, passes);
