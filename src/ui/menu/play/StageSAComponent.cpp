/*
 * Shows the current stage on the play page and owns the row of stage models behind it. At start it
 * brings the saved progress up to date, lists the visible stages, writes the texts and then loads
 * the models one after another. Later refreshes come from the window events it listens to. The
 * list and the model slots are shared with the selector, which also gets the parent node that the
 * models hang from. A slot index is compared directly with mSortId_, so the list has to stay in
 * sort order without gaps.
 */
#include "ui/menu/play/StageSAComponent.h"

#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/ArchiveSections.h"
#include "ui/menu/play/PlayPageWindows.h"
#include "ui/menu/play/UI_SelectStage.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr std::string_view kModelParentName = "AllStageModelObj";

void ShowDifficulty(const StageSAComponent& cell, StageDifficulty difficulty, bool shown) {
    cell.Icon_StageSimple.SetActive(shown && difficulty == StageDifficulty::eSimple);
    cell.Icon_StageHard.SetActive(shown && difficulty == StageDifficulty::eHard);
    cell.Icon_StageHell.SetActive(shown && difficulty == StageDifficulty::eHell);
}

}  // namespace

void StageSAComponent::OnStart() {
    UI_Manager::Listen(this, "RefreshStageIndex", [this] { RefreshStageShow(true); });
    UI_Manager::Listen(this, "CheckOpen", [this] { RefreshStageShow(true); });
    if (SrcType) SrcType->OnClick.Add(this, [this] { OpenSelector(); });
    if (Btn_LevelRank) Btn_LevelRank->OnClick.Add(this, [] { OpenPopUp("UI_LevelRank"); });
    if (Text_TMP_StageComplete) stageCompleteFormatStr = ItemLook::FormatOf(*Text_TMP_StageComplete);
    // The order matters: the frontier may move on here, the visible list is cut by that frontier,
    // and the refresh needs IsOpenHard, which comes from the list.
    CheckStageProgressAchiveData();
    CheckStageData();
    RefreshStageShow(false);
    StartRoutine(LoadAllStageModel(), "LoadAllStageModel");
}

void StageSAComponent::OnDestroy() {
    // The parent comes from the scene registry and is not destroyed here, so the models under it
    // have to be removed by hand.
    if (const Handle<Node> parent = ModelParent()) TransformExtension::DestoryAllChildren(parent);
}

Handle<Node> StageSAComponent::ModelParent() {
    if (!mAllStageModelObj_) mAllStageModelObj_ = Manager<SceneRegistry>().GetRegisterGameObject(kModelParentName);
    return mAllStageModelObj_;
}

// Rows with a negative mSortId_ are teasers that close a band. With rows 0 to 4, a teaser, 5 to 9
// and a teaser, a frontier of 3 gives 0 to 4 and the first teaser, since 3 <= 4. A frontier of 7
// skips the first teaser and ends with the second. A frontier past the last band still gets the
// teaser of the table's final row.
std::vector<std::shared_ptr<StageData>> StageSAComponent::VisibleStages() {
    std::vector<std::shared_ptr<StageData>> visible;
    const auto& rows = Running<StageCatalogue>().GetShowStageData();
    const int frontier = Running<PlayerProgress>().mAchieveStage_;
    int last = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto& stage = rows[row];
        if (stage->mSortId_ >= 0) {
            visible.push_back(stage);
            last = stage->mSortId_;
            continue;
        }
        // A teaser ends the band that holds the frontier, or the table.
        if (frontier <= last) {
            visible.push_back(stage);
            break;
        }
        if (row + 1 == rows.size()) visible.push_back(stage);
    }
    return visible;
}

bool StageSAComponent::OpensHard(const std::vector<std::shared_ptr<StageData>>& visible) {
    return visible.size() >= 2 && static_cast<int>(visible.back()->mStageDf_) > 0;
}

void StageSAComponent::CheckStageData() {
    mModels_->mShowDataList_ = VisibleStages();
    IsOpenHard = OpensHard(mModels_->mShowDataList_);
}

// With a stage of 10 waves and mAchieveWave_ at 10, the first visit sets the wave back to 9, and
// any other call moves to the next stage at wave 0. Either way the test above the change no longer
// holds for that stage, so a repeated call does not advance twice. The section is saved only when
// something changed.
void StageSAComponent::CheckStageProgressAchiveData() {
    PlayerProgress& progress = Running<PlayerProgress>();
    const auto stage = Running<StageCatalogue>().GetStageData(progress.mAchieveStage_);
    if (!stage || progress.mAchieveWave_ < stage->mWaveCount_) return;
    // On the first visit to the menu the frontier stays, on its last wave.
    if (Manager<SessionFlags>().mFirstGoToMainMenuTag) {
        progress.mAchieveWave_ = stage->mWaveCount_ - 1;
    } else {
        ++progress.mAchieveStage_;
        progress.mAchieveWave_ = 0;
    }
    SaveSection(ArchiveSection::eStageProgress);
}

