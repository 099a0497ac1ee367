/*
 * Checks the choice of three skills that follows a level-up, from the frame that builds it until a
 * skill is taken or the window is removed. Some tests earn a level and let the pilot fly until the
 * window comes. Others create the window by name and pass setLvDataIndex a fixed list of skill
 * types, so that the offer is known beforehand. In both cases the reels roll first, and the tests
 * wait on IsReadyAhead and IsRolling to look at the window in a given phase. The battle, its held
 * skills and its saved offers are reached through managers, so tests that change them set them up
 * before the window opens.
 */
#include <doctest/doctest.h>

#include <array>

#include "data/skills/StageSkill.h"
#include "data/skills/StageSkillType.h"
#include "engine/assets/Assets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/assets/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/text/Text.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/WindowCopiesAhead.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/SavedBattle.h"
#include "game/session/PlayerHistory.h"
#include "game/session/TutorialFlags.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/HeldSkills.h"
#include "game/sync/AnalyticsCounters.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "support/ui/WindowCheck.h"
#include "ui/battle/UI_SelectSkill.h"
#include "ui/battle/pause/SkillListCells.h"
#include "ui/battle/pause/UI_Tips_MySkill.h"

namespace {

/// Waits for the battle's first wave, with a plane that nothing can hurt from then on.
void AtFirstWaveUnhurt(Journey& game) {
    game.WaitForWave(0);
    plane::SetInvincible(true);
}

// Looks the window up afresh at each call, so the result follows the window that is open now and
// is null while there is none. Conditions that wait for the choice must test it before they use
// it.
Handle<UI_SelectSkill> Choice() {
    const Handle<Node> window = UI_Manager::GetInstance()->GetWindow(UI_SelectSkill::kName);
    return window ? window->GetComponent<UI_SelectSkill>() : nullptr;
}

/// Gives the plane gems until it has gained a level; the choice comes when the wave is over.
void GainLevel() {
    BattleLevel& level = Running<BattleLevel>();
    // One point at a time, so that the loop stops at the first level gained and does not pile up
    // several choices. After 50 points without a level the REQUIRE fails.
    for (int gem = 0; gem < 50 && !level.IsExistLevelUpInfoInBattleScene(); ++gem) level.AddPlayerExpInBattleScene(1);
    REQUIRE(level.IsExistLevelUpInfoInBattleScene());
}

}  // namespace

TEST_CASE("a level-up's skill choice draws no letter that the stage's opening had not drawn ahead") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    // The crystal's lesson, with its line of words, is not drawn ahead.
    Manager<TutorialFlags>().mGetDropExpTeachTag_ = true;
    // Taken after the opening and before the level-up, so that whatever glyphs the choice adds
    // show up as a difference.
    const size_t drawn = Use<GlyphAtlas>().GlyphCount();
    GainLevel();
    // Waiting for the reels to stop, and not just for the window, brings the skills' names into
    // the count as well.
    REQUIRE(Pilot(game).FlyUntil([] { return Choice() && !Choice()->IsRolling(); }, 120));
    CHECK(Use<GlyphAtlas>().GlyphCount() == drawn);
}

