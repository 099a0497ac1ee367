#pragma once

#include <filesystem>

#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "engine/core/runtime/Engine.h"
#include "net/http/BackEnd.h"

// The game's own server as a test reads and changes it behind the game's back, straight in its store.

/// The store of the game's own server, in the running game's data folder.
inline std::filesystem::path ServerStore() {
    return Engine::Current().DataFolder() / "backend" / "store.sqlite";
}

/// The player's base and its stock as the server keeps them; an empty base before the player has any.
inline backend::HomeBase BaseOnServer() {
    backend::Database db(ServerStore());
    return backend::HomeBase::Open(db, BackEnd::UUID());
}