void StageSAComponent::RefreshStageShow(bool refreshModel) {
    const auto stage = Running<StageCatalogue>().GetStageData(Manager<CurrentBattle>().mCurrentStageIndex_);
    if (!stage) return;
    ShowDifficulty(*this, stage->mStageDf_, IsOpenHard);
    if (refreshModel) {
        const auto& models = mModels_->mModelList_;
        for (size_t i = 0; i < models.size(); ++i) {
            if (!models[i]) continue;
            // Slots are matched by index. Models are created at scale zero, so the current one
            // needs its full scale back as well as being switched on.
            const bool current = static_cast<int>(i) == stage->mSortId_;
            models[i]->SetActive(current);
            if (current) models[i]->SetLocalScale(Vec3(1.f));
        }
        if (const Handle<Node> parent = ModelParent()) {
            // Moves the whole row so that the current model lands on the origin: for mSortId_ 2
            // the model stands at 2 * 5.5 = 11 and the parent goes 11 to the left.
            parent->SetLocalPosition(kModelParentOrigin -
                                     Vec3(StageModelDistance * static_cast<float>(stage->mSortId_), 0.f, 0.f));
        }
    }
    if (Text_TMP_Stage) Text_TMP_Stage->SetText(stage->mName_());
    const int frontier = Running<PlayerProgress>().mAchieveStage_;
    // The frontier stage shows the waves reached, an earlier one all its waves and a later one
    // none.
    const int cleared = stage->mSortId_ == frontier  ? Running<PlayerProgress>().mAchieveWave_
                        : stage->mSortId_ < frontier ? stage->mWaveCount_
                                                     : 0;
    if (Text_TMP_StageComplete)
        Text_TMP_StageComplete->SetText(Format(stageCompleteFormatStr, cleared, stage->mWaveCount_));
    // StageStepButtons redraws its chevrons on this event, so it goes out after the texts are set.
    UI_Manager::Refresh("RefreshStageBgShow");
}

Routine StageSAComponent::LoadAllStageModel() {
    const Pin self(this);
    auto& models = mModels_->mModelList_;
    models.clear();
    if (const Handle<Node> parent = ModelParent()) TransformExtension::DestoryAllChildren(parent);
    asyncCount = 0;
    const auto& visible = mModels_->mShowDataList_;
    // All slots exist before the first load, because each load writes to its own position and the
    // size is what asyncCount is compared with.
    models.assign(visible.size(), Handle<Node>());
    const auto current = Running<StageCatalogue>().GetStageData(Manager<CurrentBattle>().mCurrentStageIndex_);
    const int currentSort = current ? current->mSortId_ : -1;
    int first = -1;
    for (size_t i = 0; i < visible.size(); ++i) {
        if (visible[i]->mSortId_ == currentSort) {
            first = static_cast<int>(i);
            break;
        }
    }
    const auto loadOne = [&](int position) -> Routine {
        return LoadStageModel(position, visible[position]->mStageModelPath_,
                              position + 1 == static_cast<int>(visible.size()), std::make_shared<bool>(false));
    };
    // The current stage loads first and is shown at once, so the player need not wait for the
    // whole row. The loop below then skips it.
    if (first >= 0) {
        co_await loadOne(first);
        RefreshStageShow(true);
    }
    for (int i = 0; i < static_cast<int>(visible.size()); ++i) {
        if (i != first) co_await loadOne(i);
    }
}

Routine StageSAComponent::LoadStageModel(int position, std::string path, bool last, std::shared_ptr<bool> loaded) {
    Handle<Node> prototype;
    Assets::LoadPrefabAsync(this, path, [loaded, &prototype](Handle<Node> found) {
        prototype = found;
        *loaded = true;
    });
    co_await Until([loaded] { return *loaded; });
    const Handle<Node> parent = ModelParent();
    if (prototype && parent) {
        const Handle<Node> model = Instantiate(*prototype, parent);
        model->SetLocalPosition(Vec3(StageModelDistance * static_cast<float>(position), 0.f, 0.f));
        // Zero scale keeps a new model unseen until a refresh or the selector sizes it. It starts
        // active only while the selector is open, which covers models that arrive after
        // OpenSelector has switched on the others.
        model->SetLocalScale(Vec3(0.f));
        // The pictures are flat, so the pose that a model would take beside the last one is not given them.
        model->SetActive(static_cast<bool>(*UI_SelectStage::mInstance_));
        mModels_->mModelList_[position] = model;
    }
    (void)last;
    // A load that found nothing counts too, so the total is still reached, and its slot stays
    // empty. That is why loops over the models test each handle.
    if (++asyncCount == static_cast<int>(mModels_->mModelList_.size())) RefreshStageShow(false);
}

void StageSAComponent::OpenSelector() {
    const auto& models = mModels_->mModelList_;
    for (size_t i = 0; i < models.size(); ++i) {
        if (!models[i]) continue;
        // RefreshStageShow leaves only the current model active, so the row is laid out and
        // switched on again before the selector takes it over. Slots still loading are skipped.
        models[i]->SetLocalPosition(Vec3(StageModelDistance * static_cast<float>(i), 0.f, 0.f));
        models[i]->SetActive(true);
    }
    const auto windows = UI_Manager::GetInstance();
    const auto selector =
        windows ? windows->CreateAndAddWindowByName<UI_SelectStage>(UI_SelectStage::NAME, UILayer::kPopUp) : nullptr;
    if (selector) selector->SetModelObj(ModelParent(), mModels_);
}

REGISTER_CLASS(StageSAComponent, Component);

void Img_StageSAComponent::Init(std::shared_ptr<Sprite> picture) {
    if (SrcType) SrcType->SetSprite(std::move(picture));
}

void Img_StageSAComponent::Init(Handle<Node> content) {
    if (content) content->SetParent(Handle<Node>(GetNode()), Keep::eLocal);
}

REGISTER_CLASS(Img_StageSAComponent, Component);