TEST_CASE(
    "a skill choice readies what it shows later a piece a frame, long before its first reel stops, and then "
    "shapes no text up to the announcement of the skill taken") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    Manager<TutorialFlags>().mGetDropExpTeachTag_ = true;
    GainLevel();
    REQUIRE(Pilot(game).FlyUntil([] { return static_cast<bool>(Choice()); }, 120));
    game.LiftFinger();
    // Nothing of it in the frame that opens the window, but for the offer marked as seen.
    CHECK_FALSE(Choice()->IsReadyAhead());
    for (const auto& skill : Choice()->GoalSkills())
        CHECK(Manager<PlayerHistory>().mNewMarkedSkillIndexSet.contains(skill->mDataIndex_));
    // Without eIncludeInactive the search passes over inactive nodes. Three results therefore also
    // mean that the three cells are already active.
    const auto cells = Choice()->GetNode().GetComponentsInChildren<Bg_Skill_ItemSAComponent>();
    REQUIRE(cells.size() == 3);
    for (const auto& cell : cells) CHECK_FALSE(cell->Text_TMP_SkillName_I->GetNode().IsActiveSelf());
    game.Step();
    // One frame later it is still not ready, which shows that the work is spread over several
    // frames and not merely put off to the next one.
    CHECK_FALSE(Choice()->IsReadyAhead());
    // Half a second is well short of the first reel's stop at about 1.4 s, so the work is over
    // while all three reels still turn.
    REQUIRE(game.RunUntil([] { return Choice()->IsReadyAhead(); }, 0.5));
    // The names wait, laid out, at no size.
    for (const auto& cell : cells) {
        CHECK(cell->Text_TMP_SkillName_I->GetNode().IsActive());
        CHECK(cell->Text_TMP_SkillName_I->GetNode().LocalScale().x == 0.f);
    }

    // Meanwhile the experience bar may show the plane's level anew: that label is the bar's, not the choice's.
    const Handle<Text> level = Journey::FindAll("UI_InGame/Text_TMP_Lvel").at(0)->GetComponent<Text>();
    const std::string levelBefore = level->GetText();
    // The comparison counts as 1 once the bar's label has changed, which takes that label's own
    // shaping off the total. If the count goes from 40 to 41 because the bar went from one level
    // to the next, this still gives 41 - 1 = 40.
    const auto shapedCount = [&] { return Use<FontLibrary>().ShapedCount() - (level->GetText() != levelBefore); };
    int shaped = shapedCount();
    REQUIRE(game.RunUntil([] { return !Choice()->IsRolling(); }, 5));
    game.RunSeconds(0.5);
    CHECK(shapedCount() == shaped);

    // Read before the tap, because the window, and Choice() with it, may be gone by the time the
    // skill is learned.
    const StageSkillType taken = Choice()->GoalSkills()[0]->mSkillType_;
    game.Tap("UI_SelectSkill/Bg_Skill_Item");
    // Counted anew after the tap, so that the last check covers the stretch from there to the
    // panel that announces the skill.
    shaped = shapedCount();
    REQUIRE(game.RunUntil([&] { return Running<HeldSkills>().IsStageSkillLearned(taken); }, 5));
    CHECK(Journey::FindAll("UI_InGame/Bg_GetSkill").at(0)->IsActive());
    CHECK(shapedCount() == shaped);
}

TEST_CASE("on the first stage no skill of the choice is marked new; on a later one, those never offered before are") {
    for (const int stage : {0, 1}) {
        CAPTURE(stage);
        Journey game = Journey::InBattle(Journey::Stage{stage});
        AtFirstWaveUnhurt(game);
        Manager<TutorialFlags>().mGetDropExpTeachTag_ = true;
        // An empty history makes every skill on offer one that was not offered before. Without
        // this, marks on stage 1 would depend on what the history already held.
        Manager<PlayerHistory>().mNewMarkedSkillIndexSet.clear();
        GainLevel();
        REQUIRE(Pilot(game).FlyUntil([] { return static_cast<bool>(Choice()); }, 120));
        game.LiftFinger();
        const bool marked = stage > 0;
        CHECK(Choice()->GetNode().FindDescendant("Mark_Hint")->IsActiveSelf() == marked);
        // The description rows stay hidden until their button is tapped, so the search has to
        // include inactive nodes. For the same reason the marks are read with IsActiveSelf, which
        // does not depend on the parents.
        const auto rows = Choice()->GetNode().GetComponentsInChildren<Skill_DescSAComponent>(Search::eIncludeInactive);
        REQUIRE(rows.size() == 3);
        for (const auto& row : rows) CHECK(row->Mark_Hint_NewTips->IsActiveSelf() == marked);
        REQUIRE(game.RunUntil([] { return !Choice()->IsRolling(); }, 5));
        // The list of descriptions takes the place of its button, and the button's mark goes with it.
        CHECK(Journey::FindAll("UI_SelectSkill/Mark_Hint").size() == size_t(marked));
        game.Tap("UI_SelectSkill/Btn_Skill_Desc");
        game.RunSeconds(1);
        CHECK(Journey::FindAll("UI_SelectSkill/Mark_Hint").empty());
        // Taken, so that the battle goes on without the window.
        const StageSkillType taken = Choice()->GoalSkills()[0]->mSkillType_;
        game.Tap("UI_SelectSkill/Bg_Skill_Item");
        REQUIRE(game.RunUntil([&] { return Running<HeldSkills>().IsStageSkillLearned(taken); }, 5));
        game.RunSeconds(1);
    }
}

