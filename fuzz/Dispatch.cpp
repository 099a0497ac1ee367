// A data frame as the message layer takes it, deciphered or as it came: its header and message are read, and it
// settles the request that it answers, reaches the listeners of its push, or is dropped, without fault.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/ClientRig.h"
#include "fuzz/Fuzz.h"
#include "net/tcp/NetMessageMgr.h"
#include "net/wire/Xxtea.h"
#include "protocol/MessageBody.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "protocol/tcp/session/Notices.pb.h"

namespace {

using QN::Core::NetMessageMgr;
using QN::Core::NetPacket;
namespace Message = QN::Core::Message;

/// Touches every field of what a callback is handed, as a handler would.
void Use(const Message::MessageHeader* header, const google::protobuf::Message* message,
         const Message::ErrorResp* error, const std::any&) {
    if (message && error) Fail("a callback got a message and an error");
    if (message) message->ByteSizeLong();
    if (error) error->ByteSizeLong();
    if (header) header->ByteSizeLong();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClientRig& rig = ClientRig::Get();
    FuzzedDataProvider input(data, size);
    const bool enciphered = input.ConsumeBool();
    const bool answersRequest = input.ConsumeBool();
    std::string body = input.ConsumeRemainingBytesAsString();

    int settled = 0;
    const auto settle = [&](auto... arguments) {
        ++settled;
        Use(arguments...);
    };
    NetMessageMgr::I().RegisterNotify<PlaneTcp::NotifyNewEmail>(
        &rig, [&](auto* header, auto* push, auto* error, auto& context) { Use(header, push, error, context); });
    const uint64_t pending = NetMessageMgr::I().SendMessage(PlaneTcp::ReqBuyPlane(), settle, settle);
    // Ids are counted, so a reply is made to answer the request only by rewriting its header.
    if (const auto split = QN::Core::SplitBody(body); split && answersRequest) {
        Message::MessageHeader header = split->header;
        header.set_msgid(pending);
        body = QN::Core::EncodeBody(header, split->payload);
    }
    if (enciphered) body = wire::XxteaEncrypt(body, ClientRig::kSessionKey);
    QN::Core::NetDispatcher::I().OnRecvNetPacket(NetPacket::Of(NetPacket::TYPE_DATA, std::move(body)));
    QN::Core::NetDispatcher::I().Pump();
    if (settled > 1) Fail("a request was settled twice");

    NetMessageMgr::I().Reset();
    rig.Clear();
    return 0;
}

std::vector<std::string> Seeds() {
    ClientRig::Get();
    const auto frame = [](Message::MessageType type, uint32_t handler, const google::protobuf::Message& message,
                          bool failed = false) {
        Message::MessageHeader header;
        header.set_msgtype(type);
        header.set_msgid(1);
        header.set_handler(handler);
        header.set_msgstatus(failed ? Message::Error : Message::Success);
        header.mutable_time()->set_seconds(1'772'452'800);
        // The last byte enciphers it, the one before makes it answer the request.
        return QN::Core::EncodeBody(header, message) + "\1\1";
    };
    PlaneTcp::RespBuyPlane bought;
    bought.set_gold(1200);
    const Message::ErrorResp refused = QN::Core::MakeError(2001, "not enough gold");
    return {
        frame(Message::Response, PlaneTcp::BuyPlane, bought),
        frame(Message::Response, PlaneTcp::BuyPlane, refused, true),
        frame(Message::Notify, PlaneTcp::Nt_NewEmail, PlaneTcp::NotifyNewEmail()),
        frame(Message::Request, PlaneTcp::BuyPlane, bought),
    };
}
