/*
 * Renders one track of a one-second-a-beat song with a plain tone and checks the samples, or the
 * message that refuses it.
 */
#include <doctest/doctest.h>

#include "content/audio/Synthesiser.h"

using namespace content;
using engine::XmlElement;

namespace {

std::vector<float> RenderTrack(const std::string& track) {
    Synthesiser synthesiser;
    synthesiser.AddInstrument(XmlElement::Parse(R"(<Instrument name="pure"><Tone/></Instrument>)", "instruments"));
    return synthesiser.Render(XmlElement::Parse("<Sound tempo='60' loop='true'>\n" + track + "</Sound>", "song"));
}

}  // namespace

TEST_CASE("a held note has its pitch and length") {
    const std::vector<float> samples = RenderTrack("<Track instrument='pure' passes='12'>C#4 - - -</Track>");
    CHECK(samples.size() == kSampleRate);
    int cycles = 0;
    // Each step from below zero to zero or above marks one cycle. C#4 is about 554 Hz, so a second
    // of sound holds about 554 of them; the tolerance lets 552 to 556 through.
    for (size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] < 0 && samples[i] >= 0;
    CHECK(cycles == doctest::Approx(554).epsilon(0.005));
}

TEST_CASE("a bad track is refused with its line") {
    CHECK_THROWS_WITH(RenderTrack("<Track instrument='pure'>H2</Track>"), "song:2: \"H2\" is no note");
    CHECK_THROWS_WITH(RenderTrack("<Track instrument='oboe'/>"), "song:2: there is no instrument \"oboe\"");
    // Silence concerns the sound as a whole, so the line given is that of the root tag.
    CHECK_THROWS_WITH(RenderTrack("<Track instrument='pure'>. .</Track>"), "song:1: this sound is silent");
}
