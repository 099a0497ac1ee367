#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace QN::Core {

/// Maps between handler numbers (PlaneTcp::ReqType) and message classes. Only names connect the two: the value
/// `BuyPlane` has `ReqBuyPlane` and `RespBuyPlane`, and `Nt_Rebate` has `NotifyRebate`, so a new request needs nothing
/// but its schema. A lookup that fails logs an error and gives 0 or null. What was found is remembered, so a frame
/// costs one search of the schemas only the first time its kind is met. Safe on any thread.
class ProtosMgr {
public:
    using Type = google::protobuf::Descriptor;

    /// The number of a request class, or of its reply class.
    static uint32_t Type2HandlerByEnum(const Type& type);
    /// The same by the class's name, with or without its package.
    static uint32_t Name2HandlerByEnum(std::string_view className);

    static const Type* Handler2ReqTypeByEnum(uint32_t handler);
    /// The class of what the server sends under this number, be it a reply or a push.
    static const Type* Handler2RespAndNotifyTypeByEnum(uint32_t handler);
    static const Type* Handler2RespTypeByEnum(std::string_view valueName);
    /// `pushName` is the value's name without its `Nt_`.
    static const Type* Handler2NotifyTypeByEnum(std::string_view pushName);

    /// A class by its full name, or null. A name that names none is remembered as none.
    static const Type* NameToType(const std::string& fullName);

    /// An empty message of the class.
    static std::unique_ptr<google::protobuf::Message> Create(const Type& type);
    /// Readies the reflection of every request, reply and push, which the first message of each schema file would
    /// otherwise build in the middle of a frame. Once a process: what it readies stays.
    static void PrepareAll();
};

}  // namespace QN::Core
