/*
 * Hands a reward list to a UI_GotItem window or, when that window cannot be created, adds each
 * record to Storage itself.
 */
#include "ui/menu/tasks/TaskRewards.h"

#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/state/Storage.h"
#include "ui/rewards/UI_GotItem.h"

void task_rewards::ShowGotItems(SharedList<BaseItemData> rewards, bool needTitle, std::string diamondEventName) {
    if (rewards.empty()) return;
    if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME)) {
        window->InitWithData(std::move(rewards), needTitle, true, std::move(diamondEventName));
        // The list has been moved into the window, so the loop below must not run as well.
        return;
    }
    Storage& storage = Running<Storage>();
    for (const auto& record : rewards) storage.AddBaseItemToStorage(record, false, diamondEventName);
}
