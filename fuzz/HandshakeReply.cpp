// The server's answer to the handshake, and its heartbeats, as the client reads them: whatever JSON comes, enciphered
// or not, the reply is read field by field without fault, and the handshake either completes or fails.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/ClientRig.h"
#include "fuzz/Fuzz.h"
#include "net/tcp/NetAccessMgr.h"
#include "net/tcp/ServerHandShakeResponse.h"
#include "net/wire/ServerHandshake.h"
#include "net/wire/Xxtea.h"

namespace {

using QN::Core::NetPacket;

void ReadEveryField(const QN::Core::ServerHandShakeResponse& reply) {
    const int32_t code = reply.GetResponseCode();
    if (code != reply.Code) Fail("the code reads otherwise twice");
    reply.HeartBeat();
    reply.Uid();
    reply.CustomerServiceIdentity();
    reply.ForceUpdate();
    reply.ServerToken();
    reply.CDN();
    reply.ResVer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClientRig& rig = ClientRig::Get();
    FuzzedDataProvider input(data, size);
    const bool enciphered = input.ConsumeBool();
    const uint8_t type = input.ConsumeBool() ? NetPacket::TYPE_HANDSHAKE : NetPacket::TYPE_HEARTBEAT;
    const std::string json = input.ConsumeRemainingBytesAsString();
    const std::string body = enciphered ? wire::XxteaEncrypt(json, ClientRig::kSessionKey) : json;

    ReadEveryField(QN::Core::ServerHandShakeResponse(body));
    QN::Core::NetDispatcher::I().OnRecvNetPacket(NetPacket::Of(type, body));
    QN::Core::NetDispatcher::I().Pump();
    rig.Clear();
    return 0;
}

std::vector<std::string> Seeds() {
    // The last byte chooses the cipher, the one before it the handshake.
    const std::string replies[] = {
        wire::HandshakeAccepted(10),
        R"({"code":"200","data":{"heartbeat":"15","uid":"1024","identity":"CS-7","force_update":0,)"
        R"("server_token":"abc","cdn":"http://127.0.0.1:8080/","res_ver":"3"}})",
        R"({"code":500,"data":{"heartbeat":10}})",
        R"({"code":200,"data":{"heartbeat":2.5,"uid":-1}})",
    };
    std::vector<std::string> seeds;
    for (const std::string& reply : replies) {
        seeds.push_back(reply + "\1\1");
        seeds.push_back(reply + std::string("\1\0", 2));
    }
    return seeds;
}