TEST_CASE("the stage's opening copies the skill choice ahead, and each opening takes a fresh copy of its own") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    UI_Manager& windows = *UI_Manager::GetInstance();
    // The copies must be there before any choice has opened, since the loop below counts them down
    // from this number.
    REQUIRE(WindowCopiesAhead::CountOf(UI_SelectSkill::kName) == UI_SelectSkill::kCopiesAhead);
    const std::vector<int> kept{3, 1, 2};
    std::vector<Handle<Node>> opened;
    // One opening more than there are copies: that one copies the prefab, as every opening did before.
    for (int opening = 0; opening <= UI_SelectSkill::kCopiesAhead; ++opening) {
        CAPTURE(opening);
        const Handle<Node> window = windows.CreateAndAddWindowByName(UI_SelectSkill::kName);
        REQUIRE(window);
        // Each opening uses up one copy, and the max keeps the extra opening at zero. With two
        // copies, for example, the counts left would be 1, 0 and then 0 again.
        CHECK(WindowCopiesAhead::CountOf(UI_SelectSkill::kName) ==
              std::max(UI_SelectSkill::kCopiesAhead - opening - 1, 0));
        CHECK(window->IsActive());
        // The windows of earlier rounds stay listed after their removal, so a window handed out a
        // second time would be found here.
        CHECK(std::ranges::find(opened, window) == opened.end());
        const Handle<UI_SelectSkill> choice = window->GetComponent<UI_SelectSkill>();
        choice->setLvDataIndex(0, &kept);
        // Nothing that the last choice showed: its names, its sparks, and once it starts its button of skills held.
        const auto cells = window->GetComponentsInChildren<Bg_Skill_ItemSAComponent>(Search::eIncludeInactive);
        CHECK(cells.size() == 3);
        CHECK(window->GetComponentsInChildren<Skill_DescSAComponent>(Search::eIncludeInactive).size() == 3);
        for (const auto& cell : cells) {
            // Looked at before the first step, so this is the state in which the copy was handed
            // out and not something the first frame tidied up.
            CHECK_FALSE(cell->Text_TMP_SkillName_I->GetNode().IsActiveSelf());
            CHECK(cell->GetNode().GetComponentsInChildren<ParticleSystem>().empty());
        }
        // The reels start in the frame after setLvDataIndex, not within the call, so one step is
        // needed before IsRolling holds.
        game.Step();
        CHECK(choice->IsRolling());
        CHECK_FALSE(window->FindDescendant("Btn_MySkill")->IsActiveSelf());
        REQUIRE(game.RunUntil([&] { return !choice->IsRolling(); }, 5));
        CHECK(window->FindDescendant("Btn_MySkill")->IsActive());
        for (size_t i = 0; i < kept.size(); ++i)
            CHECK(static_cast<int>(choice->GoalSkills()[i]->mSkillType_) == kept[i]);
        opened.push_back(window);
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        game.RunSeconds(0.2);
    }
}

TEST_CASE("a skill choice clears the pools' spare copies once it has readied the rest, not as it opens") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    PoolManager& pools = *PoolManager::GetInstance();
    const Handle<Node> source = Node::Create("Spare");
    source->SetActive(false);
    std::vector<Handle<Node>> spares;
    // All three are taken before any is given back. Storing each one at once would let the pool
    // hand the same copy out again, and there would be fewer than three spares to count.
    for (int i = 0; i < 3; ++i) spares.push_back(pools.GetPoolObject(source));
    for (const Handle<Node>& spare : spares) pools.StoreObject(spare);
    // A handle turns false when its node is destroyed, so this counts the spares that the pool has
    // not yet cleared.
    const auto left = [&] {
        return std::ranges::count_if(spares, [](const Handle<Node>& copy) { return bool(copy); });
    };

    const std::vector<int> kept{3, 1, 2};
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SelectSkill::kName);
    const Handle<UI_SelectSkill> choice = window->GetComponent<UI_SelectSkill>();
    choice->setLvDataIndex(0, &kept);
    game.Step();
    REQUIRE(choice->IsRolling());
    REQUIRE(game.RunUntil([&] { return choice->IsReadyAhead(); }, 1));
    // At the moment the window reports itself ready, the spares are still there. The clearing has
    // to follow within 0.2 s and while the reels still roll, so it falls neither in the opening
    // frame nor at a reel's stop.
    CHECK(left() == 3);
    REQUIRE(game.RunUntil([&] { return left() == 0; }, 0.2));
    CHECK(choice->IsRolling());
    UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    // The test made this node itself, outside the window and the pool's copies, so it also has to
    // destroy it.
    source->Destroy();
    game.RunSeconds(0.2);
}

