#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/menu/activities/UI_Adv_Activity.h"

/// The windows that the play page puts in front of the player by itself when it opens: the offer to resume an
/// interrupted battle, the returning player's gifts, the daily queue of offers and activity adverts, and a new
/// player's first week of them instead. It sits on the play page's node, runs its checks when the page starts, and
/// ends with the page; the queued windows outlive it and test that it is still there.
class Page_PlayAutoPop final : public Component {
public:
    static constexpr std::string_view NAME = "Page_PlayAutoPop";
    static constexpr int kSlots = 15;
    static constexpr int kPopsPerRun = 2;

    /// What an advert window shows, by the activity it announces.
    using AdvActivityType = UI_Adv_Activity::AdvActivityType;

    // The entry, and the daily queue or a new player's path.
    void ActiconAdsShow();
    void ActivityWindowPop();
    void NewUserActionShow(uint64_t curTime, int stage);

    void AutoAdvWindownNoWait(AdvActivityType type);
    void AutoAdvWindownWithType(AdvActivityType type);

    // The advert checks: a test, and an action that tests again and pops.
    bool CheckIsDiceActivity(bool autoPop) const;
    void CheckDiceActivity(bool autoPop);
    bool CheckIsTotalPayNew() const;
    void CheckTotalPayNew();
    bool CheckIsPersonalActicon() const;
    void PersonalActicon();
    bool CheckIsTrialYard() const;
    void TrialYard();
    bool CheckIsBattingMaster() const;
    void BattingMaster();
    bool CheckIsExpedition() const;
    void Expedition();
    bool CheckIsMasonryTurntable() const;
    void MasonryTurntable();
    bool CheckIsToAutoPopCarnival() const;
    void CheckToAutoPopCarnival();
    bool CheckIsLuckyChestOpen(bool autoPop) const;
    void CheckLuckyChestOpen(bool autoPop);
    /// Either may ask for the forging advert at once, when the progress is full and its reward not taken.
    bool CheckIsCheckForging(bool autoPop);
    void CheckForging(bool autoPop);

    // Entries that no flow of the page calls.
    void AutoPopDiceActivity();
    void AutoPopCarnival();
    /// Forgets when each advert was last shown, without saving.
    void testActionPopShow();

    // The returning player and the interrupted battle.
    void CheckComeBack();
    void SaveComeBackSupply(int tag);
    void DoComeBackLogic();
    void CheckToResumeBattle();
    void DelayToPopResume();
    void SetResumeWindowExist(bool exists);

    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static std::string SlotKey(int slot) { return "ActionCOpen" + std::to_string(slot); }

    /// The gem wheel's figure that the server reported at the last run of the queue.
    int gemCount = 0;
    /// The offer to resume a battle is queued or open: nothing else pops meanwhile.
    bool isResumeWindowExist = false;
    bool IsNeedShowLuckyChest = false;
    float mComeBackUpdateInterval_ = 1.1f;

    void ShowLog(std::string_view text) const;

private:
    void OnStart() override;
    void Update() override;

    /// Whether a slot's test holds, and the action that pops it.
    bool SlotTest(int slot);
    void SlotAction(int slot);
    bool ForgingOpen() const;
    void ComeBackWindow();
    bool OfferFirstPayGift();

    Handle<Node> Btn_ComeBack;
    Handle<Text> Text_EndTime_ComeBack;
};
