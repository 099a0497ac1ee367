#pragma once

#include <memory>
#include <string_view>

#include "net/link/TcpClientBase.h"

namespace QN::Core {

struct TcpClientFactory {
    /// "ST", "MT" or "FAKE"; null for any other name.
    static std::unique_ptr<TcpClientBase> CreateInstance(std::string_view name);
};

}  // namespace QN::Core
