/*
 * Connects handler numbers and message classes by building names: a number becomes its ReqType
 * value name, a prefix is added, and the class is looked up in the generated descriptor pool. The
 * other direction strips package and prefix from the class name and parses the rest as a ReqType
 * value. The results sit in three maps behind one mutex. That mutex must be free whenever a lookup
 * calls another, because NameToType takes it as well.
 */
#include "protocol/ProtosMgr.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/base/Log.h"
#include "protocol/tcp/ReqType.pb.h"

namespace QN::Core {
namespace {

/// What the lookups have found. The schemas never change while the program runs, so nothing here goes stale.
struct Found {
    // Guards all three maps. It is not recursive, so calling NameToType or FindClass while holding
    // it would deadlock.
    std::mutex mutex;
    /// Request and reply classes to their numbers; a 0 is worked out again, and logged again, on every send.
    std::unordered_map<const ProtosMgr::Type*, uint32_t> mType2HanderCached;
    /// Numbers to the classes received under them; a null is looked for again next time.
    std::unordered_map<uint32_t, const ProtosMgr::Type*> mRespNotifyHandler2TypeCache;
    /// Full class names to classes, null included.
    std::unordered_map<std::string, const ProtosMgr::Type*> _sName2Type;
};

Found& Cache() {
    // Built on first use, which the language makes safe when several threads arrive together.
    static Found found;
    return found;
}

constexpr std::string_view kRequestPrefix = "Req";
constexpr std::string_view kReplyPrefix = "Resp";
constexpr std::string_view kPushPrefix = "Notify";
// The value's prefix differs from the class's: `Nt_Rebate` loses "Nt_" and gains "Notify".
constexpr std::string_view kPushValuePrefix = "Nt_";

/// A number that is no value of the enumeration gives its digits, which name no class.
std::string ValueName(uint32_t handler) {
    const auto* value = PlaneTcp::ReqType_descriptor()->FindValueByNumber(static_cast<int>(handler));
    return value ? value->name() : std::to_string(handler);
}

std::string_view ValueNameOfClass(std::string_view className) {
    // "PlaneTcp.RespBuyPlane" becomes "RespBuyPlane" here, and the loop below then leaves
    // "BuyPlane".
    if (const size_t dot = className.rfind('.'); dot != std::string_view::npos) className.remove_prefix(dot + 1);
    for (const std::string_view prefix : {kRequestPrefix, kReplyPrefix}) {
        if (className.starts_with(prefix)) return className.substr(prefix.size());
    }
    // Reached by push classes too, since "Notify" is not among the prefixes tried. The empty name
    // matches no enumeration value.
    return {};
}

/// The game server's package goes first, since the HTTP API has package-less classes of the same names.
const ProtosMgr::Type* FindClass(std::string_view prefix, std::string_view name) {
    const std::string className = fmt::format("{}{}", prefix, name);
    // A miss here is not logged, so callers that expect gaps, such as PrepareAll, can use this
    // function quietly.
    const auto* type = ProtosMgr::NameToType("PlaneTcp." + className);
    return type ? type : ProtosMgr::NameToType(className);
}

const ProtosMgr::Type* FindReceivedClass(std::string_view prefix, std::string_view name) {
    const auto* type = FindClass(prefix, name);
    if (!type) engine::Log::Error("[ProtosMgr] Handler2RespAndNotifyType Handler :{}{} Result type null", prefix, name);
    return type;
}

}  // namespace

uint32_t ProtosMgr::Type2HandlerByEnum(const Type& type) {
    Found& found = Cache();
    {
        const std::scoped_lock lock(found.mutex);
        if (const auto known = found.mType2HanderCached.find(&type);
            known != found.mType2HanderCached.end() && known->second != 0) {
            return known->second;
        }
    }
    // Worked out without the lock. Two threads may both do it for one class, but they reach the
    // same number, so the later write changes nothing.
    const uint32_t handler = Name2HandlerByEnum(type.full_name());
    const std::scoped_lock lock(found.mutex);
    found.mType2HanderCached[&type] = handler;
    return handler;
}

uint32_t ProtosMgr::Name2HandlerByEnum(std::string_view className) {
    PlaneTcp::ReqType value{};
    if (PlaneTcp::ReqType_Parse(std::string(ValueNameOfClass(className)), &value)) return value;
    engine::Log::Error("[ProtosMgr] Handler2ReqType Name2Handler :{} Result 0 ", className);
    return PlaneTcp::Unknow;
}

const ProtosMgr::Type* ProtosMgr::Handler2ReqTypeByEnum(uint32_t handler) {
    // No map by number is kept for requests; the repeated cost is building the name, since
    // NameToType remembers the class.
    const Type* type = FindClass(kRequestPrefix, ValueName(handler));
    if (!type) engine::Log::Error("[ProtosMgr] Handler2ReqType Handler :{} Result type null", handler);
    return type;
}

const ProtosMgr::Type* ProtosMgr::Handler2RespAndNotifyTypeByEnum(uint32_t handler) {
    Found& found = Cache();
    {
        // The block ends the lock before the search below, which locks again inside NameToType.
        const std::scoped_lock lock(found.mutex);
        if (const auto known = found.mRespNotifyHandler2TypeCache.find(handler);
            known != found.mRespNotifyHandler2TypeCache.end() && known->second) {
            return known->second;
        }
    }
    const std::string name = ValueName(handler);
    // `Nt_Rebate` is passed on as "Rebate" and found as NotifyRebate; `BuyPlane` goes on whole and
    // is found as RespBuyPlane.
    const Type* type = name.starts_with(kPushValuePrefix)
                           ? Handler2NotifyTypeByEnum(name.substr(kPushValuePrefix.size()))
                           : Handler2RespTypeByEnum(name);
    const std::scoped_lock lock(found.mutex);
    found.mRespNotifyHandler2TypeCache[handler] = type;
    return type;
}

const ProtosMgr::Type* ProtosMgr::Handler2RespTypeByEnum(std::string_view valueName) {
    return FindReceivedClass(kReplyPrefix, valueName);
}

const ProtosMgr::Type* ProtosMgr::Handler2NotifyTypeByEnum(std::string_view pushName) {
    return FindReceivedClass(kPushPrefix, pushName);
}

const ProtosMgr::Type* ProtosMgr::NameToType(const std::string& fullName) {
    Found& found = Cache();
    const std::scoped_lock lock(found.mutex);
    // Inserts null first, and the pool is searched only if the name was new. A name without a
    // class therefore costs one search, and its null entry answers from then on.
    const auto [entry, added] = found._sName2Type.try_emplace(fullName, nullptr);
    if (added) entry->second = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    return entry->second;
}

std::unique_ptr<google::protobuf::Message> ProtosMgr::Create(const Type& type) {
    // The generated factory serves classes compiled into the program, so `type` has to come from
    // the generated pool, as NameToType's results do. The caller owns the new message.
    const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type);
    return std::unique_ptr<google::protobuf::Message>(prototype->New());
}

void ProtosMgr::PrepareAll() {
    static bool prepared = false;
    // Sets the flag and tests its old value in one step, so later calls return at once.
    if (std::exchange(prepared, true)) return;
    const auto& values = *PlaneTcp::ReqType_descriptor();
    for (int i = 0; i < values.value_count(); ++i) {
        const std::string& name = values.value(i)->name();
        const bool push = name.starts_with(kPushValuePrefix);
        // Many values may lack one of the three classes, hence the null check below. As a side
        // effect this fills the name map, misses included, while the maps by number stay as they
        // were.
        for (const Type* type : {FindClass(kRequestPrefix, name), FindClass(kReplyPrefix, name),
                                 push ? FindClass(kPushPrefix, name.substr(kPushValuePrefix.size())) : nullptr}) {
            // The message is a temporary that goes at the end of the statement; asking for its
            // reflection is what does the work.
            if (type) std::ignore = Create(*type)->GetReflection();
        }
    }
}

}  // namespace QN::Core
