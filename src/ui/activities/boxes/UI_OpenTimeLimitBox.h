#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

namespace engine {
class Skeleton;
}
class BaseEquipmentData;
class BaseItemData;
class ItemData;
class ItemEquip;
class ItemNormal;
class TimeLimitBox;

/// A time-limited box opening in two stages: it drops and a piece of equipment flies out; a tap, and gold or
/// diamonds follow; a further tap grants both.
class UI_OpenTimeLimitBox final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_OpenTimeLimitBox";

    /// Before the window starts. Rolls what the box holds, as the game does without the server.
    void InitWithData(std::shared_ptr<TimeLimitBox> box);
    /// The same with what the server drew: the piece, and the gold or gems.
    void InitWithData(std::shared_ptr<TimeLimitBox> box, std::shared_ptr<BaseEquipmentData> piece,
                      std::shared_ptr<BaseItemData> currency);
    void Init() override;

    /// The currency that the box gives, rolled as its row says: gold by the rank, or diamonds in a range.
    static std::shared_ptr<BaseItemData> RollCurrency(const TimeLimitBox& box);
    const SharedList<BaseItemData>& GotDataList() const { return mGotDataList; }
    bool ShowsCurrency() const { return mCurrencyShown_; }

private:
    void OnDisposed() override;
    void Keep(std::shared_ptr<TimeLimitBox> box, std::shared_ptr<BaseEquipmentData> piece,
              std::shared_ptr<BaseItemData> currency);
    /// Hands back to the wallet the booked gold or gems that the window held, as it grants them.
    void ReleaseHeld();
    void OnPanel();
    Routine EquipStage();
    Routine CurrencyStage();
    void Collect();
    Handle<Node> PlaceEffect(std::string_view name, const Handle<Node>& at, float scale);
    void Sound(int id) const;

    std::shared_ptr<TimeLimitBox> mBoxData;
    std::shared_ptr<BaseEquipmentData> mData;
    std::shared_ptr<BaseItemData> mCurrency_;
    /// The currency that the server booked at the opening, while the window has yet to grant it.
    std::shared_ptr<ItemData> mHeld_;
    SharedList<BaseItemData> mGotDataList;
    Handle<ItemEquip> mEquipItem;
    Handle<ItemNormal> mNormalItem;
    Handle<Node> mBgParticleObj;
    std::vector<Handle<Node>> mEffects_;
    bool mCurrencyShown_ = false;
    bool mCurrencyStarted_ = false;
    /// The last tap has handed out what the box holds.
    bool mCollected_ = false;

    View<Button> Panel{this, "Panel"};
    View<Node> EquipItem_Pos{this, "EquipItem_Pos"};
    View<Text> Text_TMP_Name{this, "Text_TMP_Name"};
    View<Text> Text_TMP_Quality{this, "Text_TMP_Quality"};
    View<Node> Item_Pos{this, "Item_Pos"};
    View<Node> ItemNo{this, "ItemNo"};
    View<engine::Skeleton> Box{this, "Box"};
    View<Node> Text_TMP_ClickTips{this, "Text_TMP_ClickTips"};
    View<Node> Text_TMP_CloseTips{this, "Text_TMP_CloseTips"};
};
