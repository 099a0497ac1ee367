/*
 * Keeps the sync state of the current player, most of it by passing reads and writes on to the
 * uuid archive, and holds a few flags of its own for what has changed. Beside that it names the
 * player for error reports and decides whether the daily gift may be offered.
 */
#include "game/sync/ServerSync.h"

#include "game/offers/GiftOffers.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/state/outlets/ArchiveSections.h"
#include "net/NetHost.h"
#include "net/backend/BackEndRequests.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"

uint32_t ServerSync::SyncVersion() const {
    return UuidData().SyncVersion();
}

void ServerSync::SyncVersion(uint32_t version) {
    UuidData().SetSyncVersion(version);
}

uint32_t ServerSync::LastSyncVersion() const {
    return UuidData().LastSyncVersion();
}

void ServerSync::LastSyncVersion(uint32_t version) {
    UuidData().SetLastSyncVersion(version);
}

const std::vector<uint8_t>& ServerSync::SyncData() const {
    return UuidData().SyncData();
}

void ServerSync::SyncData(std::vector<uint8_t> data) {
    UuidData().SetSyncData(std::move(data));
}

bool ServerSync::IsSyncDirty() const {
    return UuidData().IsSyncDirty();
}

int ServerSync::SyncStatus() const {
    return UuidData().SyncStatus;
}

void ServerSync::SyncStatus(int status) {
    UuidData().SyncStatus = status;
}

const std::string& ServerSync::EndPoint() const {
    return UuidData().EndPoint();
}

void ServerSync::EndPoint(std::string endPoint) {
    UuidData().SetEndPoint(std::move(endPoint));
}

// The accessors above all come through here and the pointer is not checked, so the archive's uuid
// data must exist before they are used.
UuidArchiveData& ServerSync::UuidData() const {
    return *Manager<PlayerArchive>().mUuidData_;
}

// The first read of an unset platform also stores the default, so later reads find it filled.
std::string ServerSync::Platform() {
    if (mPlatform_->empty()) mPlatform_ = std::string(kDefaultPlatform);
    return *mPlatform_;
}

std::string ServerSync::Country() {
    return ToUpper(NetHost::Current().GetConfig(NetHost::Config::eCountry));
}

// Usable at any time, even before the managers exist: each missing step, down to an empty login
// id, falls through to the name used before login.
std::string ServerSync::LogErrorUUID() {
    if (ManagerExists()) {
        const auto& archive = Manager<PlayerArchive>().mUuidData_;
        if (archive && !archive->LoginUUID().empty()) return archive->LoginUUID();
    }
    return PlayerArchive::kArchiveBeforeLogin;
}

// Version 7 becomes 8; being unsigned, it wraps to 0 after the largest value.
void ServerSync::Sync(Result) {
    SyncVersion(SyncVersion() + 1);
}

void ServerSync::OnSyncComplete(int id) {
    // An answer for another generation is ignored, so its flags stay set: with the counter at 3,
    // id 2 clears nothing.
    if (id != -1 && id != mGenerateCounter_) return;
    mIsNeedSyncGoods_ = mIsNeedSyncEquipments_ = mIsNeedSyncDailyTaskStatus_ = IsUDDirty = false;
}

void ServerSync::UploadErrorMsg(const std::string& msg) {
    BackEndRequests::LogError(LogErrorUUID(), ReplaceAll(msg, "\n", " "));
}

void ServerSync::CheckCanPopDailyGift() {
    GiftOffers& gifts = Manager<GiftOffers>();
    if (gifts.mCanPopDailyGiftTag_) return;
    const MonthCards& cards = Manager<MonthCards>();
    const bool neverPaid = cards.mMonthCardPurcchasingDate_ == 0 && cards.mDistinguishedMonthCardPurchasingDate_ == 0 &&
                           Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ < 1;
    if (neverPaid) {
        const auto& offers = Running<Purchases>().mPaymentKAC_;
        // Without a payment list, or while the list still has the special gift, the tag stays
        // false and the next call looks again. CheckPaymentKAC removes that gift from the list
        // once it is bought.
        if (offers && !offers->has_specialgift()) gifts.mCanPopDailyGiftTag_ = true;
        return;
    }
    gifts.mCanPopDailyGiftTag_ = true;
    // Only the path of a player who has paid saves the tag.
    SaveSection(ArchiveSection::eOtherInfo);
}
