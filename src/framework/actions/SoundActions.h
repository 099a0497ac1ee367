#pragma once

#include "framework/actions/ActionBase.h"

namespace engine {
class AudioClip;
}

class Action_Common_PlaySound final : public ActionKind<Action_Common_PlaySound> {
public:
    Action_Common_PlaySound() { SetHonoured(eParallel); }
    static std::string_view GetActionTypeName() { return "音乐音效/播放音效行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    std::shared_ptr<AudioClip> clip;
};

/// Plays one of several sounds, chosen at random.
class Action_Common_PlaySoundEx final : public ActionKind<Action_Common_PlaySoundEx> {
public:
    Action_Common_PlaySoundEx() { SetHonoured(eParallel); }
    static std::string_view GetActionTypeName() { return "音乐音效/播放音效行为(可随机)"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    void Play() const;
    /// Points the path of a spoken line into the folder of the chosen voice language. If none is chosen yet, it
    /// chooses and stores the one that suits the interface language.
    static std::string CheckSoundPath(std::string path);
    /// Drops the list that is no longer used.
    void UsePathPlayChanged();

    /// Chooses among `clipPathes`, and not among `clips`.
    bool mUsePathPlay_ = false;
    std::vector<std::string> clipPathes;
    std::vector<std::shared_ptr<AudioClip>> clips;
    bool mEffectByTimeScale_ = true;
};
