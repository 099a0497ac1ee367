/*
 * Draws one track of the forging event and claims its steps. RefreshUI copies the count,
 * thresholds and rewards into the row, then sets the texts, marks, covers and slider from them. A
 * click sends a claim, and its reply writes the new count and claimed steps into ForgingProgress
 * before the row draws itself again. The shared progress thus lives in the manager, and the row
 * holds copies for drawing.
 */
#include "ui/widgets/events/Forging_Activity_Task.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/session/Counts.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Forging.pb.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kClaimFailedTip = 168;

// The pointers lead straight into ForgingProgress, so writing through a Track changes the shared
// progress. The event is a format that takes the step's threshold.
struct Track {
    int* count;
    std::vector<int>* claimed;
    const char* event;
};

// A value outside the enum falls back to the login track.
Track TrackOf(Forging_Activity_Task::TaskType type) {
    ForgingProgress& forging = Manager<ForgingProgress>();
    switch (type) {
        case Forging_Activity_Task::TaskType::Energy:
            return {&forging.mForgingStaminaCost, &forging.mForgingEnergyGifts, "finish_energy{0}"};
        case Forging_Activity_Task::TaskType::Diamond:
            return {&forging.mForgingDiamondCost, &forging.mForgingGemGifts, "finish_cost{0}"};
        case Forging_Activity_Task::TaskType::Login:
        default:
            return {&forging.mForgingloginDay, &forging.mForgingLoginGifts, "finish_login{0}"};
    }
}

// Gives null for an index past the end as well as for an empty handle, so the lists of a row may
// differ in length.
template <class T>
T* At(const std::vector<Handle<T>>& list, size_t index) {
    return index < list.size() ? list[index].Get() : nullptr;
}

bool Shown(const Image* image) {
    return image && image->GetNode().IsActiveSelf();
}

}  // namespace

void Forging_Activity_Task::OnCreate() {
    // The format must be read before the first redraw, which writes plain numbers over the label.
    // One that is already set is kept.
    if (Numstr.empty()) Numstr = ItemLook::FormatOf(text_number);
    for (size_t index = 0; index < mRewardBtns.size(); ++index) {
        if (mRewardBtns[index])
            mRewardBtns[index]->OnClick.Add(this, [this, index] { OnRewardClick(static_cast<int>(index)); });
    }
}

void Forging_Activity_Task::RefreshUI(TaskType type) {
    mType = type;
    const Track track = TrackOf(type);
    curNumber = *track.count;
    costs.clear();
    rewards.clear();
    // Without a config both lists stay empty: the step labels and amounts keep their texts and the
    // slider goes to 0.
    if (const auto& config = Running<TimedOffers>().mForgingTwoConfigData) {
        const auto& steps = type == TaskType::Energy    ? config->staminainfo()
                            : type == TaskType::Diamond ? config->diamondinfo()
                                                        : config->logininfo();
        for (const ForgingTwoCost& step : steps) {
            costs.push_back(step.cost());
            rewards.push_back(step.reward());
            // The last step wins, so the label counts towards the final threshold: steps of 10, 20
            // and 50 leave 50.
            allNumber = step.cost();
        }
    }
    text_number->SetText(Format(Numstr, curNumber, allNumber));
    for (size_t index = 0; index < sliderText.size() && index < costs.size(); ++index) {
        if (sliderText[index]) sliderText[index]->SetText(Counts::CountText(costs[index]));
        // The last threshold met decides: with 10, 20, 50 and a count of 25, index 1 sets this to
        // 2.
        if (curNumber >= costs[index]) rewardIndex = static_cast<int>(index) + 1;
    }
    for (size_t index = 0; index < mRewardBtns.size(); ++index) {
        if (Text* amount = At(mReward_Nums, index); amount && index < rewards.size())
            amount->SetText(Counts::CountText(rewards[index]));
        // With two thresholds reached and only step 0 claimed, step 0 shows its mark, step 1 shows
        // neither mark nor cover and can be claimed, and the later ones are covered.
        const bool claimed = std::ranges::find(*track.claimed, static_cast<int>(index)) != track.claimed->end();
        if (Image* mark = At(mReward_Finishs, index)) mark->GetNode().SetActive(claimed);
        if (Image* cover = At(mReward_Masks, index))
            cover->GetNode().SetActive(!claimed && static_cast<int>(index) >= rewardIndex);
    }
    // Comes last because SliderValue reads the costs, the count and rewardIndex set above.
    slider->SetValue(SliderValue());
}

float Forging_Activity_Task::SliderValue() const {
    // Each threshold takes an equal share of the bar: a fifth, for the five steps that a track has.
    const int steps = static_cast<int>(costs.size());
    if (steps == 0) return 0.f;
    const float share = 1.f / static_cast<float>(steps);
    // rewardIndex can outlast a longer list of steps; the cap and the full-bar return keep
    // costs[reached] within the list.
    const int reached = std::min(rewardIndex, steps);
    if (reached >= steps) return 1.f;
    if (reached < 1) return costs[0] > 0 ? static_cast<float>(curNumber) * share / static_cast<float>(costs[0]) : 0.f;
    // With costs 10, 20, 50, 100, 200 and a count of 35, two steps are reached: 0.4 for them, plus
    // half of the next 0.2 for 15 of 30, gives 0.5. Two equal costs give a span of 0, which must
    // not divide.
    const float span = static_cast<float>(costs[reached] - costs[reached - 1]);
    const float into = span > 0.f ? static_cast<float>(curNumber - costs[reached - 1]) / span : 0.f;
    return static_cast<float>(reached) * share + into * share;
}

void Forging_Activity_Task::OnRewardClick(int index) {
    // Only a claimable step reacts: neither claimed nor still covered.
    if (Shown(At(mReward_Finishs, index)) || Shown(At(mReward_Masks, index))) return;
    // The threshold names the analytics event. It is read now, not when the buttons were wired: a row that is made
    // before its first redraw has no thresholds yet.
    const int threshold = index < static_cast<int>(costs.size()) ? costs[index] : 0;
    // The track is copied and the row held by handle, because the row may show another track or be
    // gone when the reply comes.
    const TaskType type = mType;
    const Handle<Forging_Activity_Task> row(this);
    PlaneTcpOp::ForgingTwoUpdateProgress(
        static_cast<int>(type), index,
        [row, type, threshold](bool ok, int progress, int count, int, const std::vector<int>& claimed) {
            if (!ok) {
                Running<Tips>().ShowTips(kClaimFailedTip);
                return;
            }
            // Progress, claimed steps and the analytics event are recorded before the row is
            // checked, so a claim counts even when its row no longer exists.
            Manager<ForgingProgress>().mCurrentForgingProgress = static_cast<float>(progress);
            const Track track = TrackOf(type);
            *track.count = count;
            *track.claimed = claimed;
            analytics::TrackOwnEvent(Format(track.event, threshold));
            if (!row) return;
            row->RefreshUI(type);
            if (row->act) row->act();
        });
}

REGISTER_CLASS(Forging_Activity_Task, Component, sliderText, mRewardBtns, mReward_Nums, mReward_Masks, mReward_Finishs,
               mType, Numstr);
