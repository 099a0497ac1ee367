/*
 * Pins the chat messages to their bytes on the wire and checks that a packed payload opens only as
 * its own type.
 */
#include <doctest/doctest.h>

#include "protocol/chat/ChatMqttProto.pb.h"

TEST_CASE("a room line writes only what differs from the defaults, and keeps what it does not know") {
    MqttMsg line;
    line.set_sender("a");
    line.set_messageuuid("u");
    // 0x12 is field 2 and 0x2A is field 5, each followed by a length of 1 and its letter. The
    // unset type writes nothing.
    CHECK(line.SerializeAsString() == std::string("\x12\x01\x61\x2A\x01\x75"));

    // Type 7 is no value of ours, and field 9 no field: both come back as they went.
    const std::string foreign = std::string("\x08\x07\x12\x01\x61\x4A\x02zz");
    MqttMsg read;
    REQUIRE(read.ParseFromString(foreign));
    CHECK(static_cast<int>(read.type()) == 7);
    CHECK(read.SerializeAsString() == foreign);

    // Parsing clears the message first, so nothing of the foreign line is left in it.
    REQUIRE(read.ParseFromString(std::string("\x08\x03")));
    CHECK(read.type() == MqttMsg::Types::Announcement);
}

TEST_CASE("an envelope's payload unpacks only as the message that was packed") {
    NotifyCallMe offer;
    offer.set_topicid("3017:a:b");
    offer.set_clientid("a");
    ChatMqttResp envelope;
    envelope.set_action(CallMe);
    envelope.mutable_payload()->PackFrom(offer);
    CHECK(envelope.payload().type_url().ends_with("/NotifyCallMe"));

    ChatMqttResp read;
    REQUIRE(read.ParseFromString(envelope.SerializeAsString()));
    NotifyCallMe unpacked;
    REQUIRE(read.payload().UnpackTo(&unpacked));
    CHECK(unpacked.clientid() == "a");
    // UnpackTo compares the type named in the payload's URL before it parses, so a wrong class
    // gives false.
    NotifyMuteMe wrong;
    CHECK_FALSE(read.payload().UnpackTo(&wrong));
}
