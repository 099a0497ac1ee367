#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "framework/collections/Shared.h"
#include "framework/singletons/NamedAnswers.h"
#include "game/flow/score/BattleScore.h"
#include "net/convert/Repeated.h"

class BaseEquipmentData;
class BaseItemData;
class Email;
class GoodsItem;
class HLBattlePassData;
class HLBossPlaneItem;
class HLPlatformItem;
class HitBallBattlePassData;
class PaymentItems;
class RewardItems;
namespace PlaneTcp {
class RespGetTimedRefreshDatas;
}  // namespace PlaneTcp

/// What the game asks of the game server: the link's state, and the requests that its own facets send. The
/// operations lie above the game, since their replies change its state, so they give the answers, once, with a static
/// `const ServerRequests::Source kSource(answers)` in one of their source files. Each request behaves as the
/// operation of the same name: its callback runs on the main thread when the reply, the failure or the time-out comes.
class ServerRequests : public NamedAnswers<ServerRequests> {
public:
    using Done = std::function<void(bool success)>;
    using Piece = std::shared_ptr<BaseEquipmentData>;

    /// What became of an order that was sent.
    enum class PayAnswer {
        /// The server delivered it now: the goods are to be added.
        eDelivered,
        /// The server had delivered it before, and the player's record that login merged holds its goods already.
        eDeliveredBefore,
        /// The server answered and delivered nothing.
        eRefused,
        /// No answer on the order: a time-out, a lost connection, a reply that does not read, or a product that the
        /// server does not deliver yet. The order must stay pending.
        eNoAnswer,
    };
    /// What a step with a box won in battle came to: the gems that paying off took, and what an opening drew.
    struct TimedBoxAnswer {
        int gemsPaid = 0;
        std::shared_ptr<BaseEquipmentData> piece;
        /// The gold or the gems.
        std::shared_ptr<BaseItemData> currency;
    };
    using HitBallPass = std::shared_ptr<HitBallBattlePassData>;
    using HomelandPass = std::shared_ptr<HLBattlePassData>;
    using Set = std::shared_ptr<RewardItems>;
    using Platforms = std::shared_ptr<Repeated<HLPlatformItem>>;
    using Bosses = std::shared_ptr<Repeated<HLBossPlaneItem>>;
    /// Valid during the call only.
    using GoodsList = std::span<const GoodsItem* const>;
    using ExpeditionOverDone =
        std::function<void(bool success, int coinCount, int exchangeCoinCount, int failureCode, GoodsList goods)>;
    /// The set is null on a failure, and valid during the call only.
    using ExpeditionItemsDone = std::function<void(bool success, const RewardItems* items)>;
    /// What the caller applies: entries bought and left, stamina, its time stamp and the diamonds left.
    using BoughtDone = std::function<void(bool success, bool isEndless, int buyRemaining, int enterRemaining,
                                          int staminaLeft, int64_t staminaTimestamp, int diamondLeft)>;

    // The link and the login.

    /// The login's three steps went through.
    virtual bool IsLogin() const = 0;
    virtual bool IsConnectServer() const = 0;
    /// The next set-up of the link registers its pushes again.
    virtual void Reset() const = 0;
    virtual void Logout() const = 0;
    virtual void LoginStepOne(std::string openId, std::function<void(bool)> callback) const = 0;
    /// Fetches the player's record as login's second step does, and takes only what the player holds from it; the
    /// callback hears whether it did. A record that comes once another request has been queued behind it is left.
    virtual void FetchHoldings(Done callback) const = 0;

    // The account.

    virtual void UpdateTeachVars() const = 0;
    virtual void UploadComeBackData() const = 0;
    virtual void NewMarkedSkill() const = 0;
    /// Hears the reply, or null after any failure.
    virtual void GetTimedRefreshDatas(
        std::string needRefreshStr, std::function<void(const PlaneTcp::RespGetTimedRefreshDatas*)> callback) const = 0;
    virtual void PullEmailList(std::function<void(const SharedList<Email>&)> callback) const = 0;

    // The hangar.

    virtual void BuyPlane(int planeIndex, Done callback) const = 0;
    virtual void UpgradePlane(int planeIndex, int addLevel, Done callback) const = 0;
    virtual void BuyPilot(int pilotIndex, Done callback) const = 0;
    virtual void UpgradePilot(int pilotIndex, int addLevel, Done callback) const = 0;
    /// `piece` already holds the levels of this batch. The callback gets a fresh piece one frame before the gold and
    /// the material change.
    virtual void UpgradeEquipment(const Piece& piece, int addLevel, EquipGoodPos pos,
                                  std::function<void(bool, Piece upgraded)> callback) const = 0;
    virtual void ChangeEquipment(EquipGoodPos slot, const Piece& piece, Done callback) const = 0;

    // Purchases.

    virtual void Pay(
        int payId, const std::string& orderInfo,
        std::function<void(const PaymentItems* rewards, float totalPay, PayAnswer answer)> callback) const = 0;
    virtual void IOSRestore(uint32_t payid,
                            std::function<void(bool, uint32_t payid, const RewardItems*)> callback) const = 0;
    /// Steps 0 unlock, 1 queue, 2 pay off with at most `gems`, 3 open; nothing for a refusal.
    virtual void TimeLimitBoxAction(int slot, int step, int gems,
                                    std::function<void(const std::optional<TimedBoxAnswer>&)> callback) const = 0;

    // The modes.

    virtual void StartHitBallGame(std::function<void(bool, HitBallPass)> callback, int playPlaneID,
                                  bool isStartGame) const = 0;
    virtual void GetHitBallShop(std::function<void(bool, HitBallPass, const SharedList<BaseItemData>&)> callback,
                                const std::vector<int>& normalReward, const std::vector<int>& specialReward) const = 0;
    virtual void PayHitBallVip(std::function<void(bool, HitBallPass)> callback) const = 0;
    virtual void GetHomeLandBPReward(std::function<void(bool, HomelandPass, Set increase)> callback,
                                     const std::vector<int>& normalReward,
                                     const std::vector<int>& specialReward) const = 0;
    virtual void PayHomelandVip(std::function<void(bool, HomelandPass)> callback) const = 0;
    virtual void UnlockHomelandStage(const std::vector<int>& platformIdList, const std::vector<int>& bossIdList,
                                     std::function<void(bool, Platforms, Bosses)> callback) const = 0;
    /// The reply's coins are the gold held afterwards; the callback runs before that total is applied.
    virtual void ExpeditionModeOverAboutData(int mode, int coinCount, const std::string& diffculty,
                                             const BattleScore::NormalLevelWaveData& wave, int expGemCount,
                                             ExpeditionOverDone callback) const = 0;
    /// Mirrors the map and the plane, without a purchase and without the connecting window.
    virtual void ExpeditionAboutData() const = 0;
    virtual void BuyActivityTimes(bool isEndless, int activityIndex, int id, int buyTimes,
                                  BoughtDone callback) const = 0;
    virtual void GetWorldBossConversionData(
        std::function<void(bool, const std::vector<unsigned int>&)> callback) const = 0;

protected:
    ~ServerRequests() = default;
};

/// The answers of the operations. Throws std::logic_error while no layer has given them.
inline const ServerRequests& Server() {
    return ServerRequests::Answers();
}
