// A battle's record as a report carries it, from any sender: its decoder refuses what its encoder could not have made,
// never crashes and allocates no more than the bytes it is given allow, and what it takes encodes back to the same
// bytes.

#include "game/record/BattleRecord.h"
#include "fuzz/Fuzz.h"

using namespace battle_record;

std::vector<std::string> Seeds() {
    Record flight{.frames = 900};
    flight.events.push_back({.frame = 0, .kind = Kind::eDown, .what = 1, .x = 2880, .y = 1600});
    for (int frame = 1; frame < 300; ++frame) {
        flight.events.push_back({.frame = frame, .kind = Kind::eMove, .what = 1, .x = 2880 + frame, .y = 1600 - frame});
    }
    flight.events.push_back({.frame = 300, .kind = Kind::eUp, .what = 1, .x = 3180, .y = 1300});
    flight.events.push_back(
        {.frame = 301, .kind = Kind::eChoice, .what = static_cast<int32_t>(Choice::eSkill), .x = 4});
    flight.events.push_back({.frame = 400, .kind = Kind::eOutside, .bytes = "a rival's state"});
    flight.events.push_back({.frame = 500, .kind = Kind::eKeyDown, .what = 0});
    flight.events.push_back({.frame = 501, .kind = Kind::eKeyUp, .what = 0});
    flight.events.push_back({.frame = 600, .kind = Kind::eFocus, .what = 0});
    flight.events.push_back({.frame = 899, .kind = Kind::eCancel});
    return {Encode(flight), Encode(Record{.frames = 1}), Encode(Record{})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<Record> record = Decode(bytes);
    if (!record) return 0;
    if (Encode(*record) != bytes) Fail("a record that was taken does not encode back to its own bytes");
    if (record->events.size() > size) Fail("a record holds more events than bytes");
    return 0;
}
