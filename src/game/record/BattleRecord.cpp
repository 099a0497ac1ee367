/*
 * Packs a battle's Record into bytes and unpacks it under strict checks. Encode writes the magic,
 * the frame count, the event count, the events and a CRC-32 over all of that; Decode tests size,
 * magic and checksum before it walks the events through Reader. Both carry a running frame, x and
 * y from event to event, so a change to the order or form of a field on one side must be matched
 * on the other. ClockHalves and ClockOf split a game time into two 32-bit kept values and join
 * them again.
 */
#include "game/record/BattleRecord.h"

#include <zlib.h>

#include <bit>
#include <bitset>
#include <climits>
#include <limits>

namespace battle_record {
namespace {

constexpr std::string_view kMagic = "CRB1";
constexpr size_t kChecksumBytes = 4;
/// The least that an event takes: its frame's step and its kind.
constexpr size_t kLeastEventBytes = 2;
/// A finger may stray a little past the screen's edge, never far: 720 x 1280 with a margin.
constexpr float kMargin = 256.f;
constexpr float kWidth = 720.f;
constexpr float kHeight = 1280.f;

// The sums arrive in 64 bits because a position plus a step may not fit 32. Narrowing such a sum
// first would wrap it to another coordinate, perhaps one on the screen. With the margin, x passes
// from -256 to 976 and y from -256 to 1536.
bool IsOnScreen(int64_t xBits, int64_t yBits) {
    if (xBits < INT32_MIN || xBits > INT32_MAX || yBits < INT32_MIN || yBits > INT32_MAX) return false;
    const float x = CoordinateOf(static_cast<int32_t>(xBits));
    const float y = CoordinateOf(static_cast<int32_t>(yBits));
    // A coordinate that is not a number fails both.
    return x >= -kMargin && x <= kWidth + kMargin && y >= -kMargin && y <= kHeight + kMargin;
}
constexpr int32_t kMostKey = 31;
/// The request types are numbered far below this.
constexpr uint64_t kMostHandler = 1u << 16;
/// A count of failures or a flag: nothing a device keeps for a battle is larger.
constexpr int64_t kMostKeptValue = 1000;
/// A pointer's byte holds its kind in the low four bits and its finger in the high four.
constexpr int kFingerShift = 4;
// A move (2) of finger 10 is 10 << 4 | 2 = 0xa2; the mask gives back 2 and the shift 10.
constexpr uint8_t kKindMask = 0x0f;
// Four bits count to 15; a larger finger would lose its upper bits when Encode narrows the byte.
static_assert(kMostFingers < 16);

// With a null buffer, zlib's crc32 gives the value to start from. The length is narrowed to uInt,
// which loses nothing in Decode, where kMostBytes has been enforced by then.
uint32_t Checksum(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Seven bits a byte, lowest first, the top bit set on all but the last: 300 goes out as 0xac 0x02.
// Zero takes one byte. Each value gets its shortest form, the only one that Reader::Varint takes.
void PutVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        // The cast keeps the low eight bits, and the eighth is overwritten by the mark that more
        // follows; the shift by seven brings that lost bit back as the lowest of the next byte.
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit, so that small steps either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. Written plainly, -1 would be 64 ones and take ten bytes.
void PutSigned(std::string& out, int64_t value) {
    PutVarint(out, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

/// Reads what Encode wrote, refusing at the first thing that it could not have written.
class Reader {
public:
    // Holds a view and no copy: the bytes must outlive the reader and the pieces that Take gives.
    explicit Reader(std::string_view bytes) : mBytes_(bytes) {}

    bool AtEnd() const { return mAt_ == mBytes_.size(); }
    size_t Left() const { return mBytes_.size() - mAt_; }

    // Gives nothing both when the bytes run out and when the number is badly formed. What was read
    // stays consumed, so Decode gives up on the record instead of trying again.
    std::optional<uint64_t> Varint() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (AtEnd()) return std::nullopt;
            const auto byte = static_cast<uint8_t>(mBytes_[mAt_++]);
            // A tenth byte may only hold the top bit, and a number is written in its fewest bytes.
            if (shift == 63 && byte > 1) return std::nullopt;
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                // 0x80 0x00 would be a second spelling of zero; a lone 0x00 is zero itself and
                // passes.
                if (byte == 0 && shift > 0) return std::nullopt;
                return value;
            }
        }
        return std::nullopt;
    }

    std::optional<int64_t> Signed() {
        const std::optional<uint64_t> zigzag = Varint();
        if (!zigzag) return std::nullopt;
        // Undoes PutSigned: the lowest bit, negated without a sign, becomes all zeros or all ones.
        // So 3 gives 1 ^ all ones, which is -2.
        return static_cast<int64_t>((*zigzag >> 1) ^ (~(*zigzag & 1) + 1));
    }

    // Compares with what is left instead of adding to the position, so a huge count cannot wrap
    // the sum. A refusal consumes nothing, and a count of zero gives an empty piece.
    std::optional<std::string_view> Take(size_t count) {
        if (count > Left()) return std::nullopt;
        const std::string_view taken = mBytes_.substr(mAt_, count);
        mAt_ += count;
        return taken;
    }

private:
    std::string_view mBytes_;
    size_t mAt_ = 0;
};

// Lets Decode note its reason and return in one expression. A null `why` drops the reason, and an
// accepted record leaves the caller's string untouched.
struct Refusal {
    std::string* why;