TEST_CASE("a level-up in stage 0 offers three rolled skills, and the one tapped is the plane's") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    GainLevel();
    REQUIRE(Pilot(game).FlyUntil([] { return static_cast<bool>(Choice()); }, 120));
    game.LiftFinger();

    const Handle<UI_SelectSkill> choice = Choice();
    // A copy of the list, not a reference into the window: the first skill's type is read from it
    // after the tap, when the window may be gone.
    const StageSkillList offered = choice->GoalSkills();
    REQUIRE(offered.size() == 3);
    CHECK(offered[0]->mSkillType_ != offered[1]->mSkillType_);
    CHECK(offered[1]->mSkillType_ != offered[2]->mSkillType_);
    CHECK(choice->IsRolling());
    // The reels stop at 1.4, 1.8 and 2 s of real time, each when an icon next wraps.
    game.RunSeconds(1.9);
    CHECK(choice->IsRolling());
    game.RunSeconds(0.6);
    CHECK_FALSE(choice->IsRolling());
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectSkill");
    const Handle<Node> window(&choice->GetNode());
    const auto rectOf = [&](std::string_view name) { return Named<UiRect>(window, name).ScreenRect(); };
    // The panel keeps no empty room for the descriptions: the player's skills come right below their button.
    CAPTURE(OnScreen(window, "Btn_Skill_Desc"));
    CAPTURE(OnScreen(window, "Btn_MySkill"));
    CAPTURE(OnScreen(window, "Panel"));
    // Screen y grows upwards, so y is a rectangle's lower edge and Max().y its upper one. If the
    // upper button starts at 290 and the lower one ends at 260, the gap is 30 and passes; with
    // room kept for the descriptions it would exceed 40.
    CHECK(rectOf("Btn_Skill_Desc").y - rectOf("Btn_MySkill").Max().y <= 40.f);
    CHECK(rectOf("Btn_MySkill").y - rectOf("Panel").y <= 48.f);

    // The list of descriptions takes the place of its button. On the first stage no skill is new, so the button
    // carries no mark of new skills.
    CHECK(Journey::FindAll("UI_SelectSkill/Mark_Hint").empty());
    game.Tap("UI_SelectSkill/Btn_Skill_Desc");
    game.RunSeconds(1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelectSkill_Details");
    CHECK(Journey::FindAll("UI_SelectSkill/Skill_Desc").size() == 3);
    CHECK(Journey::FindAll("UI_SelectSkill/Mark_Hint").empty());
    // The panel has grown to hold them, above the player's skills and inside its frame.
    for (const Handle<Node>& row : Journey::FindAll("UI_SelectSkill/Skill_Desc")) {
        // Measured a second after the tap, once the panel has had time to grow. Each row must
        // start at or above the top of the button of held skills and end at or below the bottom of
        // the reels.
        const Rect rect = row->GetComponent<UiRect>()->ScreenRect();
        CHECK(rect.y >= rectOf("Btn_MySkill").Max().y);
        CHECK(rect.Max().y <= rectOf("Reels").y);
    }
    CHECK(rectOf("Btn_MySkill").y >= rectOf("Panel").y);

    game.Tap("UI_SelectSkill/Bg_Skill_Item");
    const StageSkillType taken = offered[0]->mSkillType_;
    // Learning is waited for, not checked at once, because the tap does not give the skill in the
    // same frame.
    CHECK(game.RunUntil([&] { return Running<HeldSkills>().IsStageSkillLearned(taken); }, 5));
    // Gems that the wave dropped meanwhile may have brought the next choice already, in a window of its own.
    CHECK_FALSE(choice);
}

