// The windows of the tests below the windows: none opens. Each ask is noted and answered as the game's interfaces say
// for a window that is not there: an empty handle, false, no time.

#include "game/flow/BattleWindows.h"
#include "game/session/NoticeWindows.h"
#include "game/session/SessionScreens.h"
#include "game/sync/RewardWindows.h"
#include "support/game/answers/Asked.h"

namespace {

Handle<UI_WindowBase> NoWindow(std::string_view ask, std::string_view window) {
    NoteAsked(ask, window);
    return nullptr;
}

// Arguments are dropped, so a test can see that a window was asked for but not with what. The
// function given to OnPlaneChosen is never called: no plane is chosen unless the test does it.
class NoBattleScreen final : public BattleWindows {
public:
    void ShowSkillChoice(Node&, int) override { Note("ShowSkillChoice"); }
    void ShowStartingChoice(Node&, int, const std::vector<int>&) override { Note("ShowStartingChoice"); }
    void ShowSavedEndlessChoice(Node&) override { Note("ShowSavedEndlessChoice"); }
    void KeepSkillChoicesAhead() override { Note("KeepSkillChoicesAhead"); }
    void OnPlaneChosen(Node&, std::function<void(int)>) override { Note("OnPlaneChosen"); }

    void ShowWheel(Node&, LuckyWheelType) override { Note("ShowWheel"); }
    void ShowShop(Node&, int, bool) override { Note("ShowShop"); }
    void ShowEndlessShop(Node&, int) override { Note("ShowEndlessShop"); }
    void ShowSupply(Node&, bool) override { Note("ShowSupply"); }

    // ExpSlot, ExpIcon and GameTime answer without a note, so reading them leaves no trace in the
    // list of asks.
    Handle<Node> ExpSlot() override { return nullptr; }
    Handle<Node> ExpIcon() override { return nullptr; }
    void ReadySkillCaption(const std::string&, int) override { Note("ReadySkillCaption"); }
    // An empty optional and not zero, which would read as a real time.
    std::optional<int64_t> GameTime() override { return std::nullopt; }

    void ShowDuelStates(const PvpDuel::PlayerStates*) override { Note("ShowDuelStates"); }
    void OpenDuelEnd(bool, const PvpDuel::PlayerStates*) override { Note("OpenDuelEnd"); }

private:
    static void Note(std::string_view window) { NoteAsked("BattleWindows", window); }
};

// Answers for the windows that show what a player got. The goods passed in are not touched here,
// so a test checks them in the game's state and uses the notes for the order of the windows.
class NoRewardWindows final : public RewardWindows {
public:
    Handle<UI_WindowBase> ShowGotItems(Goods, bool, bool, std::string) override { return None("ShowGotItems"); }
    Handle<UI_WindowBase> ShowCollected(ItemType, int, bool, bool, std::string) override {
        return None("ShowCollected");
    }
    void BurstFromBar(const Handle<UI_WindowBase>&) override { None("BurstFromBar"); }
    // False tells the caller that nothing flew; the ask is noted all the same.
    bool FlyToStorage(const Goods&, bool) override {
        None("FlyToStorage");
        return false;
    }
    // A question about the menu and not an ask to show something, so it is not noted.
    bool MenuAnnouncesNewStage() override { return false; }
    Handle<UI_WindowBase> ShowNewPlane(std::shared_ptr<PlayerPlaneData>) override { return None("ShowNewPlane"); }
    Handle<UI_WindowBase> ShowNewPilot(std::shared_ptr<PilotData>) override { return None("ShowNewPilot"); }
    void ShowGotInHomeland(const std::vector<std::shared_ptr<HL_DataBase>>&) override { None("ShowGotInHomeland"); }
    Handle<UI_WindowBase> ShowHomelandUnlocked(int, int, int) override { return None("ShowHomelandUnlocked"); }
    // Shares its name with the overload below, and both leave "RewardWindows.ShowChestOpening", so
    // the notes do not tell the two apart.
    bool ShowChestOpening(std::shared_ptr<TimeLimitBox>, std::shared_ptr<BaseEquipmentData>,
                          std::shared_ptr<BaseItemData>) override {
        None("ShowChestOpening");
        return false;
    }
    void ShowChestOpening(std::shared_ptr<TimeLimitBox>) override { None("ShowChestOpening"); }
    void ShowSweepResult(SweepType, Goods, int, int, int) override { None("ShowSweepResult"); }

private:
    static Handle<UI_WindowBase> None(std::string_view window) { return NoWindow("RewardWindows", window); }
};

// Notes what is asked to be shown or closed, while the three questions about what is up answer
// false without a note.
class NoSessionScreens final : public SessionScreens {
public:
    void OpenCurtain() override { Note("OpenCurtain"); }
    void CloseCurtain() override { Note("CloseCurtain"); }
    bool LoadingUp() override { return false; }
    bool ChoosingSave() override { return false; }
    bool HudUp() override { return false; }
    Handle<Node> ShowConnecting(std::string_view, std::string_view) override {
        Note("ShowConnecting");
        return nullptr;
    }
    // Neither the action nor the condition is run, so nothing that hangs on the player's answer
    // happens by itself.
    void ShowNetworkError(std::string_view, Action, std::function<bool()>) override { Note("ShowNetworkError"); }
    void ShowDownloadError(Action) override { Note("ShowDownloadError"); }
    // The co_return makes this a coroutine that ends without waiting, so a routine that awaits it
    // goes on as if the error had been answered. Without it the body would not be a coroutine and
    // would have to return a Routine.
    Routine UntilDownloadErrorAnswered() override {
        Note("UntilDownloadErrorAnswered");
        co_return;
    }

private:
    static void Note(std::string_view screen) { NoteAsked("SessionScreens", screen); }
};

// Both forms of ShowNotice leave the same note, "NoticeWindows.ShowNotice", though only the first
// returns a handle.
class NoNoticeWindows final : public NoticeWindows {
public:
    Handle<UI_WindowBase> ShowNotice(const std::string&, bool, bool, std::string_view) override {
        return None("ShowNotice");
    }
    void ShowNotice(const Notice&) override { None("ShowNotice"); }
    void ShowBan(const std::string&, const std::string&) override { None("ShowBan"); }
    // The function passed in is dropped uncalled, so whatever should follow the update notice does
    // not run.
    void ShowDateUpdate(const std::string&, const std::string&, std::function<void()>) override {
        None("ShowDateUpdate");
    }
    Handle<UI_WindowBase> ShowTip(std::string_view, std::string_view) override { return None("ShowTip"); }
    Handle<UI_WindowBase> OpenDialog(std::string_view) override { return None("OpenDialog"); }
    void AnnounceChestsOpen() override { None("AnnounceChestsOpen"); }

private:
    static Handle<UI_WindowBase> None(std::string_view window) { return NoWindow("NoticeWindows", window); }
};

NoBattleScreen kBattleScreen;
const BattleWindows::Source kBattleSource(kBattleScreen);
NoRewardWindows kRewards;
const RewardWindows::Source kRewardSource(kRewards);
NoSessionScreens kScreens;
const SessionScreens::Source kScreenSource(kScreens);
NoNoticeWindows kNotices;
const NoticeWindows::Source kNoticeSource(kNotices);

}  // namespace