    std::nullopt_t operator()(std::string_view reason) const {
        if (why) *why = reason;
        return std::nullopt;
    }
};

}  // namespace

// Floats of one sign that lie close together have bits that lie close together as integers, which
// keeps the steps in Encode short.
int32_t BitsOf(float coordinate) {
    return std::bit_cast<int32_t>(coordinate);
}

float CoordinateOf(int32_t bits) {
    return std::bit_cast<float>(bits);
}

// Expects events in the order of their frames, from 0 on: the step is written unsigned, so one
// backwards would wrap to a number near 2^64, which Decode refuses.
std::string Encode(const Record& record) {
    std::string out(kMagic);
    PutVarint(out, static_cast<uint64_t>(record.frames));
    PutVarint(out, record.events.size());
    // Starting from zero makes the first step the first event's own frame: frames 5, 5, 9 go out
    // as 5, 0, 4.
    int64_t frame = 0;
    int32_t x = 0;
    int32_t y = 0;
    for (const Event& event : record.events) {
        PutVarint(out, static_cast<uint64_t>(event.frame - frame));
        frame = event.frame;
        switch (event.kind) {
            case Kind::eDown:
            case Kind::eMove:
            case Kind::eUp:
                // A finger's number shares its byte with the kind; its steps are those of its coordinates' bits, a few
                // bytes each for a move of a pixel or less.
                out.push_back(static_cast<char>(static_cast<uint8_t>(event.kind) | (event.what << kFingerShift)));
                // One running position serves all fingers, so with two down each step starts from
                // wherever the other was last. It is taken in 64 bits: from -1.0 to 1.0 the bits
                // differ by 2147483648, one more than an int32_t holds.
                PutSigned(out, int64_t{event.x} - x);
                PutSigned(out, int64_t{event.y} - y);
                x = event.x;
                y = event.y;
                break;
            case Kind::eCancel:
                // The running x and y are left alone here, as they are in Decode.
                out.push_back(static_cast<char>(event.kind));
                break;
            case Kind::eKeyDown:
            case Kind::eKeyUp:
            case Kind::eFocus:
            case Kind::eReply:
                out.push_back(static_cast<char>(event.kind));
                PutVarint(out, static_cast<uint32_t>(event.what));
                break;
            case Kind::eChoice:
            case Kind::eKept:
            case Kind::eLink:
                out.push_back(static_cast<char>(event.kind));
                PutVarint(out, static_cast<uint32_t>(event.what));
                // Signed, since a value may lie below zero: a declined revive's -1 takes a single
                // byte.
                PutSigned(out, event.x);
                break;
            case Kind::eOutside:
                out.push_back(static_cast<char>(event.kind));
                // The length goes first because the piece may hold any byte, so nothing inside it
                // could mark its end.
                PutVarint(out, event.bytes.size());
                out += event.bytes;
                break;
        }
    }
    // Taken before its own bytes are appended, so it covers just what Decode calls the body.
    const uint32_t checksum = Checksum(out);
    // Lowest byte first, by shifts, so the order does not depend on the machine: 0x11223344 goes
    // out as 44 33 22 11.
    for (size_t i = 0; i < kChecksumBytes; ++i) out.push_back(static_cast<char>(checksum >> (8 * i)));
    return out;
}

std::optional<Record> Decode(std::string_view bytes, std::string* why) {
    const Refusal refuse{why};
    if (bytes.size() > kMostBytes) return refuse("the record is too large");
    // The length must be tested before the body is cut, or the subtraction there would wrap for a
    // very short input.
    if (bytes.size() < kMagic.size() + kChecksumBytes || !bytes.starts_with(kMagic)) {
        return refuse("the record is not one");
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    uint32_t checksum = 0;
    for (size_t i = 0; i < kChecksumBytes; ++i) {
        checksum |= uint32_t{static_cast<uint8_t>(bytes[body.size() + i])} << (8 * i);
    }
    // A right checksum shows only that the bytes are as they were written, not that they make
    // sense, so each event is still checked below.
    if (Checksum(body) != checksum) return refuse("the record's checksum is wrong");

    Reader read(body.substr(kMagic.size()));
    Record record;
    const std::optional<uint64_t> frames = read.Varint();
    const std::optional<uint64_t> count = read.Varint();
    if (!frames || !count) return refuse("the record is cut short");
    if (*frames > static_cast<uint64_t>(kMostFrames)) return refuse("the record flies too long");
    record.frames = static_cast<int64_t>(*frames);
    // Each event takes two bytes at least, so a count past what is left is a lie, and is never reserved.
    if (*count > read.Left() / kLeastEventBytes) return refuse("the record counts more events than it holds");
    record.events.reserve(static_cast<size_t>(*count));

    int64_t frame = 0;
    int32_t x = 0;
    int32_t y = 0;
    // Slot 0 is the mouse's, hence one slot more than there are fingers.
    std::bitset<kMostFingers + 1> down;
    for (uint64_t i = 0; i < *count; ++i) {
        const std::optional<uint64_t> step = read.Varint();
        const std::optional<std::string_view> kindByte = read.Take(1);
        if (!step || !kindByte) return refuse("the record is cut short");
        // The step may be any 64-bit number, so it is held against the frames that remain before
        // it is added. That difference is never negative, as each event accepted so far lies below
        // record.frames.
        if (*step > static_cast<uint64_t>(record.frames - frame)) return refuse("an event lies past the record's end");
        frame += static_cast<int64_t>(*step);
        // The last frame is the one that sent the report: nothing can happen in the battle after it.
        if (frame >= record.frames) return refuse("an event lies past the record's end");
        const auto byte = static_cast<uint8_t>((*kindByte)[0]);
        // The cast may give a number that no Kind has; the switch's default refuses it.
        Event event{.frame = frame, .kind = static_cast<Kind>(byte & kKindMask)};
        const int finger = byte >> kFingerShift;
        const bool pointer = event.kind == Kind::eDown || event.kind == Kind::eMove || event.kind == Kind::eUp;
        // Without this, 0x14 would be a second spelling of a cancel.
        if (!pointer && finger != 0) return refuse("the record holds an event of no known kind");
        switch (event.kind) {
            case Kind::eDown:
            case Kind::eMove:
            case Kind::eUp: {
                const std::optional<int64_t> dx = read.Signed();
                const std::optional<int64_t> dy = read.Signed();
                if (!dx || !dy) return refuse("the record is cut short");
                // Must come before `down` is indexed: the four bits allow 15, past its last slot.
                if (finger > kMostFingers) return refuse("the record names a finger that no screen has");
                const int64_t nextX = x + *dx;
                const int64_t nextY = y + *dy;
                if (!IsOnScreen(nextX, nextY)) return refuse("the record's finger leaves the screen");
                x = static_cast<int32_t>(nextX);
                y = static_cast<int32_t>(nextY);
                event.what = finger;
                event.x = x;
                event.y = y;
                // A finger already down goes down again on no screen. A move of a finger that is up is the mouse
                // hovering, and a finger that comes up unpressed let go of a press made before the battle: the input
                // takes both, and the battle neither.
                if (event.kind == Kind::eDown && down[finger]) return refuse("the record's finger moves out of order");
                // A press sets the slot, a lift clears it and a move keeps it: down, move, up,
                // down passes, while down, move, down is refused.
                down[finger] = event.kind == Kind::eDown || (event.kind == Kind::eMove && down[finger]);
                break;
            }
            case Kind::eCancel:
                // Any finger may now go down again without having come up.
                down.reset();
                break;
            case Kind::eKeyDown:
            case Kind::eKeyUp: {
                const std::optional<uint64_t> key = read.Varint();
                if (!key || *key > kMostKey) return refuse("the record names no key");
                event.what = static_cast<int32_t>(*key);
                break;
            }
            case Kind::eReply: {
                const std::optional<uint64_t> handler = read.Varint();
                if (!handler || *handler > kMostHandler) return refuse("the record names no request");
                event.what = static_cast<int32_t>(*handler);
                break;
            }
            case Kind::eFocus: {
                const std::optional<uint64_t> focused = read.Varint();
                if (!focused || *focused > 1) return refuse("the record's focus is neither lost nor regained");
                event.what = static_cast<int32_t>(*focused);
                break;
            }
            case Kind::eChoice: {
                const std::optional<uint64_t> choice = read.Varint();
                const std::optional<int64_t> value = read.Signed();
                if (!choice || !value) return refuse("the record is cut short");
                // The bounds are the first and last members, so a Choice added after eOffered is
                // refused until the upper one moves. Kept and Link are bounded likewise below.
                if (*choice < static_cast<uint64_t>(Choice::eSkill) ||
                    *choice > static_cast<uint64_t>(Choice::eOffered)) {
                    return refuse("the record names a choice that no battle asks");
                }
                if (*value < INT32_MIN || *value > INT32_MAX) return refuse("the record's choice is out of range");
                event.what = static_cast<int32_t>(*choice);
                event.x = static_cast<int32_t>(*value);
                break;
            }
            case Kind::eKept: {
                const std::optional<uint64_t> kept = read.Varint();
                const std::optional<int64_t> value = read.Signed();
                if (!kept || !value) return refuse("the record is cut short");
                // ClockOf stops at the first event past frame 0, so a value kept later would go
                // unseen.
                if (frame != 0) return refuse("the record keeps the device's state past its first frame");
                if (*kept < static_cast<uint64_t>(Kept::eFailures) ||
                    *kept > static_cast<uint64_t>(Kept::eHalfwaySkill)) {
                    return refuse("the record keeps what no device keeps");
                }
                // A clock's halves are any 32 bits; the rest are small counts, flags and rows.
                const bool clock =
                    *kept == static_cast<uint64_t>(Kept::eClockLow) || *kept == static_cast<uint64_t>(Kept::eClockHigh);
                // The clock needs the wide range: a time of 1.0 has the high half 1072693248, far
                // above kMostKeptValue.
                const bool inRange = clock ? *value >= std::numeric_limits<int32_t>::min() &&
                                                 *value <= std::numeric_limits<int32_t>::max()
                                           : *value >= -1 && *value <= kMostKeptValue;
                if (!inRange) return refuse("the record's kept state is out of range");
                event.what = static_cast<int32_t>(*kept);
                event.x = static_cast<int32_t>(*value);
                break;
            }
            case Kind::eLink: {
                const std::optional<uint64_t> link = read.Varint();
                const std::optional<int64_t> state = read.Signed();
                if (!link || !state) return refuse("the record is cut short");
                if (*link < static_cast<uint64_t>(Link::eState) ||
                    *link > static_cast<uint64_t>(Link::eHeartbeatLost)) {
                    return refuse("the record names nothing that a link does");
                }
                // Only a state carries bits; what the link did carries none.
                const bool isState = *link == static_cast<uint64_t>(Link::eState);
                // The condition chooses between two whole tests: a state of 5 (connected,
                // handshaken) passes and 8 does not, while a drop must carry 0.
                if (isState ? *state < 0 || *state > kMostLinkBits : *state != 0) {
                    return refuse("the record's link is in no state that a link has");
                }
                event.what = static_cast<int32_t>(*link);
                event.x = static_cast<int32_t>(*state);
                break;
            }
            case Kind::eOutside: {
                const std::optional<uint64_t> size = read.Varint();
                if (!size || *size > kMostOutsideBytes) return refuse("the record's piece from outside is too large");
                const std::optional<std::string_view> piece = read.Take(static_cast<size_t>(*size));
                if (!piece) return refuse("the record is cut short");
                // Copies the piece into the event's own string, so the record does not depend on
                // the input's bytes.
                event.bytes = *piece;
                break;
            }
            default:
                return refuse("the record holds an event of no known kind");
        }
        record.events.push_back(std::move(event));
    }
    // Catches a count smaller than the number of events written, as the reader's view ends where
    // the checksum begins.
    if (!read.AtEnd()) return refuse("the record goes on past its end");
    return record;
}

// The low half comes first: 1.0 has the bits 0x3ff0000000000000 and gives 0 and 1072693248. The
// halves are patterns, not amounts, and either may be negative.
std::pair<int32_t, int32_t> ClockHalves(double now) {
    const auto bits = std::bit_cast<uint64_t>(now);
    return {static_cast<int32_t>(static_cast<uint32_t>(bits)), static_cast<int32_t>(static_cast<uint32_t>(bits >> 32))};
}

// Relies on the events' order to stop early. A half kept twice counts as it was last given, and
// one that is lacking means no time at all.
std::optional<double> ClockOf(const Record& record) {
    std::optional<uint32_t> low, high;
    for (const Event& event : record.events) {
        if (event.frame != 0) break;
        if (event.kind != Kind::eKept) continue;
        // Back through uint32_t, or a negative half would widen with ones and spoil the other when
        // they are joined.
        if (event.what == static_cast<int32_t>(Kept::eClockLow)) low = static_cast<uint32_t>(event.x);
        if (event.what == static_cast<int32_t>(Kept::eClockHigh)) high = static_cast<uint32_t>(event.x);
    }
    if (!low || !high) return std::nullopt;
    const double now = std::bit_cast<double>(uint64_t{*high} << 32 | *low);
    // A time that no run reaches is no time to go on from.
    if (!(now >= 0.0) || now > 1e12) return std::nullopt;
    return now;
}

}  // namespace battle_record
