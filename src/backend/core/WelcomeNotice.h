#pragma once

class Notice;

namespace backend {

/// The notice that the server gives at start-up: the plain kind, since a notice of type 1 says that the server is
/// stopped, and halts the game's start.
Notice WelcomeNotice();

}  // namespace backend
