#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/actions/ActionSequence.h"
#include "framework/files/FrameworkData.h"

/// A sequence that the UI can refer to. Both the name and the description are unique.
struct GameAction {
    GameAction() : GameAction({}, {}, nullptr) {}
    /// Keeps a clone of the sequence, or an empty one for null.
    GameAction(std::string name, std::string description, const ActionSequence* sequence);

    std::string m_Name;
    std::string m_Description;
    std::shared_ptr<ActionSequence> m_Action;
};

/// The data asset that lists every GameAction.
class GameActions final : public FrameworkData<GameActions> {
public:
    static constexpr std::string_view DataFileName = "GameActions.asset";

    std::vector<std::shared_ptr<GameAction>> m_Actions;
};
