/*
 * Reaches the one GameManager on behalf of the templates in the facets' header. The full types are
 * needed only here, so code that uses a facet does not have to include GameManager's header with
 * all its bases.
 */
#include "game/Facets.h"

#include "game/GameManager.h"
#include "game/GameRunningData.h"

Component& facets::CurrentManager() {
    return *GameManager::GetInstance();
}

// The manager makes its model in its constructor and never replaces it, so whenever there is a
// manager, the pointer is set.
RunningDataRoot& facets::CurrentRunningData() {
    return *GameManager::GetInstance()->mRunningData_;
}

// Goes through GetInstance, as the facets do, so asking this may bring the manager into being.
// ManagerExists is the question without that effect.
bool HasManager() {
    return static_cast<bool>(GameManager::GetInstance());
}

bool ManagerExists() {
    return GameManager::IsInstantiated();
}
