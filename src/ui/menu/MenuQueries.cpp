/*
 * Answers short questions about the player's state and the open windows, and opens pop-ups by
 * name. Nothing is kept between calls, so each answer is as fresh as the manager behind it. Where
 * the tutorial or window manager does not exist, the answer is false, 0 or an empty handle.
 */
#include "ui/menu/MenuQueries.h"

#include "data/items/ItemData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"

namespace menu {

bool IsTutoring() {
    const auto tutor = UI_TutorManager::GetInstance();
    return tutor && tutor->IsTutoring();
}

int WindowCount() {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->GetAllUIWindowCount() : 0;
}

int WindowCountButCurtain() {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->GetUIWindowCountExcept({"UI_LoadingSpine"}) : 0;
}

int Frontier() {
    return Running<PlayerProgress>().mAchieveStage_;
}

int Gold() {
    return Running<Wallet>().GoldCount();
}

Handle<UI_WindowBase> OpenPopUp(std::string_view name) {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->CreateAndAddWindowByName<UI_WindowBase>(name, UILayer::kPopUp) : nullptr;
}

int HeldCount(int itemType) {
    const auto item = Running<Storage>().GetStorageItemByType(static_cast<ItemType>(itemType));
    // A kind that was never stored has no entry, which counts as 0.
    return item ? item->mCount_ : 0;
}

GoodType SlotGood(int slot) {
    // Slots 2 and 3 share one kind, as do 4 and 5, and 6 and 7: SlotGood(3) is eMicrochip. A
    // position outside 0 to 7, such as -1 or 8, gives eNone.
    static constexpr std::array<GoodType, 8> kSlotGoods{GoodType::eWeapon,    GoodType::eAmor,    GoodType::eMicrochip,
                                                        GoodType::eMicrochip, GoodType::eWingman, GoodType::eWingman,
                                                        GoodType::eSkillEq,   GoodType::eSkillEq};
    return slot >= 0 && slot < static_cast<int>(kSlotGoods.size()) ? kSlotGoods[slot] : GoodType::eNone;
}

}  // namespace menu
