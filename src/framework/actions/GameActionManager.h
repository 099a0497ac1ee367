#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/actions/GameActions.h"
#include "framework/singletons/SingletonHideInHierarchy.h"

/// Finds the authored action sequences by name or by description. It finds none before the first scene has loaded.
class GameActionManager final : public SingletonHideInHierarchy<GameActionManager> {
public:
    static void InitWhenEngineStart() { GetInstance()->InitWhenGameActionRefresh(); }
    void InitWhenGameActionRefresh();

    /// Null for an unknown key.
    std::shared_ptr<GameAction> GetActionByName(std::string_view name) const;
    std::shared_ptr<GameAction> GetActionByDescription(std::string_view description) const;
    bool IsActionNameNotRegisted(std::string_view name) const { return !GetActionByName(name); }
    bool IsActionDescriptionNotRegisted(std::string_view text) const { return !GetActionByDescription(text); }

    /// These two load the asset if that is still to do.
    const std::vector<std::string>& GetAllActionsDescription();
    std::shared_ptr<GameActions> GameActionsData();

    // For authoring tools. They change the loaded asset, and give null or false when they cannot.

    std::shared_ptr<GameAction> AddGameAction(std::string name, std::string description,
                                              const ActionSequence* sequence = nullptr);
    bool DeleteGameActionByName(std::string_view name) { return Delete(GetActionByName(name)); }
    bool DeleteGameActionByDescription(std::string_view text) { return Delete(GetActionByDescription(text)); }
    bool MoveUpGameActionByName(std::string_view name) { return Shift(GetActionByName(name), -1); }
    bool MoveDownGameActionByName(std::string_view name) { return Shift(GetActionByName(name), 1); }

private:
    using Index = std::map<std::string, std::shared_ptr<GameAction>, std::less<>>;

    void InitFindDic();
    bool Delete(const std::shared_ptr<GameAction>& action);
    bool Shift(const std::shared_ptr<GameAction>& action, int places);

    std::shared_ptr<GameActions> m_GameActionsData;
    Index m_GameActionFindByNameDic;
    Index m_GameActionFindByDescriptionDic;
    std::vector<std::string> m_GameActionsDescription;
};
