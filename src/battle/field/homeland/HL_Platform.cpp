#include "battle/field/homeland/HL_Platform.h"

#include "battle/field/homeland/HL_PlatformItem.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"

void HL_Platform::OnStart() {
    for (const Handle<TimelineDirector>& director : mPlayableDirectorList_) director->SetManual(true);
    UI_Manager::Listen(this, kRampageEvent,
                       [this](const std::string&) { ChangeAllPlatformItemEmemyCrazyEmitterGroup(); });
}

void HL_Platform::Update() {
    for (const Handle<TimelineDirector>& director : mPlayableDirectorList_) {
        if (!director->GetTimeline()) continue;
        director->SetTime(director->GetTime() + Time::Delta() * mCurrentSpeedRate_);
        director->Evaluate();
        if (director->GetTime() >= director->Duration()) director->SetTime(0);
    }
}

void HL_Platform::ChangeAllPlatformItemEmemyCrazyEmitterGroup() {
    mCurrentSpeedRate_ = mSpeedRate1_;
    for (const Handle<HL_PlatformItem>& slot : mBatteryList_) {
        if (slot->GetCannonData()) slot->ChangCrazyBulletEmitterGroup();
    }
}

REGISTER_CLASS(HL_Platform, Component, mBatteryList_, mPlayableDirectorList_, mSpeedRate1_);
