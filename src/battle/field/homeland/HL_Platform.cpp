#include "battle/field/homeland/HL_Platform.h"

#include "battle/field/homeland/HL_BatteryBase.h"
#include "battle/field/homeland/HL_PlatformItem.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"

void HL_Platform::OnCreate() {
    mBatteryBase_ = GetNode().GetComponentInChildren<HL_BatteryBase>();
}

void HL_Platform::OnStart() {
    for (size_t index = 0; index < mBatteryList_.size(); ++index)
        if (mBatteryList_[index]) mBatteryFindDic_[mBatteryList_[index].Get()] = static_cast<int>(index);
    for (const Handle<TimelineDirector>& director : mPlayableDirectorList_)
        if (director && director->GetTimeline()) director->SetManual(true);
    UI_Manager::Listen(this, kRampageEvent,
                       [this](const std::string&) { ChangeAllPlatformItemEmemyCrazyEmitterGroup(); });
}

void HL_Platform::Update() {
    if (mPauseTimeline_) return;
    for (const Handle<TimelineDirector>& director : mPlayableDirectorList_) {
        if (!director || !director->GetTimeline()) continue;
        director->SetTime(director->GetTime() + Time::Delta() * mCurrentSpeedRate_);
        director->Evaluate();
        if (director->GetTime() > director->Duration()) director->SetTime(0);
    }
}

void HL_Platform::ResetTimeLines() {
    for (const Handle<TimelineDirector>& director : mPlayableDirectorList_)
        if (director && director->GetTimeline()) director->SetTime(0);
}

int HL_Platform::GetBatteryIndex(const HL_PlatformItem* slot) const {
    if (!slot) return -1;
    if (const auto found = mBatteryFindDic_.find(slot); found != mBatteryFindDic_.end()) return found->second;
    // Before the platform has started, its list says it.
    for (size_t index = 0; index < mBatteryList_.size(); ++index)
        if (mBatteryList_[index].Get() == slot) return static_cast<int>(index);
    return -1;
}

int HL_Platform::GetBatteryIndex(const Node& node) const {
    return GetBatteryIndex(node.GetComponent<HL_PlatformItem>().Get());
}

void HL_Platform::ShowOrHideExchangeFX(bool show) {
    if (mBatteryBase_) mBatteryBase_->ShowOrHideExchangeFX(show);
}

void HL_Platform::ChangeAllPlatformItemEmemyCrazyEmitterGroup() {
    mCurrentSpeedRate_ = mSpeedRate1_;
    for (const Handle<HL_PlatformItem>& slot : mBatteryList_) {
        if (slot->GetCannonData()) slot->ChangCrazyBulletEmitterGroup();
    }
}

REGISTER_CLASS(HL_Platform, Component, mBatteryList_, mPlayableDirectorList_, mSpeedRate1_);
