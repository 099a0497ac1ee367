#pragma once

#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The advert of a running activity that the play page shows at the start: its name, what it is, and a live count-down
/// to its end. Its button opens the activity, by the pop-up queue unless it is the forging event.
class UI_Adv_Activity final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Adv_Activity";
    enum class AdvActivityType {
        TypeNone,
        TypeFlyingCheckers,
        TypeLuckyChest,
        TypeForgingActivities,
        TypeOfferGiftTotalPay,
        TypeOfferGiftCustom,
        TypeBattingMaster,
        TypeConsumerRebate,
        TypeProvingGroundMain,
        TypeExpeditionMain,
        TypeMasonryTurntable,
    };
    static constexpr int kOpenPriority = 2500;

    void InitWithType(AdvActivityType t);
    /// Opens the advertised activity.
    void ShowStartActicon(AdvActivityType t);
    void Init() override;

    AdvActivityType type = AdvActivityType::TypeNone;
    int gemCount = 0;
    /// The advertised activity's end in milliseconds; 0 while it has no record.
    uint64_t mEndTime = 0;

    View<Node> FlyingCheckers{this, "FlyingCheckers"};
    View<Node> Steampunk_Chest{this, "Steampunk_Chest"};
    View<Node> Vantor_Workshop{this, "Vantor_Workshop"};
    View<Node> TotalPay{this, "TotalPay"};
    View<Node> Private_Custom{this, "Private_Custom"};
    View<Node> BattingMaster{this, "BattingMaster"};
    View<Node> Gem_Festival{this, "Gem_Festival"};
    View<Node> Vantor_Trials{this, "Vantor_Trials"};
    View<Node> Expedition{this, "Expedition"};
    View<Node> GemWheel{this, "GemWheel"};
    View<Node> Guide_1{this, "Guide_1"};
    View<Node> Guide_1_En{this, "Guide_1_En"};
    View<Node> Guide_2{this, "Guide_2"};
    View<Node> Guide_2_En{this, "Guide_2_En"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Select{this, "Btn_Select"};
    View<Node> End_Today{this, "End_Today"};
    View<Text> Text_Time{this, "Text_Time"};

private:
    void Update() override;
    void ShowTimeLeft();

    std::string mTimeFormat_;
    float mSinceStep_ = 0.f;
};
