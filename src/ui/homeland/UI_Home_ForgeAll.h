#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "data/rules/QualityType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class ForgeAllCannonSC;
class UI_EventExtend;
struct HL_CannonData;

/// Forges many groups of three cannons at once: every group that the player's units make, one row each with what it
/// yields, ticked by the yield's grade and one by one, sent in batches of ten, each after the cannons of the one
/// before have been shown.
class UI_Home_ForgeAll final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Home_ForgeAll";
    static constexpr size_t kBatchSize = 10;
    static constexpr size_t kFilters = 4;

    void Init() override;
    /// Works out the groups; false when there is none.
    bool CheckData();
    void Confirm();

    const std::vector<SharedList<HL_CannonData>>& Groups() const { return mForgeDatasList; }
    const SharedList<HL_CannonData>& Goals() const { return mGoalDataList; }

    std::vector<SharedList<HL_CannonData>> mForgeDatasList;
    SharedList<HL_CannonData> mGoalDataList;
    std::array<QualityType, kFilters> mQualityTypeList_{QualityType::eGreen, QualityType::eBlue, QualityType::ePurple,
                                                        QualityType::eOrange};
    std::array<bool, kFilters> mIsShowQualityType_{true, true, true, false};
    /// The filters, where the design has them.
    std::vector<Handle<Toggle>> mToggleList;
    std::vector<SharedList<HL_CannonData>> mRequestGroups;
    size_t BatchesIndex = 0;
    bool isReloadCannonShow = false;
    /// A batch sent and not yet answered: a confirm meanwhile would send its groups again.
    bool mForging_ = false;

private:
    friend Reflect<UI_Home_ForgeAll>;

    void OnDisposed() override;
    void RefreshListView();
    void OnFilter(size_t index, bool on);
    void RefreshConfirm();
    void ForgeInBatches();
    void CloseWindow();

    /// The row of each group to send, so that a batch's rows can be unticked once it is forged.
    std::vector<size_t> mRequestRows;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<ForgeAllCannonSC> ForgeAllCannonSC{this, "ForgeAllCannonSC"};
    /// A group's row and the room around the rows, as the prefab's list lays them out.
    static constexpr float kRowHeight = 132.f;
    static constexpr float kRowSpacing = 8.f;
    bool mFitted_ = false;
};
