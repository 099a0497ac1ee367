#pragma once

#include "data/loading/TableLoading.h"
#include "framework/singletons/Singleton.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SpriteAtlases.h"
#include "game/session/UnlockStages.h"

class GameRunningData;

/// The running application: it lives across scenes and carries most of the game's state. All of that lies in its
/// facets, so include the facet that you need rather than this header, and reach it with `Manager<Facet>()`.
// clang-format off
class GameManager final : public Singleton<GameManager>
    // data/
    , public TableLoading
    // game/session/
    , public PlaneSelection
    , public SpriteAtlases
    , public UnlockStages
{
    // clang-format on
public:
    GameManager();
    ~GameManager() override;

    /// The player's model.
    const std::unique_ptr<GameRunningData> mRunningData_;

private:
    Component& Host() override { return *this; }
};
