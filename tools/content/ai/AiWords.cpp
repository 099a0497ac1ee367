/*
 * Holds the vocabulary of conditions and actions and turns written values into the text that the
 * AI table stores. A word pairs an id with an ordered list of slots, and words with the same id
 * differ in the values they fix or in how their slots are written. The compiler matches a source's
 * values to the slots and calls Store, which scales, looks up or copies according to the slot's
 * kind. Lengths, speeds and times are scaled before rounding, so the table holds whole numbers for
 * them.
 */
#include "content/ai/AiWords.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/base/Math.h"
#include "engine/core/base/Strings.h"

namespace content {
namespace {

using enum AiSlot::Kind;

constexpr double kFramesPerSecond = 60.0;
// The world units in one stored step: a written length of 1 becomes 1 / 0.0037, rounded to 270.
constexpr double kLengthUnit = 0.0037;

// The empty name keeps the slot from taking a written value, so the fallback is what gets stored.
constexpr AiSlot Fixed(std::string_view value) {
    return {"", eInt, value};
}

// The "-" fills position 0, so "=" is stored as 1 and "%" as 7. Reordering the choices would
// change the stored numbers.
constexpr AiSlot kIs{"is", eChoice, "", "- = != > >= < <= %"};
constexpr AiSlot kName{"name", eText};
constexpr AiSlot kPath{"path", eText};
constexpr AiSlot kState{"state", eState};
constexpr AiSlot kValue{"value"};
constexpr AiSlot kPercent{"percent"};
constexpr AiSlot kEmitter{"emitter"};
constexpr AiSlot kAnimation{"animation"};
constexpr AiSlot kAngle{"angle"};
constexpr AiSlot kIn{"in", eFrames};
constexpr AiSlot kFor{"for", eFrames};
constexpr AiSlot kBy{"by", eLength};
constexpr AiSlot kSpeed{"speed", eSpeed};
constexpr AiSlot kEase{"ease", eChoice, "both", "- plain in out both"};
constexpr AiSlot kTurn{"turn", eChoice, "no", "no first while"};
constexpr AiSlot kTurnIn{"turnIn", eFrames, "0"};
constexpr AiSlot kBounce{"bounce", eChoice, "no", "no yes"};

// Rounds after scaling: 0.5 seconds at 60 frames a second gives "30".
std::string Scaled(std::string_view written, double factor) {
    return std::to_string(engine::RoundToInt(engine::Parse<double>(written) * factor));
}

std::string Chosen(std::string_view written, std::string_view choices) {
    const std::vector<std::string> words = engine::SplitWords(choices);
    const auto found = std::ranges::find(words, written);
    // The placeholder "-" is in the list only to shift the positions, so it is refused as a value
    // and left out of the message.
    if (found == words.end() || written == "-") {
        throw engine::FormatError(fmt::format("\"{}\" is none of: {}", written, engine::ReplaceAll(choices, "- ", "")));
    }
    return std::to_string(found - words.begin());
}

}  // namespace

std::string AiSlot::Store(std::string_view written) const {
    switch (kind) {
        case eInt:
            return std::to_string(engine::Parse<int32_t>(written));
        case eHundredths:
            return Scaled(written, 100.0);
        case eFrames:
            return Scaled(written, kFramesPerSecond);
        case eLength:
            return Scaled(written, 1.0 / kLengthUnit);
        case eSpeed:
            // From units a second to steps a frame: a written 2 is 540.54 steps a second, or 9.009
            // a frame, and is stored as 9.
            return Scaled(written, 1.0 / kLengthUnit / kFramesPerSecond);
        case eChoice:
            return Chosen(written, choices);
        default:
            return std::string(written);
    }
}

// Some words are shorthand for others: "every 2" stores 7 and 120, just as "frame % 120" does, and
// "moved" stores what "var __move_time__ <= 0" would. The fixed numbers in comparison slots are
// therefore positions in the choices of `kIs` and must change with them. The list is static
// because compiled calls keep pointers to its words.
std::span<const AiWord> AiWord::Conditions() {
    static const std::vector<AiWord> words{
        {"always", 0},
        {"enter", 1},
        {"frame", 2, {kIs, kValue}},
        {"every", 2, {Fixed("7"), {"seconds", eFrames}}},
        {"from", 3, {kState, Fixed("1")}},
        {"notFrom", 3, {kState, Fixed("0")}},
        {"chance", 4, {kValue, {"of", eInt, "100"}}},
        {"var", 5, {kName, kIs, kValue}},
        {"moved", 5, {{"", eText, "__move_time__"}, Fixed("6"), Fixed("0")}},
        {"turned", 5, {{"", eText, "__rotate_time__"}, Fixed("6"), Fixed("0")}},
        {"hits", 5, {{"", eText, "_delDamage_count_"}, kIs, kValue}},
        {"played", 6, {Fixed("2")}},
        {"time", 8, {kIs, {"seconds", eHundredths}}},
        {"hp", 9, {kIs, kPercent}},
        {"global", 10, {kName, kIs, kValue}},
        {"x", 11, {Fixed("0"), kIs, kPercent}},
        {"y", 11, {Fixed("1"), kIs, kPercent}},
    };
    return words;
}

// Slot order is the stored order, so the fixed values must stay in their places: "move" and "fly"
// share an id and differ in the second value, 1 or 0, and in whether the third is a time or a
// speed. "field" and "shield" list their choices in opposite order, so "on" is stored as 1 for the
// first and 0 for the second.
std::span<const AiWord> AiWord::Actions() {
    static const std::vector<AiWord> words{
        {"goto", 0, {kState}},
        {"stop", 1},
        {"set", 2, {kName, Fixed("0"), kValue}},
        {"add", 2, {kName, Fixed("1"), kValue}},
        {"play", 3, {kAnimation}},
        {"fire", 5, {kEmitter}},
        {"cease", 6, {kEmitter}},
        {"faceAhead", 8},
        {"face", 9, {Fixed("0"), {"rate"}}},
        {"faceAway", 9, {Fixed("1"), {"rate"}}},
        {"wait", 10, {kFor}},
        {"move", 11, {kAngle, Fixed("1"), kIn, kBy, kEase, kTurn, kTurnIn, kBounce}},
        {"fly", 11, {kAngle, Fixed("0"), kSpeed, kBy, kEase, kTurn, kTurnIn, kBounce}},
        {"turnTo", 12, {kAngle, kIn}},
        {"thrust", 14, {kAngle, kSpeed, kBy, kEase, kTurn, kTurnIn, kBounce}},
        {"retry", 15},
        {"pose", 16, {kAnimation, Fixed("0")}},
        {"track", 17, {kFor}},
        {"phase", 18, {kFor}},
        {"playGun", 20, {kAnimation, Fixed("0"), kEmitter}},
        {"die", 21},
        {"field", 22, {{"to", eChoice, "", "off on"}}},
        {"sound", 23, {kPath}},
        {"shield", 24, {{"to", eChoice, "", "on off"}}},
        {"ghost", 26, {kFor}},
        {"roll", 27, {{"eachFrame"}, kFor}},
        {"jump", 29, {kPath, {"after", eHundredths}}},
        {"spin", 30, {kAngle, {"in"}}},
        {"setGlobal", 31, {kName, kValue}},
        {"attach",
         33,
         {kPath,
          {"x", eHundredths, "0"},
          {"y", eHundredths, "0"},
          {"z", eHundredths, "0"},
          {"pooled", eChoice, "yes", "no yes"}}},
        {"glide", 34, {{"in", eHundredths}, {"x", eInt, "-1"}, {"y", eInt, "-1"}}},
        {"barrier", 35, {kPercent, {"in", eHundredths, "0"}}},
    };
    return words;
}

}  // namespace content
