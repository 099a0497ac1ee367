#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <string>
#include <vector>

namespace backend {

/// A message that the server sends unasked, to the connections of one account or several. The client reads it as
/// the reply type of its handler, a `PlaneTcp::ReqType` (such as `NotifyPvpRoom`), and hands it to that type's
/// push listeners. An account with no open connection does not get it: what must reach a player later goes by mail.
struct Push {
    /// Account uuids.
    std::vector<std::string> accounts;
    uint32_t handler = 0;
    std::string bytes;

    static Push Of(std::vector<std::string> accounts, int handler, const google::protobuf::Message& message) {
        return {std::move(accounts), static_cast<uint32_t>(handler), message.SerializeAsString()};
    }
};

}  // namespace backend
