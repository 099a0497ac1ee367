/*
 * Checks the framing of a message: two length bytes, a header of that length, then the payload.
 * Requests are encoded, split and decoded again, while replies are built by hand in Receive, so
 * that each mix of handler, status and payload can be tried. Decoding yields either a message or
 * an error.
 */
#include "protocol/MessageBody.h"

#include <doctest/doctest.h>

#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "support/LogWatch.h"

using namespace QN::Core;
using namespace std::string_literals;

namespace {

// No request type has this number, so lookups log it as "Resp19".
constexpr uint32_t kUnusedHandler = 19;

DecodedMessage Receive(uint32_t handler, Message::MessageStatus status, std::string_view payload) {
    MessageBody body{.payload = payload};
    body.header.set_msgtype(Message::Response);
    body.header.set_msgid(7);
    body.header.set_handler(handler);
    body.header.set_msgstatus(status);
    return DecodeToMessage(body);
}

void CheckError(const DecodedMessage& decoded, uint32_t code, const std::string& text) {
    CHECK_FALSE(decoded.message);
    REQUIRE(decoded.error);
    CHECK(decoded.error->code() == code);
    CHECK(decoded.error->msg() == text);
}

}  // namespace

TEST_CASE("a request goes out behind its header and is read back by the server") {
    PlaneTcp::ReqBuyPlane request;
    request.set_planeindex(3);
    const std::string bytes = EncodeBody(RequestHeader(7, request), request);
    // The length 4 comes low byte first. The header holds message id 7 and handler 13, the payload
    // plane index 3. The suffix s keeps the zero byte, at which a plain literal would end.
    CHECK(bytes == "\x04\x00\x10\x07\x18\x0D\x08\x03"s);

    const auto body = SplitBody(bytes);
    REQUIRE(body);
    CHECK(body->header.msgid() == 7);
    const DecodedMessage decoded = DecodeToRequest(*body);
    REQUIRE(decoded.message);
    CHECK(dynamic_cast<PlaneTcp::ReqBuyPlane&>(*decoded.message).planeindex() == 3);
}

TEST_CASE("a header's length is two unsigned bytes") {
    Message::MessageHeader header;
    // An unknown field pads the header: 1 tag byte, 2 length bytes and 400 of text make 403, or
    // 0x193. The low byte 0x93 is above 127 and would turn negative if read as signed.
    header.GetReflection()->MutableUnknownFields(&header)->AddLengthDelimited(9, std::string(400, 'x'));
    PlaneTcp::RespBuyPlane reply;
    reply.set_gold(5);
    const std::string bytes = EncodeBody(header, reply);
    CHECK(bytes.starts_with("\x93\x01"));

    const auto body = SplitBody(bytes);
    REQUIRE(body);
    CHECK(body->payload == "\x08\x05");
}

TEST_CASE("a body that is cut short or has a broken header is refused") {
    // In turn: no length, half a length, 2 header bytes where 4 are promised, 2 where 65535 are,
    // and a header of one byte that is a tag without its value.
    for (const std::string& bytes : {""s, "\x00"s, "\x04\x00\x10\x07"s, "\xFF\xFF\x10\x07"s, "\x01\x00\x10\x07"s}) {
        CHECK_FALSE(SplitBody(bytes));
    }
}

TEST_CASE("a reply is decoded as its handler's class, even an empty one") {
    for (const auto& [payload, gold] : {std::pair{"\x08\x05", 5u}, {"", 0u}}) {
        const DecodedMessage decoded = Receive(PlaneTcp::BuyPlane, Message::Success, payload);
        CHECK_FALSE(decoded.error);
        REQUIRE(decoded.message);
        CHECK(dynamic_cast<PlaneTcp::RespBuyPlane&>(*decoded.message).gold() == gold);
    }
}

TEST_CASE("the server's error takes the reply's place, whatever the handler") {
    // Field 1 holds 0x44 = 68, the code, and field 2 the two letters of the text.
    const std::string payload = "\x08\x44\x12\x02no";
    CheckError(Receive(PlaneTcp::BuyPlane, Message::Error, payload), 68, "no");

    ExpectedError error("Resp19");
    CheckError(Receive(kUnusedHandler, Message::Error, payload), 68, "no");
}

TEST_CASE("what cannot be decoded becomes error 4010") {
    // The payload is a tag without a value. The text gives handler, message id, status and type,
    // in that order.
    CheckError(Receive(PlaneTcp::BuyPlane, Message::Success, "\x08"), 4010,
               "DecodeToMessage failed 13-7-Success-Response");
    CheckError(Receive(PlaneTcp::BuyPlane, Message::Error, "\x08"), 4010, "DecodeToMessage failed 13-7-Error-Response");

    ExpectedError error("Resp19");
    CheckError(Receive(kUnusedHandler, Message::Success, ""), 4010, "DecodeToMessage failed 19-7-Success-Response");
}
