/*
 * Checks that a battle's record survives being encoded and decoded, stays small, and is refused
 * with a fitting reason when it breaks a rule. AFlight gives a valid record with many kinds of
 * event, and the cases work on copies of it. The first case adds events that are unusual but
 * allowed. The second damages the bytes, which the checksum catches, and then breaks the record
 * before encoding it, so that the checksum is right and the rules themselves must catch it.
 */
#include <doctest/doctest.h>

#include "game/record/BattleRecord.h"

using namespace battle_record;

namespace {

// The refusal cases pick events by their place in this list: 1 is the press, 2 its move, 3 the
// choice, 4 the piece from outside, 7 the focus, 8 and 9 the link. An event added in between would
// shift them. Frames never go back from one event to the next. The outside piece is given its
// length of 6 because it begins with a zero byte, at which a plain C string would end.
Record AFlight() {
    return {.frames = 600,
            .events = {
                {.kind = Kind::eKept, .what = static_cast<int32_t>(Kept::eFailures), .x = 2},
                {.frame = 3, .kind = Kind::eDown, .what = 1, .x = BitsOf(360.f), .y = BitsOf(200.f)},
                {.frame = 4, .kind = Kind::eMove, .what = 1, .x = BitsOf(361.25f), .y = BitsOf(198.75f)},
                {.frame = 4, .kind = Kind::eChoice, .what = static_cast<int32_t>(Choice::eSkill), .x = 17},
                {.frame = 90, .kind = Kind::eOutside, .bytes = std::string("\0rival", 6)},
                {.frame = 120, .kind = Kind::eUp, .what = 1, .x = BitsOf(-5.f), .y = BitsOf(1280.f)},
                {.frame = 130, .kind = Kind::eKeyDown, .what = 0},
                {.frame = 131, .kind = Kind::eFocus, .what = 0},
                {.frame = 200, .kind = Kind::eLink, .what = static_cast<int32_t>(Link::eDropped)},
                {.frame = 200, .kind = Kind::eLink, .what = static_cast<int32_t>(Link::eState), .x = kLinkConnecting},
                {.frame = 599, .kind = Kind::eCancel}}};
}

}  // namespace

TEST_CASE("a battle's record comes back as it went, and a few bytes a frame at most") {
    const Record flight = AFlight();
    const std::string bytes = Encode(flight);
    CHECK(Decode(bytes) == flight);
    // Ninety bytes for a flight of 600 frames leave no room for even one byte a frame, so frames
    // without events must cost next to nothing.
    CHECK(bytes.size() < 90);

    // A start from the middle keeps the build that it goes on with in the first frame, a stage skill an event.
    Record midway = AFlight();
    const auto kept = [](Kept what, int32_t value) {
        return Event{.kind = Kind::eKept, .what = static_cast<int32_t>(what), .x = value};
    };
    // These go in behind the first kept event and ahead of the press at frame 3, so they stay in
    // frame 0. Skill 21 is there twice and must come back as two events.
    midway.events.insert(midway.events.begin() + 1,
                         {kept(Kept::eHalfwayLevel, 7), kept(Kept::eHalfwayExp, 3), kept(Kept::eHalfwayMaster, 2),
                          kept(Kept::eHalfwaySkill, 21), kept(Kept::eHalfwaySkill, 21)});
    CHECK(Decode(Encode(midway)) == midway);

    // A finger held down for three minutes, moving every frame.
    Record held{.frames = int64_t{3} * 60 * 60};
    held.events.push_back({.frame = 0, .kind = Kind::eDown, .what = 1, .x = BitsOf(360.f), .y = BitsOf(250.f)});
    // The frames run to 10799, the last that a record of 10800 can hold. Steps of an eighth are
    // exact in a float, and the finger is never lifted, which is allowed.
    for (int frame = 1; frame < held.frames; ++frame) {
        held.events.push_back({.frame = frame,
                               .kind = Kind::eMove,
                               .what = 1,
                               .x = BitsOf(360.f + static_cast<float>(frame % 50) / 8),
                               .y = BitsOf(250.f)});
    }
    // The mouse moves with its button up between drags, and lets go of a press made before the battle: a
    // player's record at a desk holds both.
    Record desk = AFlight();
    const int32_t mouse = kMouseFinger;
    // The new events go in by frame: 1 and 2 come before the press at frame 3, and the later one
    // at 300 before the cancel at 599.
    desk.events.insert(desk.events.begin() + 1,
                       {{.frame = 1, .kind = Kind::eUp, .what = mouse, .x = BitsOf(300.f), .y = BitsOf(900.f)},
                        {.frame = 2, .kind = Kind::eMove, .what = mouse, .x = BitsOf(310.f), .y = BitsOf(880.f)}});
    desk.events.insert(desk.events.end() - 1,
                       {.frame = 300, .kind = Kind::eMove, .what = mouse, .x = BitsOf(20.f), .y = BitsOf(40.f)});
    CHECK(Decode(Encode(desk)) == desk);

    const std::string long_bytes = Encode(held);
    CHECK(Decode(long_bytes) == held);
    // The bound is 86400 bytes for 10800 frames. Two plain floats a move would use up those eight
    // bytes alone, so the positions have to be packed.
    CHECK(long_bytes.size() < static_cast<size_t>(held.frames) * 8);
}

