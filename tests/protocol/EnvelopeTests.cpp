/*
 * Checks that an envelope is found in a message by its type, whatever the field's number or name,
 * and that an envelope of another protocol is refused with an exception.
 */
#include "protocol/Envelope.h"

#include <doctest/doctest.h>

#include "protocol/http/Envelopes.pb.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/session/Notices.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"

using QN::Core::EnvelopeOf;
using QN::Core::SetEnvelope;

TEST_CASE("an envelope is set under whatever number its message gives it") {
    PlaneTcp::ReqBase envelope;
    envelope.set_apiversion(38001);
    PlaneTcp::ReqBuyBox request;
    SetEnvelope(request, envelope);
    // 0x2A is field 5 with 4 bytes; inside, 0x10 is field 2, and F1 A8 02 is the varint 113 + 40 *
    // 128 + 2 * 16384 = 38001.
    CHECK(request.SerializeAsString() == "\x2A\x04\x10\xF1\xA8\x02");
}

TEST_CASE("an envelope is read under whatever name, and as empty where there is none") {
    PlaneTcp::RespBuyBox reply;
    CHECK(EnvelopeOf<PlaneTcp::RespBase>(reply).msg().empty());
    reply.mutable_response()->set_msg("closed");
    CHECK(EnvelopeOf<PlaneTcp::RespBase>(reply).msg() == "closed");
    CHECK(EnvelopeOf<PlaneTcp::RespBase>(PlaneTcp::NotifyNewEmail{}).msg().empty());
}

TEST_CASE("the HTTP envelope does not fit a request of the game server") {
    PlaneTcp::ReqBuyBox request;
    CHECK_THROWS_AS(SetEnvelope(request, ::ReqBase{}), std::invalid_argument);
}
