// The game server of the tests below the operations: the link is down and stays down. A request is noted and never
// answered, so it stays pending for as long as the test runs, as one sent while the link is down does.

#include "game/session/ServerRequests.h"
#include "support/game/answers/Asked.h"

namespace {

// Holds no state of its own: a request leaves a note and its arguments are dropped. Callbacks are
// not called even to report a failure, so code that waits for a reply stays where it is until the
// test supplies one.
class OfflineServer final : public ServerRequests {
public:
    // Both link questions answer false without a note, so code that asks them often does not fill
    // the list.
    bool IsLogin() const override { return false; }
    bool IsConnectServer() const override { return false; }
    void Reset() const override { Note("Reset"); }
    void Logout() const override { Note("Logout"); }
    // The callback gets neither true nor false, so a login begun here neither succeeds nor fails.
    void LoginStepOne(std::string, std::function<void(bool)>) const override { Note("LoginStepOne"); }
    void FetchHoldings(Done) const override { Note("FetchHoldings"); }

    // MarkFirstBattleBehind ends with this request, so a test that calls it finds
    // "ServerRequests.UpdateTeachVars" among the notes.
    void UpdateTeachVars() const override { Note("UpdateTeachVars"); }
    void UploadComeBackData() const override { Note("UploadComeBackData"); }
    void NewMarkedSkill() const override { Note("NewMarkedSkill"); }
    void GetTimedRefreshDatas(std::string,
                              std::function<void(const PlaneTcp::RespGetTimedRefreshDatas*)>) const override {
        Note("GetTimedRefreshDatas");
    }
    void PullEmailList(std::function<void(const SharedList<Email>&)>) const override { Note("PullEmailList"); }

    void BuyPlane(int, Done) const override { Note("BuyPlane"); }
    void UpgradePlane(int, int, Done) const override { Note("UpgradePlane"); }
    void BuyPilot(int, Done) const override { Note("BuyPilot"); }
    void UpgradePilot(int, int, Done) const override { Note("UpgradePilot"); }
    // The piece keeps its level, and no piece comes back through the callback.
    void UpgradeEquipment(const Piece&, int, EquipGoodPos, std::function<void(bool, Piece)>) const override {
        Note("UpgradeEquipment");
    }
    void ChangeEquipment(EquipGoodPos, const Piece&, Done) const override { Note("ChangeEquipment"); }

    // No PayAnswer is given, not even a refusal, so a purchase stays open.
    void Pay(int, const std::string&, std::function<void(const PaymentItems*, float, PayAnswer)>) const override {
        Note("Pay");
    }
    void IOSRestore(uint32_t, std::function<void(bool, uint32_t, const RewardItems*)>) const override {
        Note("IOSRestore");
    }
    // An empty optional would itself be an answer, so the callback is not called with one either.
    void TimeLimitBoxAction(int, int, int, std::function<void(const std::optional<TimedBoxAnswer>&)>) const override {
        Note("TimeLimitBoxAction");
    }

    void StartHitBallGame(std::function<void(bool, HitBallPass)>, int, bool) const override {
        Note("StartHitBallGame");
    }
    void GetHitBallShop(std::function<void(bool, HitBallPass, const SharedList<BaseItemData>&)>,
                        const std::vector<int>&, const std::vector<int>&) const override {
        Note("GetHitBallShop");
    }
    void GetHomeLandBPReward(std::function<void(bool, HomelandPass, Set)>, const std::vector<int>&,
                             const std::vector<int>&) const override {
        Note("GetHomeLandBPReward");
    }
    void PayHitBallVip(std::function<void(bool, HitBallPass)>) const override { Note("PayHitBallVip"); }
    void PayHomelandVip(std::function<void(bool, HomelandPass)>) const override { Note("PayHomelandVip"); }
    // No platforms or bosses come back, so a test that needs them puts them into the game's state
    // itself.
    void UnlockHomelandStage(const std::vector<int>&, const std::vector<int>&,
                             std::function<void(bool, Platforms, Bosses)>) const override {
        Note("UnlockHomelandStage");
    }
    void ExpeditionModeOverAboutData(int, int, const std::string&, const BattleScore::NormalLevelWaveData&, int,
                                     ExpeditionOverDone) const override {
        Note("ExpeditionModeOverAboutData");
    }
    void ExpeditionAboutData() const override { Note("ExpeditionAboutData"); }
    void BuyActivityTimes(bool, int, int, int, BoughtDone) const override { Note("BuyActivityTimes"); }
    void GetWorldBossConversionData(std::function<void(bool, const std::vector<unsigned int>&)>) const override {
        Note("GetWorldBossConversionData");
    }

private:
    // Only the name is kept: BuyPlane for two different planes leaves "ServerRequests.BuyPlane"
    // twice.
    static void Note(std::string_view request) { NoteAsked("ServerRequests", request); }
};

// Declared ahead of its source, which takes it by name in its constructor and so needs it built
// first.
OfflineServer kServer;
const ServerRequests::Source kSource(kServer);

}  // namespace
