/*
 * Keeps two indices, by name and by description, over the action list of the loaded asset, and a
 * list of descriptions in asset order. InitFindDic derives all three from the asset, so each edit
 * changes the asset first and then rebuilds them. Lookups read only the indices and never load
 * anything.
 */
#include "framework/actions/GameActionManager.h"

#include <algorithm>

#include "engine/core/runtime/StartHook.h"

void GameActionManager::InitWhenGameActionRefresh() {
    m_GameActionsData = GameActions::getData();
    InitFindDic();
}

void GameActionManager::InitFindDic() {
    m_GameActionFindByNameDic.clear();
    m_GameActionFindByDescriptionDic.clear();
    m_GameActionsDescription.clear();
    if (!m_GameActionsData) return;

    for (const auto& action : m_GameActionsData->m_Actions) {
        // The first action with a name keeps it. A later duplicate can still be found by its
        // description, if that is new.
        if (!m_GameActionFindByNameDic.emplace(action->m_Name, action).second) {
            Log::Warning("GameAction 名称重复:{0}", action->m_Name);
        }
        if (m_GameActionFindByDescriptionDic.emplace(action->m_Description, action).second) {
            m_GameActionsDescription.push_back(action->m_Description);
        } else {
            Log::Warning("GameAction 描述重复:{0}", action->m_Description);
        }
    }
}

std::shared_ptr<GameAction> GameActionManager::GetActionByName(std::string_view name) const {
    const auto found = m_GameActionFindByNameDic.find(name);
    return found == m_GameActionFindByNameDic.end() ? nullptr : found->second;
}

std::shared_ptr<GameAction> GameActionManager::GetActionByDescription(std::string_view description) const {
    const auto found = m_GameActionFindByDescriptionDic.find(description);
    return found == m_GameActionFindByDescriptionDic.end() ? nullptr : found->second;
}

const std::vector<std::string>& GameActionManager::GetAllActionsDescription() {
    // An asset without actions is fetched again at each call, as if it were not loaded.
    if (!m_GameActionsData || m_GameActionsData->m_Actions.empty()) InitWhenGameActionRefresh();
    return m_GameActionsDescription;
}

std::shared_ptr<GameActions> GameActionManager::GameActionsData() {
    if (!m_GameActionsData) InitWhenGameActionRefresh();
    return m_GameActionsData;
}

std::shared_ptr<GameAction> GameActionManager::AddGameAction(std::string name, std::string description,
                                                             const ActionSequence* sequence) {
    // The checks must come before the next line, which moves both strings away.
    if (!m_GameActionsData || GetActionByName(name) || GetActionByDescription(description)) return nullptr;
    const auto action = std::make_shared<GameAction>(std::move(name), std::move(description), sequence);
    m_GameActionsData->m_Actions.push_back(action);
    InitFindDic();
    return action;
}

bool GameActionManager::Delete(const std::shared_ptr<GameAction>& action) {
    // A non-null action comes out of an index, and the indices are filled only from a loaded
    // asset, so m_GameActionsData is set from here on.
    if (!action) return false;
    std::erase(m_GameActionsData->m_Actions, action);
    InitFindDic();
    return true;
}

bool GameActionManager::Shift(const std::shared_ptr<GameAction>& action, int places) {
    if (!action) return false;
    auto& actions = m_GameActionsData->m_Actions;
    const auto from = std::ranges::find(actions, action) - actions.begin();
    const auto to = from + places;
    // The ends of the list do not wrap: in a list of three, moving index 2 by 1 gives 3, which is
    // refused.
    if (to < 0 || to >= std::ssize(actions)) return false;
    std::swap(actions[from], actions[to]);
    // The lookups would survive a swap, but the descriptions must follow the new order.
    InitFindDic();
    return true;
}

REGISTER_START_HOOK(eAfterFirstScene, GameActionManager::InitWhenEngineStart);
