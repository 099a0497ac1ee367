#pragma once

#include <cstddef>
#include <cstdint>

namespace google::protobuf {
class Message;
}

namespace PlaneTcp {
class ReqBase;
}

namespace backend {

/// The most entries that any one list of a request may hold, at any depth. No honest request comes near it: the
/// largest, a player's whole record at the first upload, lists each kind of thing that the tables name once. It is
/// checked before a request takes the store, so a request of a million entries costs the server no more than its
/// parse.
constexpr int kMostListEntries = 4096;

/// Whether no list of the message, or of a message within it, holds more than `most` entries. Lists of numbers are
/// only measured, and the walk stops at the first that is too long.
bool ListsWithin(const google::protobuf::Message& message, int most = kMostListEntries);

/// How long the server vouches for a link: a handshake is remembered this long, so one that comes again within it is
/// known for a replay, and a request whose stamp is older than it may belong to a link that the server has forgotten.
constexpr int64_t kFreshMillis = int64_t{24} * 60 * 60 * 1000;

/// Whether the envelope's stamp, the device's clock in seconds, is recent enough against the server's clock. A
/// request with no stamp makes no claim: no client of ours sends one, so none can come from a captured session.
bool IsFresh(const PlaneTcp::ReqBase& envelope, int64_t nowMillis);

}  // namespace backend
