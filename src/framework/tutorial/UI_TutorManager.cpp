/*
 * Drives a tutorial as an index into its list of steps. GoNextTutor ends the step at the index,
 * moves the index on and begins the next one, until the lookup finds no step. Each step gets a
 * fresh scope component, which is destroyed when the step is over. Normal and forced ends meet in
 * EndCurrentTutor, which resets the state and then calls the end callback.
 */
#include "framework/tutorial/UI_TutorManager.h"

#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "framework/tutorial/UI_TutorAtomBaseData.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorLayer.h"

namespace {

constexpr std::string_view kLayerPrefab = "__UI__/TudorLayer";

class TutorStepScope final : public Component {};

}  // namespace

void UI_TutorManager::OnCreate() {
    Scenes::OnChanged().Add(this, [this](const std::string& from, const std::string& to) { OnSceneChange(from, to); });
    if (const Handle<Node> prefab = Assets::LoadPrefab(kLayerPrefab, AssetScope::BuiltIn())) {
        const Handle<Node> layer = Instantiate(*prefab, GetNode());
        // Hidden until a step shows it, so that the mask does not catch touches while no tutorial
        // runs.
        layer->SetActive(false);
        UI_TutorLayer_ = layer->GetComponent<UI_TutorLayer>();
    }
    if (!UI_TutorLayer_) Log::Error("教学层初始化失败,教学模块将无法正常使用");
}

void UI_TutorManager::RunTutorWithName(const std::string& name, Callback endAction) {
    if (IsTutoring()) {
        Log::Warning("当前教学未结束,新教学未能正常进行!");
        return;
    }
    // Loaded on the first start, and again after ClearData has let go of it.
    if (!UI_TutorData_) UI_TutorData_ = UI_TutorData::GetData();
    if (!UI_TutorData_) {
        Log::Error("教学数据初始化失败,教学模块将无法正常使用");
        return;
    }
    const auto tutorial = UI_TutorData_->GetTutorAtomData(name);
    if (!tutorial) return;
    if (tutorial->GetDataCount() == 0) {
        Log::Warning("当前教学内容为空,新教学未能正常进行!");
        return;
    }
    mTutorEndAction_ = std::move(endAction);
    CurrentRunningTutorData_ = tutorial;
    // GoNextTutor counts up before it looks, so -1 makes step 0 the first. This relies on
    // GetDataByIndex giving null for -1 and for an index past the last step.
    CurrentRunningDataIndex_ = -1;
    GoNextTutor();
}

void UI_TutorManager::GoNextTutor() {
    if (!IsTutoring()) return;
    // The old step is told while its scope still exists.
    if (const auto ended = CurrentStep()) ended->OnEndTutor(UI_TutorLayer_);
    CloseStepScope();

    ++CurrentRunningDataIndex_;
    const auto step = CurrentStep();
    if (!step) {
        EndCurrentTutor();
        return;
    }
    mStepScope_ = GetNode().AddComponent<TutorStepScope>();
    // Keep this last: a step that moves on at once re-enters this method from here, so on return
    // the index and the scope may belong to a later step, or the tutorial may be over.
    step->OnBeginTutor(UI_TutorLayer_);
}

void UI_TutorManager::EndCurrentTutor() {
    CloseStepScope();
    CurrentRunningTutorData_ = nullptr;
    CurrentRunningDataIndex_ = -1;
    // Taken first, since it may start a tutorial with a callback of its own.
    if (const Callback endAction = std::exchange(mTutorEndAction_, nullptr)) endAction();
}

void UI_TutorManager::ForceEndTutor() {
    if (!UI_TutorLayer_) return;
    if (const auto step = CurrentStep()) step->OnAbortTutor(UI_TutorLayer_);
    // The layer is cleared and hidden before EndCurrentTutor, whose callback may start a tutorial
    // that shows it again. The abort hook comes earlier still, while the step's objects exist.
    UI_TutorLayer_->DestroyStepObjects();
    UI_TutorLayer_->GetNode().SetActive(false);
    EndCurrentTutor();
    if (const Callback append = ForceEndTutorAppendCallback) append();
}

void UI_TutorManager::ClearData() {
    if (!UI_TutorData_) return;
    // The exchanged pointer is a temporary that dies with this statement, so this reference is
    // gone before ReleaseUnused runs.
    std::exchange(UI_TutorData_, nullptr)->ClearData();
    Assets::ReleaseUnused();
}

std::shared_ptr<UI_TutorAtomBaseData> UI_TutorManager::CurrentStep() const {
    return IsTutoring() ? CurrentRunningTutorData_->GetDataByIndex(CurrentRunningDataIndex_) : nullptr;
}

void UI_TutorManager::CloseStepScope() {
    if (mStepScope_) mStepScope_->DestroyComponentNow();
}

bool UI_TutorManager::AddAssignTransform(const std::string& name, Handle<Node> target) {
    // A second target under the same name replaces the first.
    mAssignTransformDic_[name] = target;
    return true;
}

Handle<Node> UI_TutorManager::GetAssignTransform(const std::string& name) const {
    const Handle<Node>* target = mAssignTransformDic_.TryGet(name);
    return target ? *target : nullptr;
}

bool UI_TutorManager::AddAssignCallback(const std::string& name, Callback callback) {
    mAssignCallbackDic_[name] = std::move(callback);
    return true;
}

UI_TutorManager::Callback UI_TutorManager::GetAssignCallback(const std::string& name) const {
    const Callback* callback = mAssignCallbackDic_.TryGet(name);
    return callback ? *callback : nullptr;
}

REGISTER_CLASS(UI_TutorManager, Component);

bool LessonRuns() {
    const auto tutor = UI_TutorManager::GetInstance();
    return tutor && tutor->IsTutoring();
}
