#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What the player did in one battle, frame by frame, in the form that its report carries: the finger's path, the
/// keys, each choice that the battle asked of the player, and what came into the battle from outside. The server flies
/// the battle again from it, so its decoder takes nothing on trust: a record cut, doubled, reordered or damaged is
/// refused whole, and what it allocates is bounded by the bytes it was given.
namespace battle_record {

/// The battle's frames of 1/60 s; a record of more is refused (four hours).
constexpr int64_t kMostFrames = int64_t{4} * 60 * 60 * 60;
/// A record of more bytes is refused before it is read.
constexpr size_t kMostBytes = size_t{16} << 20;
/// What a single piece from outside may hold.
constexpr size_t kMostOutsideBytes = size_t{64} << 10;
/// A finger's position is kept as the very bits of its coordinates, so that a flight of the record takes what the
/// battle took; these give and take them.
int32_t BitsOf(float coordinate);
float CoordinateOf(int32_t bits);
/// The mouse is finger 0; fingers are numbered from 1 in the order in which they first went down.
constexpr int kMouseFinger = 0;
constexpr int kMostFingers = 10;

enum class Kind : uint8_t {
    eDown = 1,
    eMove = 2,
    eUp = 3,
    /// Every finger ends, as when the window loses them.
    eCancel = 4,
    eKeyDown = 5,
    eKeyUp = 6,
    /// A choice that the battle asked of the player and what was chosen: see Choice.
    eChoice = 7,
    /// A piece of what the battle took from outside, such as a duel rival's state, as it came.
    eOutside = 8,
    /// The game lost (0) or regained (1) the player's attention, which pauses a battle.
    eFocus = 9,
    /// What the device kept from before the battle that shapes it, at its first frame: see Kept.
    eKept = 10,
    /// The server's reply to a request of the battle was taken, by its handler: it lands in this frame.
    eReply = 11,
    /// What the battle met of its link to the server: see Link.
    eLink = 12,
};

/// The link as the game saw it and acted on it. A lost link pauses a battle, opens the window that asks to connect
/// again and holds back the requests that the battle makes, so that their replies come later or never.
enum class Link : uint8_t {
    /// What the game sees of the link once a frame's network work is done, by LinkBits, whenever that changed.
    eState = 1,
    /// The link could not be made.
    eConnectFailed = 2,
    /// The link was dropped.
    eDropped = 3,
    /// The link stopped beating.
    eHeartbeatLost = 4,
};
/// A link's state in one number: connected, connecting, its handshake through.
constexpr int32_t kLinkConnected = 1;
constexpr int32_t kLinkConnecting = 2;
constexpr int32_t kLinkHandshaken = 4;
constexpr int32_t kMostLinkBits = kLinkConnected | kLinkConnecting | kLinkHandshaken;

enum class Kept : uint8_t {
    /// The stage's battles lost in a row, which eases the skills that the battle offers after three.
    eFailures = 1,
    /// A purchase since the last battle, which eases the next one's offers.
    eEased = 2,
    /// Whether a timed box has ever dropped, which puts the first box of a battle later.
    eFirstBoxDropped = 3,
    /// Whether the lesson of the timed boxes was seen, after which a battle's last wave drops a second box.
    eBoxLessonSeen = 4,
    /// The game time at which the battle's scene was made, from which the timers of its shots and effects count: the
    /// low and the high half of its bits. The same timer counted from another time can end a frame apart.
    eClockLow = 5,
    eClockHigh = 6,
    /// A start from the middle of the furthest stage goes on with what the player held there, which only the device
    /// keeps: the battle's level, its experience, the master's option, and each stage skill by its row, an event each.
    eHalfwayLevel = 7,
    eHalfwayExp = 8,
    eHalfwayMaster = 9,
    eHalfwaySkill = 10,
};

enum class Choice : uint8_t {
    /// A skill card taken, by its type.
    eSkill = 1,
    /// Flying on after being shot down, by the kind of the revive, or -1 when declined.
    eRevive = 2,
    /// A purchase in the battle's shop, by its slot.
    ePurchase = 3,
    /// The pause menu opened (1) or closed (0).
    ePause = 4,
    /// A skill card offered, by its type, before the one taken.
    eOffered = 5,
};

struct Event {
    /// The battle's frame, from 0 at the first frame of its scene.
    int64_t frame = 0;
    Kind kind = Kind::eMove;
    /// A pointer's finger; a key's number; a choice's Choice; a focus's state; a reply's handler; a link's Link.
    int32_t what = 0;
    /// A pointer's position in pixels from the screen's bottom left, as BitsOf gives it; a choice's value; a link's
    /// state.
    int32_t x = 0;
    int32_t y = 0;
    std::string bytes;

    bool operator==(const Event&) const = default;
};

struct Record {
    /// Frames flown, up to the one that sent the report.
    int64_t frames = 0;
    /// In the order in which they happened; never before the frame of the one before.
    std::vector<Event> events;

    bool operator==(const Record&) const = default;
};

std::string Encode(const Record& record);
/// Refuses (giving nullopt, and why in `why`) anything but a whole record that Encode could have made.
std::optional<Record> Decode(std::string_view bytes, std::string* why = nullptr);

/// The game time that a record's first frame keeps, or nothing for a record that keeps none.
std::optional<double> ClockOf(const Record& record);
/// The two kept halves of a game time.
std::pair<int32_t, int32_t> ClockHalves(double now);

}  // namespace battle_record
