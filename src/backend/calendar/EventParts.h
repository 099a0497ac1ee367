#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "backend/calendar/Calendar.h"

namespace PlaneTcp {
class Syncdata;
class RespGetTimedRefreshDatas;
}  // namespace PlaneTcp

namespace backend {

struct Call;

/// What a subsystem adds to what the calendar sends of its kind: the player's own part of a running record (counts,
/// claimed tiers), and the player's state beside it in login's Syncdata and in the timed refresh. Register one at
/// namespace scope in the subsystem's handler file:
///
///     void PutLottoProgress(Call& call, const EventRun& run, google::protobuf::Message& record) {
///         auto& lotto = static_cast<EpicLotto&>(record);
///         lotto.set_grandtotaltimes(...);
///     }
///     const EventPartRegistration kLottoPart({.kind = events::kEpicLotto, .personalise = &PutLottoProgress});
struct EventPart {
    std::string_view kind;
    /// Fills the player's part of a running record, a copy of the calendar's, before it goes out.
    void (*personalise)(Call& call, const EventRun& run, google::protobuf::Message& record) = nullptr;
    /// Adds the player's state of the kind to login's Syncdata, such as `forgingTwoData`.
    void (*login)(Call& call, PlaneTcp::Syncdata& syncdata) = nullptr;
    /// Adds it to a timed refresh that sends the kind's data set, such as `diceData`.
    void (*refresh)(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) = nullptr;
    /// A number that changes whenever the player's part does, so that the data set's version changes with it.
    int64_t (*version)(Call& call) = nullptr;
};

class EventParts {
public:
    static void Add(EventPart part);
    /// Those of one kind, in the order of registration.
    static std::vector<const EventPart*> Of(std::string_view kind);
};

class EventPartRegistration {
public:
    explicit EventPartRegistration(EventPart part) { EventParts::Add(part); }
};

/// The kind's runs that are on for the call's player now, each record personalised by the kind's parts.
std::vector<EventRun> RunningFor(Call& call, std::string_view kind);

}  // namespace backend
