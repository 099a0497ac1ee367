#pragma once

#include <cstdint>
#include <string>

namespace google::protobuf {
class Message;
}

namespace backend {

struct Call;

/// A sweep as the client asks to start it: the plane it sends, the mode (the client's sweep kinds, 0 endless to 5 the
/// campaign), the stage or level, and the start and duration in seconds.
struct SweepStart {
    int planeIndex = 0;
    int type = 0;
    int level = 0;
    int64_t startSeconds = 0;
    int64_t totalSeconds = 0;
};

/// Keeps a sweep in the player's record, which login sends back, once it is shown to be one that the player may start:
/// a mode it knows, a slot that is free, a plane that the player owns and that is on no other sweep, a stage that
/// has been cleared, and no shorter than the plane's level allows. The start is the server's time, give or take
/// the little that a reply takes to come. Refuses otherwise, so that nothing is paid.
void KeepSweep(Call& call, const SweepStart& sweep);

/// What makes a request sent again after a lost reply the same one: its envelope's token, which is new for each
/// request, with its content. Two requests of the same content are two requests.
std::string RepeatIdentity(const google::protobuf::Message& request);

/// The shortest sweep of that mode for a plane of that level, in seconds, halved with the honour card.
int64_t SweepSeconds(int type, int planeLevel, bool honourCard);

}  // namespace backend
