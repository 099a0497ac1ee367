/*
 * Turns the name of a client kind into a new client that the caller owns; the match is exact, so
 * "st" gives null.
 */
#include "net/link/TcpClientFactory.h"

#include "net/link/TcpClientFake.h"
#include "net/link/TcpClientMT.h"
#include "net/link/TcpClientST.h"

namespace QN::Core {

std::unique_ptr<TcpClientBase> TcpClientFactory::CreateInstance(std::string_view name) {
    if (name == "ST") return std::make_unique<TcpClientST>();
    if (name == "MT") return std::make_unique<TcpClientMT>();
    if (name == "FAKE") return std::make_unique<TcpClientFake>();
    return nullptr;
}

}  // namespace QN::Core