TEST_CASE("each reel stops on its own skill's picture, or on the sign of skills when that one has none") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    // Every stage skill has a picture now; the sign of skills stays the reel's fallback.
    const std::vector<int> kept{static_cast<int>(StageSkillType::ePlayerSideWeaponUpgrand),
                                static_cast<int>(StageSkillType::ePlayerBulletBounceEdge),
                                static_cast<int>(StageSkillType::eAddRotateAttackerIce)};
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SelectSkill::kName);
    const Handle<UI_SelectSkill> choice = window->GetComponent<UI_SelectSkill>();
    choice->setLvDataIndex(0, &kept);
    REQUIRE(game.RunUntil([&] { return choice->IsRolling(); }, 1));
    REQUIRE(game.RunUntil([&] { return !choice->IsRolling(); }, 5));
    Screenshot().Keep("SelectSkill_Sparks");
    game.RunSeconds(0.5);
    const auto cells = window->GetComponentsInChildren<Bg_Skill_ItemSAComponent>();
    REQUIRE(cells.size() >= kept.size());
    for (size_t reel = 0; reel < kept.size(); ++reel) {
        CAPTURE(reel);
        std::shared_ptr<Sprite> own;
        // The picture arrives through a callback, so a frame is run before it is read, in case it
        // is not handed over at once.
        choice->GoalSkills()[reel]->GetIcon([&](std::shared_ptr<Sprite> sprite) { own = std::move(sprite); });
        game.Step();
        // A reel has two icons that take turns. The one at rest in the middle has a local y near
        // 0, and a tolerance of 1 allows for rounding.
        const auto isShown = [](const Handle<Image>& icon) {
            return std::abs(icon->GetNode().LocalPosition().y) < 1.f;
        };
        // Falls back to the second icon without having tested it, so the REQUIRE that follows
        // makes sure that one of the two really is centred.
        const Handle<Image> shown = isShown(cells[reel]->Icon(0)) ? cells[reel]->Icon(0) : cells[reel]->Icon(1);
        REQUIRE(isShown(shown));
        CHECK(shown->GetSprite() == (own ? own : Assets::Load<Sprite>("Icons/Glyphs[Skill]")));
        // The line above would also accept the sign of skills. This one demands that each of these
        // three skills has a picture of its own.
        CHECK(own);
        // The reel's sparks burst around it when it stops.
        CHECK(cells[reel]->GetNode().GetComponentsInChildren<ParticleSystem>().size() == 1);
    }
    // The sparks go back to their pool with the window, rather than dying with it.
    const Handle<ParticleSystem> sparks = cells[0]->GetNode().GetComponentInChildren<ParticleSystem>();
    UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    game.RunSeconds(0.2);
    REQUIRE(sparks);
    CHECK_FALSE(sparks->GetNode().IsActiveSelf());
}

TEST_CASE(
    "the reels start full: the frame that builds the choice shows a skill's own picture on each icon, and no name") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    const std::vector<int> kept{3, 1, 2};
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SelectSkill::kName);
    window->GetComponent<UI_SelectSkill>()->setLvDataIndex(0, &kept);
    // No step is run between setLvDataIndex and the checks on the icons, so they see the very
    // frame that builds the window.
    const std::shared_ptr<Sprite> glyph = Assets::Load<Sprite>("Icons/Glyphs[Skill]");
    const auto cells = window->GetComponentsInChildren<Bg_Skill_ItemSAComponent>();
    REQUIRE(cells.size() == kept.size());
    for (const auto& cell : cells) {
        // Both icons of a reel are checked, since the one waiting outside the middle comes into
        // view as soon as the reel turns.
        for (int icon = 0; icon < 2; ++icon) {
            CAPTURE(icon);
            REQUIRE(cell->Icon(icon)->GetSprite());
            CHECK(cell->Icon(icon)->GetSprite() != glyph);
        }
    }
    // Each name is unseen until its reel stops, and then grows to its full size.
    const auto nameScale = [](const Handle<Bg_Skill_ItemSAComponent>& cell) {
        const Node& name = cell->Text_TMP_SkillName_I->GetNode();
        return name.IsActive() ? name.LocalScale().x : 0.f;
    };
    const Handle<UI_SelectSkill> choice = window->GetComponent<UI_SelectSkill>();
    REQUIRE(game.RunUntil([&] { return choice->IsRolling(); }, 1));
    // Still short of 1.4 s, when the first reel may stop, so all three names must be unseen.
    game.RunSeconds(1.3);
    for (const auto& cell : cells) CHECK(nameScale(cell) == 0.f);
    REQUIRE(game.RunUntil([&] { return !choice->IsRolling(); }, 5));
    game.RunSeconds(0.5);
    for (const auto& cell : cells) CHECK(nameScale(cell) == doctest::Approx(1.f));
    UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    game.RunSeconds(0.2);
}