TEST_CASE("a record that its encoder could not have made is refused whole") {
    const std::string bytes = Encode(AFlight());
    // The reason is compared as well, so that a record turned away by some other rule does not
    // pass for the one meant.
    const auto refused = [](std::string_view damaged, std::string_view because) {
        std::string why;
        CHECK_FALSE(Decode(damaged, &why));
        CHECK(why == because);
    };
    refused("", "the record is not one");
    refused(bytes.substr(0, bytes.size() - 1), "the record's checksum is wrong");
    refused(bytes + bytes, "the record's checksum is wrong");
    std::string flipped = bytes;
    flipped[10] ^= 1;
    refused(flipped, "the record's checksum is wrong");

    // With the checksum made good, what it says is still checked.
    const auto resealed = [&](auto change, std::string_view because) {
        // Encode writes a broken record without complaint, and Decode then gets as far as the rule
        // under test. Starting from a fresh flight keeps one change from reaching the next.
        Record record = AFlight();
        change(record);
        refused(Encode(record), because);
    };
    // Doubles the press, so that finger 1 goes down while it is already down.
    resealed([](Record& r) { r.events.insert(r.events.begin() + 2, r.events[1]); },
             "the record's finger moves out of order");
    // Frames count from 0, so in a flight of 600 the last event may lie at 599 and no later.
    resealed([](Record& r) { r.events.back().frame = r.frames; }, "an event lies past the record's end");
    resealed([](Record& r) { r.events[1].what = kMostFingers + 1; }, "the record names a finger that no screen has");
    resealed([](Record& r) { r.events[2].y = BitsOf(100000.f); }, "the record's finger leaves the screen");
    resealed([](Record& r) { r.events[3].what = 99; }, "the record names a choice that no battle asks");
    resealed([](Record& r) { r.events[4].bytes.assign(kMostOutsideBytes + 1, 'x'); },
             "the record's piece from outside is too large");
    resealed([](Record& r) { r.frames = kMostFrames + 1; }, "the record flies too long");
    resealed([](Record& r) { r.events[7].what = 2; }, "the record's focus is neither lost nor regained");
    // Frame 3 just ahead of the press at frame 3 keeps the frames in order, so the rule on kept
    // state is the one broken.
    resealed([](Record& r) { r.events.insert(r.events.begin() + 1, {.frame = 3, .kind = Kind::eKept, .what = 1}); },
             "the record keeps the device's state past its first frame");
    resealed(
        [](Record& r) {
            // With no frame given the event lies in the first frame, where kept state belongs, so
            // its unknown name is what gets it refused.
            r.events.insert(r.events.begin(),
                            {.kind = Kind::eKept, .what = static_cast<int32_t>(Kept::eHalfwaySkill) + 1});
        },
        "the record keeps what no device keeps");
    resealed([](Record& r) { r.events[8].what = 5; }, "the record names nothing that a link does");
    resealed([](Record& r) { r.events[9].x = kMostLinkBits + 1; }, "the record's link is in no state that a link has");
    // Event 8 is a dropped link, which carries no state, so even a 1 is refused in the field where
    // event 9 holds its state.
    resealed([](Record& r) { r.events[8].x = 1; }, "the record's link is in no state that a link has");

    // A count of events far past what the bytes hold is a lie, and nothing is reserved for it.
    std::string counted = "CRB1";
    counted += '\x10';
    counted += "\xff\xff\xff\xff\x0f";
    refused(counted + std::string(4, '\0'), "the record's checksum is wrong");
}
