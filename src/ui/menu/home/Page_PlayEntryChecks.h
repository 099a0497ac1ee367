#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class Anniversary;
class Christmas;
class SpringFestival;

/// The play page's checks that are not offers: the sign-in button and its opening once a day, the daily gift, the
/// mail and customer-service counters, the formation cruise, the three holidays with their countdowns and exchange
/// marks, the daily activities' unlock, the server notice, the forging event at full progress and the analytics
/// properties. It sits on the play page's node and runs when the page starts.
class Page_PlayEntryChecks final : public Component {
public:
    static constexpr std::string_view NAME = "Page_PlayEntryChecks";

    /// One of the three holidays, which behave alike.
    struct Holiday {
        Handle<Node> button;
        Handle<Node> mark;
        Handle<Text> countdown;
        Handle<Node> name;
        /// Milliseconds; none when the record is missing.
        uint64_t startTime = 0;
        uint64_t endTime = 0;
        bool hasRecord = false;
        bool updateTag = false;
        float interval = 60.1f;
        float period = 60.f;
        std::string format;
    };
    enum class HolidayKind { eChristmas, eSpringFestival, eAnniversary };

    // Sign-in.
    bool CheckIsAutoPopComerSign(int priority) const;
    void AutoPopComerSign(int priority);
    void CheckNewComerSign();
    /// Today's sign-in is not done, or a chest of the days signed waits, and the week's sign-in is open to the player.
    bool SignInDue() const;

    // The daily gift.
    bool CheckIsDailyGift();
    void CheckDailyGift();
    void AutoPopDailyGift();

    void CheckEmailTips();
    void CheckDelegateTask();

    // The holidays.
    void CheckChristmas(bool autoPop) { CheckHoliday(HolidayKind::eChristmas, autoPop); }
    void CheckSpringFestival(bool autoPop) { CheckHoliday(HolidayKind::eSpringFestival, autoPop); }
    void CheckAnniversary(bool autoPop) { CheckHoliday(HolidayKind::eAnniversary, autoPop); }
    void CheckChristmasMark() { CheckHolidayMark(HolidayKind::eChristmas); }
    void CheckSpringFestivalMark() { CheckHolidayMark(HolidayKind::eSpringFestival); }
    void CheckAnniversaryMark() { CheckHolidayMark(HolidayKind::eAnniversary); }
    void AutoPopChristmas() { AutoPopHoliday(HolidayKind::eChristmas); }
    void AutoPopSpringFestival() { AutoPopHoliday(HolidayKind::eSpringFestival); }
    void AutoPopAnniversary() { AutoPopHoliday(HolidayKind::eAnniversary); }
    void DoChristmasTimeLogic() { DoHolidayTimeLogic(HolidayKind::eChristmas); }
    void DoSpringFestivalTimeLogic() { DoHolidayTimeLogic(HolidayKind::eSpringFestival); }
    void DoAnniversaryTimeLogic() { DoHolidayTimeLogic(HolidayKind::eAnniversary); }
    const Holiday& HolidayOf(HolidayKind kind) const { return mHolidays_[static_cast<int>(kind)]; }

    void CheckActivityOpen();
    void CheckHorseRaceLamp();
    void CheckPopForgingActivity();
    void SetUserAllProperty();
    void AutoPopExcitingActivities();
    /// Has nothing to check.
    void CheckWonderfulActivity() {}

    /// 0 before the first check, 1 open, 2 locked at the last one. For the whole run.
    static inline PerRun<int> ActivityMenuOpenStatus;

    std::vector<int> mGrandSignDays;
    bool isCheckedDailyGift = false;
    bool updateDelegateTag = false;

    void ShowLog(std::string_view text) const;

private:
    void OnStart() override;
    void Update() override;
    void CheckHoliday(HolidayKind kind, bool autoPop);
    void CheckHolidayMark(HolidayKind kind);
    void AutoPopHoliday(HolidayKind kind);
    void DoHolidayTimeLogic(HolidayKind kind);
    void ReadHolidayRecord(HolidayKind kind);
    bool IsDailyGiftAvailable() const;

    Holiday mHolidays_[3];

    Handle<Node> Btn_DailyReward;
    Handle<Node> Mark_Hint_DailyReward;
    Handle<Node> Mark_HintNum_Mail;
    Handle<Node> Mark_HintNum_Unfold;
    Handle<Text> Text_TMP_Num_Mail;
    Handle<Text> Text_TMP_Num_Unfold;
    Handle<Node> Mark_Hint_ContactUs;
    Handle<Node> Btn_FormationCruise;
    Handle<Node> Mask_DailyActivities;
    Handle<Node> GlobalNotice;
};
