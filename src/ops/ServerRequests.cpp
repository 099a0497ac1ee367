// The operations' answers to what the game asks of the game server.

#include "game/session/ServerRequests.h"

#include "ops/PlaneTcpOp.h"

namespace {

// Passes each call on to the static operation of the same name in PlaneTcpOp. The object has no
// data of its own, which is why even calls that change the session, such as Logout, can be const.
// A new request needs its virtual in ServerRequests and its override here.
class Operations final : public ServerRequests {
public:
    bool IsLogin() const override { return *PlaneTcpOp::IsLogin; }
    bool IsConnectServer() const override { return PlaneTcpOp::IsConnectServer(); }
    // Clears IsInit only. The login flag stays as it is until Logout, and the connection is not
    // touched.
    void Reset() const override { PlaneTcpOp::Reset(); }
    // Lowers the local flag; no request goes to the server.
    void Logout() const override { PlaneTcpOp::Logout(); }
    void LoginStepOne(std::string openId, std::function<void(bool)> callback) const override {
        PlaneTcpOp::LoginStepOne(std::move(openId), std::move(callback));
    }
    void FetchHoldings(Done callback) const override { PlaneTcpOp::FetchHoldings(std::move(callback)); }

    void UpdateTeachVars() const override { PlaneTcpOp::UpdateTeachVars(); }
    void UploadComeBackData() const override { PlaneTcpOp::UploadComeBackData(); }
    void NewMarkedSkill() const override { PlaneTcpOp::NewMarkedSkill(); }
    // The callback gets null when the request failed. Otherwise the pointer leads into the reply
    // itself, so it must not be kept after the callback returns.
    void GetTimedRefreshDatas(std::string needRefreshStr,
                              std::function<void(const PlaneTcp::RespGetTimedRefreshDatas*)> callback) const override {
        PlaneTcpOp::GetTimedRefreshDatas(std::move(needRefreshStr), std::move(callback));
    }
    // The operation takes one more argument before the callback. This interface does not offer it,
    // so nullptr is passed.
    void PullEmailList(std::function<void(const SharedList<Email>&)> callback) const override {
        PlaneTcpOp::PullEmailList(nullptr, std::move(callback));
    }

    void BuyPlane(int planeIndex, Done callback) const override {
        PlaneTcpOp::BuyPlane(planeIndex, std::move(callback));
    }
    void UpgradePlane(int planeIndex, int addLevel, Done callback) const override {
        PlaneTcpOp::UpgradePlane(planeIndex, addLevel, std::move(callback));
    }
    void BuyPilot(int pilotIndex, Done callback) const override {
        PlaneTcpOp::BuyPilot(pilotIndex, std::move(callback));
    }
    void UpgradePilot(int pilotIndex, int addLevel, Done callback) const override {
        PlaneTcpOp::UpgradePilot(pilotIndex, addLevel, std::move(callback));
    }
    // The callback hands back a piece besides the result, unlike the plane and pilot upgrades
    // above, whose Done callback is all they take.
    void UpgradeEquipment(const Piece& piece, int addLevel, EquipGoodPos pos,
                          std::function<void(bool, Piece upgraded)> callback) const override {
        PlaneTcpOp::UpgradeEquipment(piece, addLevel, pos, std::move(callback));
    }
    void ChangeEquipment(EquipGoodPos slot, const Piece& piece, Done callback) const override {
        PlaneTcpOp::ChangeEquipment(slot, piece, std::move(callback));
    }

    void Pay(
        int payId, const std::string& orderInfo,
        std::function<void(const PaymentItems* rewards, float totalPay, PayAnswer answer)> callback) const override {
        PlaneTcpOp::Pay(payId, orderInfo, std::move(callback));
    }
    void IOSRestore(uint32_t payid,
                    std::function<void(bool, uint32_t payid, const RewardItems*)> callback) const override {
        PlaneTcpOp::IOSRestore(payid, std::move(callback));
    }
    // Three ints in a row: a swapped pair would still compile, so the order must match the
    // operation's. The callback's answer is optional and has to be tested before it is read.
    void TimeLimitBoxAction(int slot, int step, int gems,
                            std::function<void(const std::optional<TimedBoxAnswer>&)> callback) const override {
        PlaneTcpOp::TimeLimitBoxAction(slot, step, gems, std::move(callback));
    }

    void StartHitBallGame(std::function<void(bool, HitBallPass)> callback, int playPlaneID,
                          bool isStartGame) const override {
        PlaneTcpOp::StartHitBallGame(std::move(callback), playPlaneID, isStartGame);
    }
    // Here the callback comes first, as in the operation. The two reward lists share one type, so
    // the compiler would not notice if normal and special changed places.
    void GetHitBallShop(std::function<void(bool, HitBallPass, const SharedList<BaseItemData>&)> callback,
                        const std::vector<int>& normalReward, const std::vector<int>& specialReward) const override {
        PlaneTcpOp::GetHitBallShop(std::move(callback), normalReward, specialReward);
    }
    void PayHitBallVip(std::function<void(bool, HitBallPass)> callback) const override {
        PlaneTcpOp::PayHitBallVip(std::move(callback));
    }
    void GetHomeLandBPReward(std::function<void(bool, HomelandPass, Set increase)> callback,
                             const std::vector<int>& normalReward,
                             const std::vector<int>& specialReward) const override {
        PlaneTcpOp::GetHomeLandBPReward(std::move(callback), normalReward, specialReward);
    }
    void PayHomelandVip(std::function<void(bool, HomelandPass)> callback) const override {
        PlaneTcpOp::PayHomelandVip(std::move(callback));
    }
    // The platform list goes before the boss list; both are plain int vectors, so only their order
    // tells them apart.
    void UnlockHomelandStage(const std::vector<int>& platformIdList, const std::vector<int>& bossIdList,
                             std::function<void(bool, Platforms, Bosses)> callback) const override {
        PlaneTcpOp::UnlockHomelandStage(platformIdList, bossIdList, std::move(callback));
    }
    void ExpeditionModeOverAboutData(int mode, int coinCount, const std::string& diffculty,
                                     const BattleScore::NormalLevelWaveData& wave, int expGemCount,
                                     ExpeditionOverDone callback) const override {
        PlaneTcpOp::ExpeditionModeOverAboutData(mode, coinCount, diffculty, wave, expGemCount, std::move(callback));
    }
    // The interface gives the caller no callback and no choices, so the operation's three
    // arguments are fixed here.
    void ExpeditionAboutData() const override { PlaneTcpOp::ExpeditionAboutData(nullptr, {}, false); }
    // activityIndex, id and buyTimes are all ints and are told apart by position alone.
    void BuyActivityTimes(bool isEndless, int activityIndex, int id, int buyTimes, BoughtDone callback) const override {
        PlaneTcpOp::BuyActivityTimes(isEndless, activityIndex, id, buyTimes, std::move(callback));
    }
    void GetWorldBossConversionData(
        std::function<void(bool, const std::vector<unsigned int>&)> callback) const override {
        PlaneTcpOp::GetWorldBossConversionData(std::move(callback));
    }
};

// Must stand above kSource: objects of one source file are initialised in the order of their
// definitions, so kSource is given an operations object that is already constructed. They are
// destroyed in reverse, so kSource goes first.
Operations kOperations;
// Nothing refers to this object by name; its constructor, run during static initialisation, is its
// whole purpose. If this source goes into a static library, the linker may leave it out unless
// something else in it is needed.
const ServerRequests::Source kSource(kOperations);

}  // namespace
