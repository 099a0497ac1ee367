#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace backend {

struct Call;

/// What a judged settlement books. The judge's flight of the battle built a report of the same type as the told one,
/// as an honest client would have sent it; the handler settles that one, through its own rules and bounds, and never
/// the told one's figures.
namespace judged {

/// Fills `flown` with the report to book: the flight's, with the told report's envelope and the fields that say
/// which battle it settles (`keep`, by name); or, where the report carried no record, one that flew longer than the
/// time since its entry, or, of the campaign and the endless run, whose every honest flight the judge follows, one
/// that the judge could not follow or failed to fly, the told report with all else emptied, which pays what a battle
/// that reached nothing pays. With no judge for the battle, or a flight of another battle that the judge could not
/// follow, the told report as it came, which the handler's bounds then hold.
void FlownInto(const Call& call, const google::protobuf::Message& told, google::protobuf::Message& flown,
               std::initializer_list<std::string_view> keep);

template <class Report>
Report Flown(const Call& call, const Report& told, std::initializer_list<std::string_view> keep = {}) {
    Report flown;
    FlownInto(call, told, flown, keep);
    return flown;
}

/// Whether the flight reached the battle's end: a duel's winner's side first, a raid's last deck. As the report tells
/// where the told report stands (see FlownInto).
bool ReachedEnd(const Call& call, bool told);

/// Whether the judge was asked and could not follow the record, or failed.
bool Unfollowed(const Call& call);

/// Whether the battle was flown from a record that the judge could follow.
bool WasFlown(const Call& call);

/// When the player's plane first went down in the flight, in ms of the battle's own clock from its start: 0 where it
/// never did, and -1 where the battle was not flown from a record that the judge could follow.
int64_t DownMillis(const Call& call);

}  // namespace judged
}  // namespace backend
