/*
 * Holds the process-wide registries of handlers, link-lost hooks and sweeps, together with the
 * parts of Call that a running handler leans on. Handlers are kept by request type: Add fills the
 * table, Find reads it, and HandlerOverride swaps an entry for its own lifetime. The registries
 * take no lock, so they have to be filled before several threads use them.
 */
#include "backend/core/Handlers.h"

#include <map>
#include <stdexcept>

#include "backend/calendar/Calendar.h"
#include "backend/core/Accounts.h"
#include "protocol/Envelope.h"
#include "protocol/tcp/Envelopes.pb.h"

namespace backend {
namespace {

// A static inside the function is built at first use, so registrations made during static
// initialisation work whatever order the source files are initialised in.
std::map<uint32_t, HandlerEntry>& Entries() {
    static std::map<uint32_t, HandlerEntry> entries;
    return entries;
}

std::vector<std::function<void(Call&)>>& LinkLost() {
    static std::vector<std::function<void(Call&)>> hooks;
    return hooks;
}

std::vector<Handlers::Sweep>& SweepList() {
    static std::vector<Handlers::Sweep> sweeps;
    return sweeps;
}

}  // namespace

Call Call::WithRequest(const google::protobuf::Message& other) const {
    return Rebound(other, account, ledger, true);
}

Call Call::OnBehalfOf(Account& other, Ledger& otherLedger) const {
    return Rebound(request, other, otherLedger, false);
}

Call Call::Rebound(const google::protobuf::Message& toRun, Account& player, Ledger& playerLedger,
                   bool samePlayer) const {
    // The fields awaits, waitedOut and answersAwaiting are not carried over: they start false in
    // the new call, and setting them there does not reach this one. Pushes is a pointer, so for
    // the same player both calls add to one list.
    return {.request = toRun,
            .account = player,
            .ledger = playerLedger,
            .db = db,
            .tables = tables,
            .nowMillis = nowMillis,
            .calendar = calendar,
            .pushes = samePlayer ? pushes : nullptr,
            .chat = samePlayer ? chat : nullptr,
            .texts = texts,
            .activityStamina = activityStamina,
            .drawSecret = drawSecret,
            .handler = handler,
            .verdict = samePlayer ? verdict : nullptr,
            .unlinked = unlinked};
}

const Calendar& Call::Events() const {
    // One empty calendar stands in for a missing one, so callers need no null check.
    static const Calendar kNone;
    return calendar ? *calendar : kNone;
}

uint64_t Call::Seed(uint64_t facts) const {
    return SecretSeed(facts, drawSecret);
}

uint64_t SecretSeed(uint64_t facts, uint64_t secret) {
    if (secret == 0) return facts;
    // One round of a 64-bit mixer over both, so that facts a bit apart draw apart and none reads back the secret.
    uint64_t mixed = facts ^ secret;
    // Each step can be undone on 64 bits, the multipliers being odd, so under one secret two
    // different facts never give the same seed.
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    return mixed ^ (mixed >> 31);
}

CalendarMoment Call::Moment() const {
    return {.nowMillis = nowMillis, .registeredMillis = account.registeredMillis};
}

void Call::Push(std::vector<std::string> accounts, int handler, const google::protobuf::Message& message) {
    // A call made by OnBehalfOf has no list, so a push from it throws.
    if (!pushes) throw std::logic_error("this call cannot send unasked");
    pushes->push_back(backend::Push::Of(std::move(accounts), handler, message));
}

void Handlers::Add(HandlerEntry entry) {
    // Copied out first, because the entry is moved from below while its type is still needed as
    // the key and in the error.
    const uint32_t handler = entry.handler;
    if (!Entries().emplace(handler, std::move(entry)).second) {
        throw std::logic_error("two handlers for request type " + std::to_string(handler));
    }
}

void Handlers::OnLinkLost(std::function<void(Call&)> run) {
    LinkLost().push_back(std::move(run));
}

const std::vector<std::function<void(Call&)>>& Handlers::LinkLostHooks() {
    return LinkLost();
}

void Handlers::OnSweep(Sweep sweep) {
    SweepList().push_back(std::move(sweep));
}

const std::vector<Handlers::Sweep>& Handlers::Sweeps() {
    return SweepList();
}

// The pointer stays good while other types are added, but not once a HandlerOverride replaces this
// type's entry.
const HandlerEntry* Handlers::Find(uint32_t handler) {
    const auto found = Entries().find(handler);
    return found == Entries().end() ? nullptr : &found->second;
}

HandlerOverride::HandlerOverride(uint32_t handler, HandlerFunction run, HandlerOptions options) : mHandler_(handler) {
    auto& entries = Entries();
    if (const auto found = entries.find(handler); found != entries.end()) {
        // Stays empty when the type had no handler, and the destructor then only erases. Overrides
        // of one type must end in reverse order of their making, or an older entry comes back too
        // early.
        mBefore_ = std::move(found->second);
        entries.erase(found);
    }
    entries.emplace(handler, HandlerEntry{handler, std::move(run), std::move(options)});
}

HandlerOverride::~HandlerOverride() {
    auto& entries = Entries();
    entries.erase(mHandler_);
    if (mBefore_) entries.emplace(mHandler_, std::move(*mBefore_));
}

std::string Handlers::ContentIdentity(const google::protobuf::Message& request) {
    const std::unique_ptr<google::protobuf::Message> copy(request.New());
    copy->CopyFrom(request);
    // The envelope is cleared on a copy, as the request is const and still to be handled. Two
    // sendings that differ only in their ReqBase field thus share an identity.
    const auto* field = QN::Core::FindEnvelopeField(*copy->GetDescriptor(), *PlaneTcp::ReqBase::descriptor());
    if (field) copy->GetReflection()->ClearField(copy.get(), field);
    std::string bytes;
    copy->SerializeToString(&bytes);
    return bytes;
}

}  // namespace backend
