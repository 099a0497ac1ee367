#include "backend/core/Handlers.h"

#include <map>
#include <stdexcept>

#include "protocol/Envelope.h"
#include "protocol/tcp/Envelopes.pb.h"

namespace backend {
namespace {

std::map<uint32_t, HandlerEntry>& Entries() {
    static std::map<uint32_t, HandlerEntry> entries;
    return entries;
}

}  // namespace

void Handlers::Add(HandlerEntry entry) {
    const uint32_t handler = entry.handler;
    if (!Entries().emplace(handler, std::move(entry)).second) {
        throw std::logic_error("two handlers for request type " + std::to_string(handler));
    }
}

const HandlerEntry* Handlers::Find(uint32_t handler) {
    const auto found = Entries().find(handler);
    return found == Entries().end() ? nullptr : &found->second;
}

std::string Handlers::ContentIdentity(const google::protobuf::Message& request) {
    const std::unique_ptr<google::protobuf::Message> copy(request.New());
    copy->CopyFrom(request);
    const auto* field = QN::Core::FindEnvelopeField(*copy->GetDescriptor(), *PlaneTcp::ReqBase::descriptor());
    if (field) copy->GetReflection()->ClearField(copy.get(), field);
    std::string bytes;
    copy->SerializeToString(&bytes);
    return bytes;
}

}  // namespace backend
