/*
 * Checks the mapping between handler numbers and message classes in both directions, along with
 * what is logged when there is no match. The names carry the mapping: a request type X belongs to
 * the classes ReqX and RespX, with a few numbers that stand for notices instead. A miss logs an
 * error, which the tests must announce beforehand.
 */
#include "protocol/ProtosMgr.h"

#include <doctest/doctest.h>

#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"

using QN::Core::ProtosMgr;

namespace {

// Counts the fields of one message type. Descriptors are compared by address, which holds as long
// as both come from the same pool; a field that is no message has a null type and does not match.
int CountFields(const ProtosMgr::Type& type, const ProtosMgr::Type* fieldType) {
    int count = 0;
    for (int i = 0; i < type.field_count(); ++i) count += type.field(i)->message_type() == fieldType;
    return count;
}

}  // namespace

TEST_CASE("every request type has a request and a reply, which map back to it and hold one envelope each") {
    const auto& values = *PlaneTcp::ReqType_descriptor();
    int pairs = 0;
    for (int i = 0; i < values.value_count(); ++i) {
        const std::string& name = values.value(i)->name();
        const uint32_t handler = values.value(i)->number();
        // These values have no request and reply pair. The pvp room number has a class for
        // receiving alone, as the tests below show.
        if (handler == PlaneTcp::Unknow || handler == PlaneTcp::NotifyPvpRoom || name.starts_with("Nt_")) continue;
        CAPTURE(name);
        const auto* request = ProtosMgr::Handler2ReqTypeByEnum(handler);
        const auto* reply = ProtosMgr::Handler2RespAndNotifyTypeByEnum(handler);
        REQUIRE(request);
        REQUIRE(reply);
        CHECK(ProtosMgr::Type2HandlerByEnum(*request) == handler);
        CHECK(ProtosMgr::Type2HandlerByEnum(*reply) == handler);
        CHECK(CountFields(*request, PlaneTcp::ReqBase::descriptor()) == 1);
        CHECK(CountFields(*reply, PlaneTcp::RespBase::descriptor()) == 1);
        ++pairs;
    }
    // Keeps the loop from passing by skipping too much. A new request type with its pair of
    // classes changes this number.
    CHECK(pairs == 223);
}

TEST_CASE("a handler number names the class that the server sends under it") {
    const std::pair<uint32_t, std::string> cases[] = {
        {120, "PlaneTcp.RespLoginStepTri"},
        {105, "PlaneTcp.RespNotifyPvpRoom"},
        {9999, "PlaneTcp.RespTestNotify"},
        {10000, "PlaneTcp.NotifyNewEmail"},
        {10001, "PlaneTcp.NotifyOffLine"},
        {10002, "PlaneTcp.NotifySupplyGift"},
        {10003, "PlaneTcp.NotifyRebate"},
        // The HTTP API has classes of these two names as well.
        {79, "PlaneTcp.RespStopServerNotice"},
        {117, "PlaneTcp.RespGetTimedRefreshDatas"},
    };
    for (const auto& [handler, name] : cases) {
        CAPTURE(handler);
        const auto* type = ProtosMgr::Handler2RespAndNotifyTypeByEnum(handler);
        REQUIRE(type);
        CHECK(ProtosMgr::Create(*type)->GetTypeName() == name);
    }
}

TEST_CASE("a number without a class is logged and gives none") {
    // A number that the enum knows is logged by its name, another by its digits. The largest one
    // must be printed unsigned, not as -1.
    const std::pair<uint32_t, std::string> cases[] = {
        {0, "RespUnknow"}, {19, "Resp19"}, {4294967295, "Resp4294967295"}};
    for (const auto& [handler, name] : cases) {
        ExpectedError error("Handler2RespAndNotifyType Handler :" + name + " Result type null");
        CHECK_FALSE(ProtosMgr::Handler2RespAndNotifyTypeByEnum(handler));
    }

    // The request lookup logs the bare number, where the reply lookup logs a name.
    ExpectedError error("Handler2ReqType Handler :105 Result type null");
    CHECK_FALSE(ProtosMgr::Handler2ReqTypeByEnum(PlaneTcp::NotifyPvpRoom));
}

TEST_CASE("a class that names no request type is logged and gets handler 0") {
    // The cases are a class without the prefix, a request class with no matching type, a type name
    // without its prefix, the wrong letter case, a prefix with nothing behind it, and no name at
    // all.
    for (const std::string name :
         {"PlaneTcp.Person", "PlaneTcp.ReqExpeditionModeData", "BuyPlane", "Reqbuyplane", "Req", ""}) {
        ExpectedError error("Name2Handler :" + name + " Result 0");
        CHECK(ProtosMgr::Name2HandlerByEnum(name) == 0);
    }
}

TEST_CASE("what a lookup found is kept, and what it did not find is looked for and logged again") {
    const auto* request = ProtosMgr::NameToType("PlaneTcp.ReqUpgradeTalent");
    REQUIRE(request);
    CHECK(ProtosMgr::NameToType("PlaneTcp.ReqUpgradeTalent") == request);
    // No error is announced here, so a miss of NameToType has to stay silent; the errors come from
    // the handler lookups.
    CHECK_FALSE(ProtosMgr::NameToType("PlaneTcp.ReqNothingAtAll"));
    CHECK_FALSE(ProtosMgr::NameToType("PlaneTcp.ReqNothingAtAll"));
    for (int call = 0; call < 2; ++call) {
        CHECK(ProtosMgr::Type2HandlerByEnum(*request) == PlaneTcp::UpgradeTalent);
        CHECK(ProtosMgr::Handler2RespAndNotifyTypeByEnum(PlaneTcp::UpgradeTalent)->name() == "RespUpgradeTalent");
    }

    const auto* person = ProtosMgr::NameToType("PlaneTcp.Person");
    REQUIRE(person);
    // The expected errors are made anew in each pass, so the second call must log too. A miss that
    // was remembered silently would leave one of them unmet and fail the run.
    for (int call = 0; call < 2; ++call) {
        ExpectedError sent("Name2Handler :PlaneTcp.Person Result 0");
        CHECK(ProtosMgr::Type2HandlerByEnum(*person) == 0);
        ExpectedError received("Handler2RespAndNotifyType Handler :Resp19 Result type null");
        CHECK_FALSE(ProtosMgr::Handler2RespAndNotifyTypeByEnum(19));
    }
}
