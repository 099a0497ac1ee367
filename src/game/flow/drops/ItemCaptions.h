#pragma once

#include <deque>

#include "game/Facets.h"

class ItemObject;

/// A facet of GameManager: names the items that the plane picks up, one after the other.
class ItemCaptions : public ManagerFacet {
public:
    void EnqueueGetItem(ItemObject& pickup);

private:
    /// A copy, as the pick-up may be used again before its turn has come.
    struct Caption {
        std::string name;
        bool isFirstReward;
        Handle<Node> pickup;
    };

    Routine DoPopGettedItemLogic();
    static void Show(const Caption& caption);

    std::deque<Caption> mPopGettedQueue;
    RoutineHandle mCaptionRoutine_;
};
