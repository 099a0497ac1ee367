#pragma once

#include <memory>
#include <vector>

namespace backend {

class GameConnection;

/// How the game server's links give way to a newcomer, or to bytes that an address's links hold.
namespace link_room {

using Links = std::vector<std::shared_ptr<GameConnection>>;

/// Those that wait on their peers, the longest waiting first.
Links Waiting(Links links);

}  // namespace link_room
}  // namespace backend
