/*
 * Fills leaderboard rows and holds the small helpers that turn an entry into a clock text, frame
 * style, flag, avatar and name. A scrolling cell listens to its list cell and passes each new
 * entry to InitInfo, which restores the row's background, finds out whether the entry is the
 * player's and then draws everything from that choice. The pointer mPlayerInfo carries the result:
 * it is set on the player's own row alone, and OnTap reads it later to choose between the own card
 * and a request for another player's profile.
 */
#include "ui/ranking/RankRows.h"

#include "framework/localization/Localizer.h"

#include <filesystem>

#include "data/Edition.h"
#include "data/profile/AvatarData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/text/LineBreaks.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/EndlessRecord.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/SocialAccount.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/Rankings.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "net/NetHost.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Profile.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/DotSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/widgets/avatar/FBAvatar.h"
#include "ui/widgets/cells/RankShowDataItem.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/TopMenu.h"

namespace ranking {

namespace {

std::string TwoDigits(uint64_t value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

const FbInformation& Social() {
    return *Manager<SocialAccount>().mFbInformation_;
}

}  // namespace

// Whole days go first, then the rest is split: 90061 leaves 3661, which reads 01:01:01.
std::string ClockOfDay(uint64_t seconds) {
    const uint64_t ofDay = seconds % 86'400;
    return TwoDigits(ofDay / 3600) + ":" + TwoDigits(ofDay % 3600 / 60) + ":" + TwoDigits(ofDay % 60);
}

// The player's own row takes the style from their live info when there is one, not from the
// board's entry. An index outside 0 to 3, such as -1 or 4, falls back to plain, so callers can
// match the result against four name labels.
int StyleOf(const RankingShowData& entry, bool own, const PlayerInfo* self) {
    const int style = own && self ? self->mExclusiveIndex() : entry.mExclusiveIndex();
    return style < 0 || style > 3 ? 0 : style;
}

void ShowFlag(const Handle<Image>& image, const std::string& country) {
    if (!image) return;
    if (Edition::GAME_CN == 1) {
        image->GetNode().SetActive(false);
        return;
    }
    const auto flag = Sprite::FindByKey(Format("Textures/Icon_Country/Flag/{0}@3x", country));
    image->SetSprite(flag);
    // A country without a flag sprite hides the image, and a later fill with a known one shows it
    // again.
    image->GetNode().SetActive(static_cast<bool>(flag));
}

void ShowAvatar(const Handle<Image>& image, int iconIndex) {
    if (!image) return;
    const auto avatar = Running<AvatarCatalogue>().GetAvatarDataByIndex(iconIndex);
    // The image keeps its earlier sprite when the index is unknown.
    if (!avatar) return;
    if (Manager<SessionFlags>().mStyleTag_) {
        avatar->GetIconEN(ItemLook::Into(image));
    } else {
        avatar->GetIcon(ItemLook::Into(image));
    }
}

void ShowOwnAvatar(const Handle<Image>& image, int iconIndex) {
    if (!image) return;
    const FbInformation& social = Social();
    if (!social.islogin()) return ShowAvatar(image, iconIndex);
    // The social picture is kept under the last part of its address; a picture not there yet is fetched.
    const std::optional<std::filesystem::path> path = TopMenu::FbImagePath(social.fbpicture());
    if (!path) return;
    std::error_code error;
    // The error code overload does not throw, and a failed check counts as a missing file.
    if (std::filesystem::is_regular_file(*path, error)) {
        image->SetSprite(SessionServices::GetDownLoadSprite(*path));
    } else {
        // The download is not given the image, so this call leaves the sprite as it was; a later
        // call that finds the file sets it.
        Manager<SessionServices>().DownLoadFbImage(social.fbpicture(), *path);
    }
}

std::string OwnName(const std::string& name) {
    const FbInformation& social = Social();
    return social.islogin() ? social.fbname() : name;
}

std::string BeyondTheBoard(int listedPlaces) {
    // Read as one figure, where a language writes it in words ("خارج أول 1000"): a line never ends inside it.
    return engine::KeptWhole(Format(Localizer::Get("Ranking_Beyond"), listedPlaces));
}

}  // namespace ranking

std::string Btn_RankBgSAComponent::WaveFormat() const {
    return WaveNum ? ItemLook::FormatOf(WaveNum) : std::string();
}

// Runs again each time a row is reused, so whatever an earlier entry changed has to be set anew or
// put back. With null data only the place number is written and the previous entry stays.
void Btn_RankBgSAComponent::InitInfo(int rankIndex, std::shared_ptr<RankingShowData> data, RankType type, bool isInit) {
    selfUuid = NetHost::Current().LoginUuid();
    // Kept in a field because RefreshItem formats the endless waves with it after this method
    // returns.
    mWaveNumStr = WaveFormat();
    if (Rank_Num) Rank_Num->SetText(std::to_string(rankIndex));
    if (!data) return;
    mData_ = std::move(data);
    mType_ = type;
    const RankingShowData& entry = *mData_;
    // IsOwn and OnTap test this pointer, so a row that showed the player before must forget it.
    mPlayerInfo.reset();
    const auto background = GetComponent<Image>();
    // The plain background is remembered before any highlight is put on it. Later fills restore it
    // first, or a row that once showed place 1 would keep that look at place 12.
    if (background && (isInit || !mRemembered_)) {
        mOriginSp_ = background->GetSprite();
        mRemembered_ = true;
    } else if (background) {
        background->SetSprite(mOriginSp_);
    }
    const View<Node>* medals[] = {&Bg_Rank_1, &Bg_Rank_2, &Bg_Rank_3};
    for (int k = 0; k < 3; ++k) {
        // Place 2 turns on the second medal and turns off the other two; from place 4 on all three
        // are off.
        if (*medals[k]) medals[k]->SetActive(rankIndex == k + 1);
    }
    if (type == RankType::RT_BossRush) {
        if (Bg_Score) Bg_Score.SetActive(false);
        if (Trophy) Trophy.SetActive(false);
        if (Bg_Wave) Bg_Wave.SetActive(true);
        if (WaveNum) WaveNum->SetText(Format(mWaveNumStr, entry.mScore_));
        if (WaveTime) WaveTime->SetText(ranking::ClockOfDay(entry.mTime_));
    }
    // Without the check for an empty id, an entry with no id would pass for the player's own while
    // no login id is known.
    const bool own = !selfUuid.empty() && entry.mUuid_ == selfUuid;
    if (own) {
        mPlayerInfo = Rankings::GetPlayerSelfInfo();
        // The own background wins over the first three: a player in place 1 gets RankBg4, not
        // RankBg1.
        if (background && RankBg4) background->SetSprite(RankBg4->GetSprite());
    } else if (background && rankIndex >= 1 && rankIndex <= 3) {
        const View<Image>* tops[] = {&RankBg1, &RankBg2, &RankBg3};
        if (*tops[rankIndex - 1]) background->SetSprite((*tops[rankIndex - 1])->GetSprite());
    }
    // Has to follow the lookup of mPlayerInfo, which supplies the style on the own row.
    const int style = ranking::StyleOf(entry, own, mPlayerInfo.get());
    if (Bg_Avatar_Super) Bg_Avatar_Super.SetActive(style == 3);
    if (Bg_Avatar_Gold) Bg_Avatar_Gold.SetActive(style == 2);
    if (Bg_Avatar_Silver) Bg_Avatar_Silver.SetActive(style == 1);
    // The order follows the style numbers, so style 2 shows Name_Gold at index 2.
    const View<Text>* names[] = {&Name_Normal, &Name_Silver, &Name_Gold, &Name_Super};
    const std::string name = own ? ranking::OwnName(mPlayerInfo->mNameStr_) : entry.mNameStr_;
    for (int k = 0; k < 4; ++k) {
        if (!*names[k]) continue;
        names[k]->SetActive(k == style);
        (*names[k])->SetText(name);
    }
    if (Score) Score->SetText(Counts::CountText(entry.mScore_));
    if (Rank_Num) Rank_Num->SetText(std::to_string(rankIndex));
    if (SrcType) {
        // The row is filled many times; without clearing, each fill would add a handler and one
        // tap would run OnTap repeatedly.
        SrcType->OnClick.Clear();
        SrcType->OnClick.Add(this, [this] { OnTap(); });
    }
    ranking::ShowFlag(Country, own ? mPlayerInfo->mCountryCode_ : entry.mCountryCode_);
    if (own) {
        ranking::ShowOwnAvatar(Avatar, mPlayerInfo->mIconIndex_);
        return;
    }
    // The icon is set before the address is looked at, so an entry without a picture address still
    // has an avatar.
    ranking::ShowAvatar(Avatar, entry.mIconIndex_);
    if (!entry.mAvatarUrl_.empty() && Avatar) {
        if (const auto picture = Avatar->GetComponent<FBAvatar>()) picture->SetData(entry.mUuid_, entry.mAvatarUrl_);
    }
}

// The own row opens its card at once from local info. Any other row asks the server by the entry's
// id and opens the card when the answer comes; a failed or empty answer opens nothing.
void Btn_RankBgSAComponent::OnTap() {
    if (!mData_ || !OpensProfile(mType_)) return;
    if (mPlayerInfo) {
        if (const auto card = UI_Manager::Open<UI_PlayerInfo>()) card->ShowSelfInfo(true);
        return;
    }
    // Stands after the own row's return, so taps on oneself are not counted. The counter is raised
    // before it is sent and saved, so both carry the new total.
    if (dynamic_cast<Btn_RankBg_MMSAComponent*>(this)) {
        AnalyticsCounters& counters = Manager<AnalyticsCounters>();
        ++counters.mClickPowerPlayer;
        KeloSdk::Instance().TrackEvent("click_power_player", "value," + std::to_string(counters.mClickPowerPlayer));
        DotSections::saveDotData(CurrentArchive(), true);
    }
    // The callback holds the entry itself and not the row, which may show another player or be
    // gone by the time the answer arrives.
    PlaneTcpOp::GetPlayerInfo(mData_->mUuid_, [record = mData_](bool ok, std::shared_ptr<PlayerInfo> info) {
        if (!ok || !info) return;
        if (const auto card = UI_Manager::Open<UI_PlayerInfo>()) card->InitWithData(std::move(info), record.get());
    });
}

std::string Btn_RankBg_IllegalZoneSAComponent::WaveFormat() const {
    return WaveNum ? WaveNum->GetText() : std::string();
}

// Subscribes and then refreshes once, since the list cell may have been given its entry before
// this start.
void RankListCellRow::OnStart() {
    mDataItem = GetComponent<RankShowDataItem>();
    if (mDataItem) mDataItem->dataChangeAction.Add(this, [this] { RefreshItem(); });
    RefreshItem();
}

void RankListCellRow::RefreshItem() {
    const int RankIndex = mDataItem ? mDataItem->Index() : -1;
    const std::shared_ptr<RankingShowData> RankingData = mDataItem ? mDataItem->Data() : nullptr;
    if (!RankingData) return;
    // List indexes start at 0 and places at 1, so index 0 is drawn as place 1. Passing false is
    // enough on a first fill too, as mRemembered_ still makes InitInfo store the background.
    InitInfo(RankIndex + 1, RankingData, CellType(), false);
    if (CellType() == RankType::RT_Endless) {
        // InitInfo writes the wave labels for the boss rush only. An endless score packs waves and
        // time together, so it is decoded here, after InitInfo has read the format.
        const auto [waves, seconds] = EndlessRecord::ConvertEndlessScore(RankingData->mScore_);
        if (WaveNum) WaveNum->SetText(Format(mWaveNumStr, waves));
        if (WaveTime) WaveTime->SetText(Calendar::FormatTimeHMS(seconds));
    }
    RefreshOwn();
}

// The second name is the direct base of each class and has to change with its declaration.
REGISTER_CLASS(Btn_RankBgSAComponent, Component);
REGISTER_CLASS(Btn_RankBg_IllegalZoneSAComponent, Btn_RankBgSAComponent);
REGISTER_CLASS(RankListCellRow, Btn_RankBgSAComponent);
REGISTER_CLASS(Btn_RankBg_MMSAComponent, RankListCellRow);
REGISTER_CLASS(Btn_RankBg_EndlessSAComponent, RankListCellRow);
REGISTER_CLASS(Btn_RankBg_BossRushSAComponent, Component);
REGISTER_CLASS(Btn_RankBg_StageSAComponent, Component);
REGISTER_CLASS(Btn_RankBg_SESAComponent, Component);