TEST_CASE("a saved offer comes back as it was, and a new one is saved for a resumed battle") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    SavedBattle& saved = Manager<SavedBattle>();
    const std::vector<int> kept{3, 1, 2};
    // The tag picks the list that an offer is saved to: 0 the talent list, 1 the plane skill list.
    // Both are tried, and the other list has to stay empty.
    for (const int tag : {0, 1}) {
        CAPTURE(tag);
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SelectSkill::kName);
        const Handle<UI_SelectSkill> choice = window->GetComponent<UI_SelectSkill>();
        choice->setLvDataIndex(0, &kept);
        REQUIRE(choice->GoalSkills().size() == 3);
        for (size_t i = 0; i < kept.size(); ++i)
            CHECK(static_cast<int>(choice->GoalSkills()[i]->mSkillType_) == kept[i]);

        // Without a kept list the window rolls an offer of its own. Both saved lists are then
        // emptied, so that whatever they hold afterwards comes from SaveRandSkill.
        choice->setLvDataIndex(0, nullptr);
        saved.mTalentRandSkillIndexList_.clear();
        saved.mPlaneSkillRandSkillIndexList_.clear();
        choice->SaveRandSkill(tag);
        const std::vector<int>& list =
            tag == 0 ? saved.mTalentRandSkillIndexList_ : saved.mPlaneSkillRandSkillIndexList_;
        REQUIRE(list.size() == 3);
        for (size_t i = 0; i < list.size(); ++i)
            CHECK(list[i] == static_cast<int>(choice->GoalSkills()[i]->mSkillType_));
        CHECK((tag == 0 ? saved.mPlaneSkillRandSkillIndexList_ : saved.mTalentRandSkillIndexList_).empty());
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        game.RunSeconds(0.2);
    }
}

TEST_CASE("the first battle's choice points at its middle skill, and stage 0's choices at waves 4 and 7 report once") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    CurrentBattle& battle = Manager<CurrentBattle>();
    // A reference, so the checks in the loop read the counters as they stand after each choice.
    const std::vector<bool>& steps = Manager<AnalyticsCounters>().mLoudouTrackBit_;
    const std::vector<int> kept{3, 1, 2};
    struct Case {
        bool firstPlay;
        int wave;
        bool pointer, step0, step1;
    };
    // The order matters, because the steps stay set from one case to the next. Wave 2 sets none,
    // wave 4 sets the first, wave 7 adds the second, and the last visit to wave 4 leaves both as
    // they are.
    for (const Case& entry :
         {Case{true, 2, true, false, false}, Case{false, 2, false, false, false}, Case{false, 4, false, true, false},
          Case{false, 7, false, true, true}, Case{false, 4, false, true, true}}) {
        CAPTURE(entry.firstPlay);
        CAPTURE(entry.wave);
        // The battle's real wave number is kept and put back at the end of the round, so that the
        // battle does not go on from the pretended one.
        const int wave = battle.mCurrentWave_;
        battle.mFirstPlayTag_ = entry.firstPlay;
        battle.mCurrentWave_ = entry.wave;
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SelectSkill::kName);
        const Handle<UI_SelectSkill> choice = window->GetComponent<UI_SelectSkill>();
        choice->setLvDataIndex(0, &kept);
        REQUIRE(game.RunUntil([&] { return choice->IsRolling(); }, 1));
        REQUIRE(game.RunUntil([&] { return !choice->IsRolling(); }, 5));
        const auto cells = window->GetComponentsInChildren<Bg_Skill_ItemSAComponent>();
        REQUIRE(cells.size() >= 2);
        // Searched under the second cell, the middle one of three. The handle is null when there
        // is no pointer, which the next check compares with the case.
        const Handle<Node> pointer = cells[1]->GetNode().FindDescendant("Ring");
        CHECK(static_cast<bool>(pointer) == entry.pointer);
        // Chooses by index without a tap, and takes the skill that the pointer is on.
        choice->selectedSkill(1);
        // The pointer goes back to its pool as soon as a skill is chosen.
        if (pointer) CHECK_FALSE(pointer->IsActive());
        CHECK(steps[0] == entry.step0);
        CHECK(steps[1] == entry.step1);
        battle.mCurrentWave_ = wave;
        battle.mFirstPlayTag_ = false;
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        game.RunSeconds(0.5);
    }
}

