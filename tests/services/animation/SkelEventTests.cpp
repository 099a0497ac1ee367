/*
 * Checks actions that are tied to a time within a skeleton clip, and the hook that reports a
 * clip's end. Figure supplies a node whose skeleton knows two one-second clips, and Counted writes
 * its label into a log that belongs to the case. The engine is advanced by fixed amounts, so the
 * log shows which times have been passed and in what order.
 */
#include <doctest/doctest.h>

#include "services/animation/SkelEvent.h"
#include "services/animation/SkelExtend.h"
#include "support/TestEngine.h"

namespace {

// Several actions share one log by reference, which is how the order in which they ran can be read
// afterwards.
struct Counted final : SkelEventBase {
    explicit Counted(std::vector<std::string>& log, std::string label) : log(log), label(std::move(label)) {}
    void DoEvent() override { log.push_back(label); }
    std::vector<std::string>& log;
    std::string label;
};

std::shared_ptr<AnimationClip> Clip(std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = 1.f;
    return clip;
}

/// A figure with the clips "idle" and "attack"; the attack's own file has an event "hit".
struct Figure {
    Figure() {
        auto data = std::make_shared<SkeletonData>();
        data->clips = {Clip("idle"), Clip("attack")};
        // Index 1 is the attack, by the order of the list above.
        data->clips[1]->events.push_back({0.5f, "hit", ""});
        node = Node::Create("Figure");
        skeleton = node->AddComponent<SkeletonRenderer>();
        skeleton->SetData(data);
    }

    TestEngine engine;
    Handle<Node> node;
    Handle<SkeletonRenderer> skeleton;
};

}  // namespace

TEST_CASE("timed actions run when their clip passes their time, and only those of known clips") {
    Figure figure;
    std::vector<std::string> log;
    const auto events = figure.node->AddComponent<SkelEvent>();
    events->mSkelAnimation_ = figure.skeleton;
    // The index is the clip's place in the figure's data. "dodge" is neither in this map nor among
    // the clips, so its action must stay silent.
    events->mAnimationNameToIndexDic_["attack"] = 1;
    events->mEventsList_["attack"] = {std::make_shared<Counted>(log, "early"), std::make_shared<Counted>(log, "late")};
    events->mEventsList_["attack"][0]->Time = 0.2f;
    events->mEventsList_["attack"][1]->Time = 0.7f;
    events->mEventsList_["dodge"] = {std::make_shared<Counted>(log, "never")};
    figure.engine.Step();
    figure.skeleton->Play("attack");
    // At about 0.4 s only the time 0.2 has been passed. At about 0.9 s 0.7 has been too, and the
    // clip of 1 s has not ended yet, so no action can come round a second time.
    figure.engine.RunSeconds(0.4);
    CHECK(log == std::vector<std::string>{"early"});
    figure.engine.RunSeconds(0.5);
    CHECK(log == std::vector<std::string>{"early", "late"});
}

TEST_CASE("a sound action by path, or without a clip, plays nothing") {
    SkelEventPlaySound sound;
    CHECK(sound.GetEventTypeName() == "SEPlaySound");
    sound.mType_ = SkelEventPlaySound::SkelEventPlaySoundType::eUseAudioClipPath;
    sound.mClipPath_ = "Sounds/Hit";
    // Nothing audible can be checked here; the case holds if DoEvent returns with a path chosen
    // and no clip set.
    sound.DoEvent();
    CHECK(SkelEventBase().GetEventTypeName() == "SEBase");
}

TEST_CASE("each end of a clip is reported once, however often the hook is set up") {
    Figure figure;
    int ended = 0;
    const auto extend = figure.node->AddComponent<SkelExtend>();
    extend->OnSkelComplete = [&] { ++ended; };
    figure.skeleton->Play("idle");
    // 1.2 s passes the end of the one-second clip once. A hook that was attached twice would count
    // 2.
    figure.engine.RunSeconds(1.2);
    CHECK(ended == 1);
}
