/*
 * Drives the duel's part of the HUD and keeps the icons of timed states. InitPvpUI clears away the
 * ordinary display and listens for the duel's events, whose texts carry fields parted by "|";
 * RefreshPvpUI then brings both players' blocks up to date from the shared player records. Phrases
 * leave through a tag in PvpMatch and come in through the rival's record. If the rival never
 * appears, PvpTipsOffline leads by way of QuitDeserted to the return of the stake. The state icons
 * stand apart from the duel: they are taken from a pool, kept by state, and put back when the
 * state ends.
 */
#include "chat/PvpMatch.h"
#include "data/pvp/PvpChatMessage.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/base/Strings.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/PlaneTcpOp.h"
#include "ui/battle/hud/UI_InGame.h"
#include "ui/loading/UI_LoadingSpine.h"

// The duel's panel, and the icons of the plane's timed states.

namespace {

// The number of copies made from the hidden template. CreateSelfSkill looks them up as children 1
// to 5, which relies on the template being child 0 of Player_1_Skill.
constexpr int kOwnSkillCells = 5;
constexpr float kMenuSeconds = 0.3f;
constexpr float kBubbleDelaySeconds = 1.f;
constexpr float kAttackCardDelaySeconds = 2.f;
constexpr int kRivalGoneTip = 120;
constexpr float kNoticeGrowSeconds = 0.1f;
constexpr float kNoticeSeconds = 2.f;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

// The number must run to the end of the text: "12" gives 12, while "12x", an empty text and a
// value too large for an int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    try {
        size_t used = 0;
        const int value = std::stoi(std::string(text), &used);
        return used == text.size() ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Less strict than ParseInt: what follows the number is ignored, so "1.5x" gives 1.5.
std::optional<float> ParseFloat(std::string_view text) {
    try {
        return std::stof(std::string(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// A random phrase of the kind, in the player's language; empty when there is none.
std::string PhraseOf(int type) {
    const auto phrase = Running<PvpCatalogue>().GetPvpChatMessageDataByType(type);
    return phrase ? Localizer::Get(phrase->mContent_) : std::string();
}

// The menu is closed by flattening it to a height of 0, not by hiding its node, so the scale is
// the only record of its state. While it is still closing it counts as open.
bool IsMenuOpen(const Node& menu) {
    return menu.LocalScale().y > 0.f;
}

}  // namespace

void UI_InGame::InitPvpUI() {
    Battle().IsClickResponse = false;
    for (const auto* node : {&Wave, &Coin, &Exp}) SetActive(*node, false);
    if (BtnPause) BtnPause->GetNode().SetActive(false);
    SetActive(Pvp, true);
    // The blocks stay hidden until RefreshPvpUI has a record for their player.
    for (const auto* node : {&Bg_1p, &Bg_2p, &Player_2_Skill}) SetActive(*node, false);
    if (Text_Countdown) Text_Countdown->GetNode().SetActive(false);
    if (Bg_Skill_Item1_1p) {
        Node& cell = Bg_Skill_Item1_1p->GetNode();
        // The template is hidden and its copies are switched on one by one, since a copy of a
        // hidden node would otherwise start hidden.
        cell.SetActive(false);
        for (int i = 0; i < kOwnSkillCells; ++i) Instantiate(cell, cell.Parent())->SetActive(true);
    }
    // Read before a card has been moved. ShowPvpSelectSkillRlt puts the card elsewhere and needs
    // this place to send it back to.
    if (Bg_Skill_Atk_1P) mSelfAtkSkillPos_ = Bg_Skill_Atk_1P->GetNode().Position();
    // The pause button is the owner, as it goes with the HUD.
    const Handle<Component> owner = BtnPause ? Handle<Component>(*BtnPause) : Handle<Component>(this);
    UI_Manager::Listen(owner, "GetPvpSkillShow", [this](const std::string& text) { ShowPvpSelectSkillRlt(text); });
    UI_Manager::Listen(owner, "ShowPvpGo", [this](const std::string& text) { ShowPvpGo(text); });
    UI_Manager::Listen(owner, "AtkSkillGoTo", [this](const std::string& text) { AtkSkillGoTo(text); });
    UI_Manager::Listen(owner, "CreateSelfSkill", [this](const std::string& text) { CreateSelfSkill(text); });
}

void UI_InGame::InitPvpTalk() {
    // Captured by value in the click handlers below, as they outlive this method.
    const auto closeMenu = [this] {
        if (!Btn_Talk_Select) return;
        Tween(this).Scale(Handle(&*Btn_Talk_Select), Vec3(1.f, 0.f, 1.f), kMenuSeconds).SetEase(Ease::eInBack);
        if (Btn_SH) Btn_SH->GetNode().SetActive(false);
    };
    if (Btn_Talk) {
        Btn_Talk->OnClick.Add(this, [this, closeMenu] {
            if (!Btn_Talk_Select) return;
            if (IsMenuOpen(*Btn_Talk_Select)) return closeMenu();
            Tween(this).Scale(Handle(&*Btn_Talk_Select), Vec3(1.f), kMenuSeconds).SetEase(Ease::eOutBack);
            // Btn_SH is switched on with the menu and off with it, so a click on it is a second
            // way to close the menu.
            if (Btn_SH) Btn_SH->GetNode().SetActive(true);
        });
    }
    if (Btn_SH) Btn_SH->OnClick.Add(this, closeMenu);
    // The number is the phrase's kind. It is sent with 1 added, because a tag of 0 means that
    // nothing was said: kind 1 goes out as 2, and RefreshPvpUI takes the 1 off again.
    const std::pair<View<Button>*, int> phrases[] = {{&Btn_Hi, 0}, {&Btn_Like, 1}, {&Btn_Dislike, 2}};
    for (const auto& [button, type] : phrases) {
        if (!*button) continue;
        (*button)->OnClick.Add(this, [this, type] {
            // The phrase goes out with the next update of the duel.
            PvpMatch::mBattleTalkTag_ = type + 1;
            ShowPvpChat(type);
        });
    }
}

// Shows the player's own phrase at once, without waiting for the duel's update. The bubble waits 1
// second, grows for 0.5 and shrinks for 1, so it is gone after 2.5 seconds.
void UI_InGame::ShowPvpChat(int type) {
    if (Btn_Talk_Select)
        Tween(this).Scale(Handle(&*Btn_Talk_Select), Vec3(1.f, 0.f, 1.f), kMenuSeconds).SetEase(Ease::eInBack);
    if (Btn_SH) Btn_SH->GetNode().SetActive(false);
    if (Text_Talk_1p) Text_Talk_1p->SetText(PhraseOf(type));
    if (!Speech_Bubble_1p) return;
    const Handle<Node> bubble = Handle(&*Speech_Bubble_1p);
    // A second phrase stops the bubble of the first and starts from nothing; two sequences would
    // otherwise scale the same node.
    Tweens::WithId(bubble).Kill();
    bubble->SetLocalScale(Vec3(0.f));
    Tween(this)
        .Append(Tween(this).Scale(bubble, Vec3(1.f), 0.5f).SetEase(Ease::eOutElastic).Delay(kBubbleDelaySeconds))
        .Append(Tween(this).Scale(bubble, Vec3(0.f), 1.f).SetEase(Ease::eInElastic))
        .SetId(bubble);
}

void UI_InGame::RefreshPvpUI(const OrderedMap<std::string, std::shared_ptr<PvpInfo>>* players) {
    if (!players) return;
    for (const auto& [uuid, info] : *players) {
        if (!info) continue;
        // The player's own record is known by its id; one with a different id fills the second
        // block.
        const bool own = uuid == BackEndEnvelope::UUID();
        const View<Node>& block = own ? Bg_1p : Bg_2p;
        const View<Slider>& health = own ? PlayerId_1p : PlayerId_2p;
        const View<Text>& name = own ? Text_PlayerId_1p : Text_PlayerId_2p;
        const View<Text>& wave = own ? Text_TMP_Wave_1p : Text_TMP_Wave_2p;
        SetActive(block, true);
        // A maximum of 0 would divide by zero, so the bar then keeps its last value. With 30 of
        // 120 left the fraction is 0.25.
        if (health && info->mMaxPlayerHp_ > 0)
            health->SetFraction(static_cast<float>(info->mPlayerHp_) / static_cast<float>(info->mMaxPlayerHp_));
        if (name) name->SetText(info->mName_);
        if (wave) wave->SetText(std::to_string(std::max(info->mCurWave_, 0)));
        if (own) continue;

        SetActive(Player_2_Skill, false);
        if (!info->mCurGetSkillList_.empty() && Player_2_Skill && Bg_Skill_Item1_2p) {
            Player_2_Skill->SetActive(true);
            Node& cell = Bg_Skill_Item1_2p->GetNode();
            cell.SetActive(false);
            // One child is the hidden template and is not counted. Only the missing cells are
            // added: with one cell shown and three skills in the list, the loop makes cells for
            // entries 1 and 2. Cells already made are left alone, so the list is expected to grow
            // at its end.
            const int shown = Player_2_Skill->ChildCount() - 1;
            for (int i = shown; i < static_cast<int>(info->mCurGetSkillList_.size()); ++i) {
                const Handle<Node> copy = Instantiate(cell, Handle(&*Player_2_Skill));
                copy->SetActive(true);
                // An entry that is not a number still gets its cell, which keeps the number of
                // cells in step with the list.
                if (const auto row = ParseInt(info->mCurGetSkillList_[i]))
                    copy->GetComponent<Bg_Skill_Item1_2pSAComponent>()->OnInit(*row);
            }
        }
        if (info->mTalkTag_ != 0 && Speech_Bubble_2p) {
            if (Text_Talk_2p) Text_Talk_2p->SetText(PhraseOf(info->mTalkTag_ - 1));
            const Handle<Node> bubble = Handle(&*Speech_Bubble_2p);
            Tweens::WithId(bubble).Kill();
            Tween(this)
                .Append(Tween(this)
                            .Scale(bubble, Vec3(-1.f, 1.f, 1.f), 1.f)
                            .SetEase(Ease::eOutElastic)
                            .Delay(kBubbleDelaySeconds))
                .Append(Tween(this).Scale(bubble, Vec3(-1.f, 0.f, 0.f), 1.f).SetEase(Ease::eInElastic))
                .SetId(bubble);
        }
    }
}

// Acts when no second player is in the records, the updates are still on and the waiting time has
// dropped below 1. Clearing the update flag makes it act once, however often it is called.
void UI_InGame::PvpTipsOffline() {
    if (PvpMatch::mPvpPlayerInfoDic_->size() > 1 || !*PvpMatch::mIsPvpUpdate_ || *PvpMatch::mWaitingTime_ >= 1) return;
    PvpMatch::mIsPvpUpdate_ = false;
    if (!Text_Countdown) return QuitDeserted();
    Node& notice = Text_Countdown->GetNode();
    Text_Countdown->SetText(Tips::GetShowText(kRivalGoneTip));
    notice.SetActive(true);
    notice.SetLocalScale(Vec3(0.f));
    Tween(this).Scale(Handle(&notice), Vec3(1.f), kNoticeGrowSeconds);
    // The quit comes 2.1 seconds later: 0.1 for the notice to grow and 2 to read it.
    CallAfter(Seconds(kNoticeGrowSeconds + kNoticeSeconds), [this] { QuitDeserted(); });
}

void UI_InGame::QuitDeserted() {
    BackPvpCost();
    Battle().SetGameState(GameState::eEndPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

// Gives back what the stake's kind stands for, so eCoin5000 returns 5000 gold. A normal duel has
// no stake and yields an amount of 0, which ends the method early.
void UI_InGame::BackPvpCost() {
    PvpFriendlyType& stake = *PvpMatch::mPvpFriendlyType_;
    const auto [type, amount] = [&]() -> std::pair<ItemType, int> {
        switch (stake) {
            case PvpFriendlyType::eCoin1000:
                return {ItemType::eGold, 1000};
            case PvpFriendlyType::eCoin5000:
                return {ItemType::eGold, 5000};
            case PvpFriendlyType::eCoin10000:
                return {ItemType::eGold, 10000};
            case PvpFriendlyType::eDiamond100:
                return {ItemType::eDiamond, 100};
            case PvpFriendlyType::eNormal:
                break;
        }
        return {ItemType::eGold, 0};
    }();
    if (amount == 0) return;
    if (*SessionFlags::IsUseTcp) {
        // The stake was the server's to take, and is the server's to give back: its settlement of a duel that never
        // began returns it.
        PlaneTcpOp::PvpEndGet(static_cast<int>(stake), false, nullptr);
    } else {
        Running<Wallet>().ChangeGoldOrDiamondWithEventName(type, amount, false, {});
    }
    // Reset last, since the server call above still needs the kind. After that, a second call
    // finds no stake and returns nothing.
    stake = PvpFriendlyType::eNormal;
}

// Expects five fields: name, description, one that is not read here, the skill's id, and "1" for
// an attack skill. Another number of fields is ignored, so a "|" inside the name or description
// would lose the message.
void UI_InGame::ShowPvpSelectSkillRlt(const std::string& text) {
    const std::vector<std::string> parts = Split(text, "|");
    if (parts.size() != 5) return;
    if (parts[4] != "1") {
        if (Skill_Name) Skill_Name->SetText(parts[0]);
        if (Skill_Desc) Skill_Desc->SetText(parts[1]);
        if (Bg_GetSkill) {
            Bg_GetSkill->SetActive(true);
            if (const auto base = Bg_GetSkill->GetComponent<UI_Base>()) base->RunEnterAction(false);
        }
        return;
    }
    const int id = ParseInt(parts[3]).value_or(-1);
    if (Atk_Skill) Atk_Skill->SetText(parts[0]);
    if (Bg_Skill_Atk_Tips) Bg_Skill_Atk_Tips->OnInit(id);
    if (Bg_Atk_Tips) {
        Bg_Atk_Tips->SetActive(true);
        if (const auto base = Bg_Atk_Tips->GetComponent<UI_Base>()) base->RunEnterAction(false);
    }
    // The notice is shown for 2 seconds first; then the card takes the notice's place and flies to
    // its own. The views are tested again inside, as they may have gone in the meantime.
    CallAfter(Seconds(kAttackCardDelaySeconds), [this, id] {
        if (!Bg_Skill_Atk_1P || !Bg_Skill_Atk_Tips) return;
        const Handle<Node> card = Handle(&Bg_Skill_Atk_1P->GetNode());
        Bg_Skill_Atk_1P->OnInit(id);
        card->SetPosition(Bg_Skill_Atk_Tips->GetNode().Position());
        card->SetActive(true);
        Tween(this).Move(card, mSelfAtkSkillPos_, 0.5f).SetEase(Ease::eInSine);
    });
}

// "Show" grows the start animation from nothing in 0.4 seconds and brings up Text_Go when it has
// finished. "Hide" switches both off, and other texts are ignored.
void UI_InGame::ShowPvpGo(const std::string& text) {
    if (text != "Show" && text != "Hide") return;
    const bool show = text == "Show";
    SetActive(Spine_Pvp_Statr, show);
    SetActive(Text_Go, false);
    if (show && Spine_Pvp_Statr) {
        const Handle<Node> start = Handle(&*Spine_Pvp_Statr);
        start->SetLocalScale(Vec3(0.f));
        Tween(this).Scale(start, 1.f, 0.4f).SetEase(Ease::eOutBack).OnComplete([this] { SetActive(Text_Go, true); });
    }
}

// Expects the skill's id and the x and y of a world position, as in "7|1.5|-2". A coordinate that
// cannot be read counts as 0, and an id that cannot be read as -1.
void UI_InGame::AtkSkillGoTo(const std::string& text) {
    const std::vector<std::string> parts = Split(text, "|");
    if (parts.size() != 3 || !Bg_Skill_Atk_2P) return;
    const auto x = ParseFloat(parts[1]);
    const auto y = ParseFloat(parts[2]);
    const Handle<Node> card = Handle(&Bg_Skill_Atk_2P->GetNode());
    Bg_Skill_Atk_2P->OnInit(ParseInt(parts[0]).value_or(-1));
    card->SetActive(true);
    // The place to fly to has to be read before the card is moved to its starting point.
    const Vec3 home = card->Position();
    card->SetPosition(Vec3(x.value_or(0.f), y.value_or(0.f), 0.f));
    Tween(this).Move(card, home, 1.f).SetEase(Ease::eInSine);
}

// Takes the same three fields as AtkSkillGoTo. The cell follows from the length of the player's
// skill list, so the new skill must be in the list before this event is sent: a length of 1 fills
// child 1, and a length of 5 or more fills child 5.
void UI_InGame::CreateSelfSkill(const std::string& text) {
    const std::vector<std::string> parts = Split(text, "|");
    if (parts.size() != 3 || !Player_1_Skill) return;
    Player_1_Skill->SetActive(true);
    // The list keeps the last five, so past the fifth they land in the last cell.
    const int index = std::min(static_cast<int>(PvpMatch::mPvpSelfSkillIndexList_->size()), kOwnSkillCells);
    if (index < 1) return;
    const Handle<Node> child = Player_1_Skill->Child(index);
    const auto cell = child ? child->GetComponent<Bg_Skill_Item1_1pSAComponent>() : nullptr;
    if (!cell) return;
    cell->OnInit(ParseInt(parts[0]).value_or(-1));
    if (!cell->ImgMask) return;
    // Just the mask flies in from the given position; the cell itself stays in its place.
    const Handle<Node> mask = Handle(&*cell->ImgMask);
    const Vec3 home = mask->Position();
    mask->SetPosition(Vec3(ParseFloat(parts[1]).value_or(0.f), ParseFloat(parts[2]).value_or(0.f), 0.f));
    Tween(this).Move(mask, home, 1.f).SetEase(Ease::eInSine);
}

// A state has at most one icon here, so adding it again hands the new time to the icon that is
// there. An entry whose icon has gone is passed over and replaced.
void UI_InGame::AddBattleState(BattleStateType state, float seconds) {
    if (const auto found = mBattleStateItemDic.find(state); found != mBattleStateItemDic.end() && found->second) {
        return found->second->CheckTime(seconds);
    }
    const auto record = Running<EquipmentCatalogue>().GetBattleStateData(state);
    Handle<Icon_BuffSAComponent> cell;
    // Icons in the pool may have been destroyed since they were put there, so empty handles are
    // dropped until a live one turns up. A copy of the template is made only if none does.
    while (!cell && !mPooledItems.empty()) {
        cell = mPooledItems.front();
        mPooledItems.erase(mPooledItems.begin());
    }
    if (!cell && Icon_Buff) {
        Node& source = Icon_Buff->GetNode();
        cell = Instantiate(source, Buff ? Handle(&*Buff) : source.Parent())->GetComponent<Icon_BuffSAComponent>();
    }
    if (!cell) return;
    cell->GetNode().SetActive(true);
    cell->InitWithData(record, seconds);
    mBattleStateItemDic[state] = cell;
}

// The entry is erased even when its icon has gone, so that the next AddBattleState starts afresh.
// A state that was never added is ignored.
void UI_InGame::RemoveBattleState(BattleStateType state) {
    const auto found = mBattleStateItemDic.find(state);
    if (found == mBattleStateItemDic.end()) return;
    if (found->second) {
        found->second->GetNode().SetActive(false);
        mPooledItems.push_back(found->second);
    }
    mBattleStateItemDic.erase(found);
}

// Works as AddBattleState does, but with a map and a pool of its own. These icons are copies of a
// different template under a different parent, so the two pools must not be mixed.
void UI_InGame::AddBattleStateInBall(BattleStateType state, float seconds) {
    if (const auto found = mBattleStateItemInBallDic_.find(state);
        found != mBattleStateItemInBallDic_.end() && found->second) {
        return found->second->CheckTime(seconds);
    }
    const auto record = Running<EquipmentCatalogue>().GetBattleStateData(state);
    Handle<Icon_BuffSAComponent> cell;
    while (!cell && !mPooledItemsInBall.empty()) {
        cell = mPooledItemsInBall.front();
        mPooledItemsInBall.erase(mPooledItemsInBall.begin());
    }
    if (!cell && Icon_BattingBuff) {
        Node& source = Icon_BattingBuff->GetNode();
        cell = Instantiate(source, Batting_Buff ? Handle(&*Batting_Buff) : source.Parent())
                   ->GetComponent<Icon_BuffSAComponent>();
    }
    if (!cell) return;
    cell->InitWithData(record, seconds);
    cell->GetNode().SetActive(true);
    mBattleStateItemInBallDic_[state] = cell;
}

void UI_InGame::RemoveBattleStateInBall(BattleStateType state) {
    const auto found = mBattleStateItemInBallDic_.find(state);
    if (found == mBattleStateItemInBallDic_.end()) return;
    if (found->second) {
        found->second->GetNode().SetActive(false);
        mPooledItemsInBall.push_back(found->second);
    }
    mBattleStateItemInBallDic_.erase(found);
}

// Looks among the icons of AddBattleState, not among those in the ball. The caller has to expect
// null.
Handle<Icon_BuffSAComponent> UI_InGame::BattleStateIcon(BattleStateType state) const {
    const auto found = mBattleStateItemDic.find(state);
    return found == mBattleStateItemDic.end() ? nullptr : found->second;
}