TEST_CASE("the list of the player's skills names each one under its icon, and a press on one shows its details") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    AtFirstWaveUnhurt(game);
    HeldSkills& held = Running<HeldSkills>();
    for (const StageSkillType type : {StageSkillType::ePlayerWeaponUpgrand, StageSkillType::eWingmanUpgrand})
        held.AddStageSkillToPlayer(HeldOrNewSkill(type), false, false);
    const Handle<UI_Tips_MySkill> list = UI_Manager::Open<UI_Tips_MySkill>();
    REQUIRE(list);
    game.RunSeconds(0.5);
    const std::vector<Handle<Node>> cells = Journey::FindAll("UI_Tips_MySkill/Bg_Skill_Item_MySkill");
    REQUIRE(cells.size() == 2);
    // The window's own Types() gives the skill behind each cell, so the check does not depend on
    // the order in which the skills were added.
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto skill = held.GetGettedStageSkillByType(list->Types()[i]);
        REQUIRE(skill);
        CHECK(Named<Text>(cells[i], "Text_SkillName").GetText() == skill->mName_());
    }
    const std::vector<std::string> faults = WindowFaults(list->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MySkills");

    // The path matches both cells and the tap goes to the first, so the details are compared with
    // the name under cells[0].
    game.Tap("UI_Tips_MySkill/Bg_Skill_Item_MySkill/Icon_Skill");
    game.RunSeconds(0.5);
    CHECK(game.Read("UI_Tips_MySkill/Pause_Item_Desc/Text_Name") == Named<Text>(cells[0], "Text_SkillName").GetText());
}

TEST_CASE("a seed offers the same skills at each level-up of a flight, whatever the choice readies ahead") {
    // The first two offers of stage 0, flown by the test pilot, which takes each first skill.
    struct Case {
        uint64_t seed;
        std::array<std::array<int, 3>, 2> offers;
    };
    // The numbers are StageSkillType values in the order of the reels. With seed 1 the first offer
    // is 21, 9, 12; the pilot takes 21, and the second offer is 19, 12, 0. An extra random draw
    // before or between the offers could change these rows.
    for (const Case& entry : {Case{1, {{{21, 9, 12}, {19, 12, 0}}}}, Case{7, {{{21, 0, 3}, {12, 6, 0}}}},
                              Case{42, {{{20, 0, 12}, {9, 0, 6}}}}}) {
        CAPTURE(entry.seed);
        Journey game = Journey::InBattle(Journey::Stage{0}, entry.seed);
        game.WaitForWave(0);
        std::vector<std::array<int, 3>> offers;
        Handle<UI_SelectSkill> seen;
        // Asked again and again during the flight, so it notes an offer only when the window
        // differs from the last one seen. It returns true once both expected offers are in.
        const auto noteOffer = [&] {
            const Handle<UI_SelectSkill> choice = Choice();
            if (choice && choice != seen) {
                seen = choice;
                std::array<int, 3>& offer = offers.emplace_back();
                for (size_t i = 0; i < offer.size(); ++i)
                    offer[i] = static_cast<int>(choice->GoalSkills().at(i)->mSkillType_);
            }
            return offers.size() == entry.offers.size();
        };
        REQUIRE(Pilot(game).FlyUntil(noteOffer, 60));
        for (size_t i = 0; i < offers.size(); ++i) CHECK(offers[i] == entry.offers[i]);
    }
}
