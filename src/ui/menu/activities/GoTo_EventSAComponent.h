#pragma once

#include <string>

#include "data/activities/TLActivityData.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

/// The panel of the activity hub that names a timed activity, shows its dates and a live count-down, and opens it.
class GoTo_EventSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "GoTo_EventSAComponent";

    void SetType(TLActivityType type);
    /// The start and end of the activity's current record in milliseconds; zeros for none.
    static std::pair<uint64_t, uint64_t> TimesOf(TLActivityType type);
    /// Opens the activity's own window.
    static void GoTo(TLActivityType type, uint64_t endTime);
    /// Opens the ball mode's window, after the download of its stage's bundles if any are missing.
    static Handle<UI_WindowBase> OpenBattingMaster();

    TLActivityType mAcType{};
    std::string mStartRemainingTimeStr;
    std::string mEndRemainingTimeStr;
    uint64_t acStartTime = 0;
    uint64_t acEndTime = 0;
    bool updateTag = true;
    float mTimeInterval = 1.f;

    View<UI_EventExtend> Bg_GoTo_Event{this, "Bg_GoTo_Event"};
    View<Image> GoTo_Event_Icon{this, "GoTo_Event_Icon"};
    View<Text> Text_GoTo_Event_Title{this, "Text_GoTo_Event_Title"};
    View<Node> Ac_Time_Clock{this, "Ac_Time_Clock"};
    View<Text> Text_Event_Time{this, "Text_Event_Time"};
    View<Text> Text_RemainingTime_GoTo_Event{this, "Text_RemainingTime_GoTo_Event"};
    View<Text> Text_Start_Countdown_GoTo_Event{this, "Text_Start_Countdown_GoTo_Event"};
    View<Node> Text_Atitvity_Over{this, "Text_Atitvity_Over"};
    View<Button> Btn_GoTo_Event{this, "Btn_GoTo_Event"};
    View<Button> Btn_Close_GoTo_Event{this, "Btn_Close_GoTo_Event"};

private:
    void OnStart() override;
    void Update() override;
    void Step();
};
