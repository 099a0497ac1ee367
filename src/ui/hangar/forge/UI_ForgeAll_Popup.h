#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/rules/QualityType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class ForgeAllScrollController;

/// Fuses many triples of copies at once. It cuts the player's pieces into triples, predicts each result, and sends
/// the ticked triples in batches of ten, each batch after the goods of the one before have been shown. The fuses'
/// tasks are booked only for the triples that the server has answered.
class UI_ForgeAll_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_ForgeAll_Popup";
    static constexpr size_t kBatchSize = 10;
    static constexpr size_t kQualitySwitches = 5;

    void Init() override;
    void SetRefreshCall(std::function<void()> call) { mRerreshForgeCall = std::move(call); }
    /// Builds the triples again; false when there are none.
    bool CheckThreeSame2();
    void Confirm();

    const std::vector<SharedList<BaseEquipmentData>>& Triples() const { return mForgeDatasList; }
    const SharedList<BaseEquipmentData>& Goals() const { return mGoalDataList; }

    std::function<void()> mRerreshForgeCall;
    /// The quality switches, where the design has them.
    std::vector<Handle<Toggle>> mToggleList;

private:
    friend Reflect<UI_ForgeAll_Popup>;

    void OnDisposed() override;
    void RefreshListView();
    void OnQualitySwitch(size_t index, bool on);
    void RefreshConfirm();
    void ForgeInBatches();
    /// Books the answered triples, refreshes the forge window and lists what is left.
    void ForgeAll();
    void BookAnswered();
    void CloseAction();

    std::vector<SharedList<BaseEquipmentData>> mForgeDatasList;
    SharedList<BaseEquipmentData> mGoalDataList;
    std::array<bool, kQualitySwitches> mIsShowQualityType_{true, true, true, false, false};
    std::array<QualityType, kQualitySwitches> mQualityTypeList_{
        QualityType::eGreen, QualityType::eBlue, QualityType::ePurple, QualityType::eYellow, QualityType::eOrange};
    std::vector<SharedList<BaseEquipmentData>> mRequestGroups;
    size_t BatchesIndex = 0;
    /// How many of mRequestGroups the server has fused in this run.
    size_t mAnswered = 0;
    /// A batch sent and not yet answered: a confirm meanwhile would send its triples again.
    bool mForging_ = false;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Panel{this, "Backdrop"};
    View<ForgeAllScrollController> ForgeAllPanel{this, "ForgeAllPanel"};
    /// A triple's row and the room around the rows, as the prefab's list lays them out.
    static constexpr float kRowHeight = 112.f;
    static constexpr float kRowSpacing = 8.f;
    bool mFitted_ = false;
};
