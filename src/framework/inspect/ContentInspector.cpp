/*
 * Checks authored content for references to actions, sequences, layers and windows that don't
 * exist, and describes the same content as text. The number of sequences is known only for a
 * component's current action, so some methods switch the action on the component itself and put
 * its earlier state back afterwards. ForEachPlayActionTrack serves both the check and the
 * description of timelines. The window checks compare with the static name lists of
 * NamedWindowAction; here only DescribeWindows refreshes those, so they must be filled before a
 * check, or each name would be reported.
 */
#include "framework/inspect/ContentInspector.h"

#include <algorithm>

#include "engine/animation/clip/Pose.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "framework/actions/ActionSequence.h"
#include "framework/actions/GameActions.h"
#include "framework/actions/WindowActions.h"
#include "framework/frames/ClipAnimation.h"
#include "framework/frames/ClipAnimationData.h"
#include "framework/frames/ClipAnimationDataAsset.h"
#include "framework/frames/timeline/ClipAnimationPlayActionTrack.h"
#include "framework/helpers/GlobleUtil.h"
#include "framework/windows/registration/UI_LayerRegisterData.h"
#include "framework/windows/registration/WindowRegistry.h"

namespace {

using PlayType = ClipAnimation::PlayType;

/// The node's path below the root, or "." for the root itself.
std::string PathOf(const Node& node, const Node& root) {
    std::string path;
    // Climbs from the node and puts each name in front, so an arm below a body gives "Body/Arm".
    // If the root isn't above the node, the climb ends at the top of the tree and the path is the
    // full one.
    for (const Node* at = &node; at && at != &root; at = at->Parent().Get()) {
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
    }
    return path.empty() ? "." : path;
}

std::string_view LabelOf(PlayType type) {
    const auto index = static_cast<size_t>(type);
    // A value outside the label table, such as one from bad data, gets "?" instead of reading past
    // the end. A negative one turns into a huge index and is caught as well.
    return index < ClipAnimationChangeActionBehaviour::PlayTypes.size()
               ? ClipAnimationChangeActionBehaviour::PlayTypes[index]
               : std::string_view("?");
}

std::string Range(int count) {
    // Takes it that the numbers run from 0 without gaps: 3 gives "0 to 2".
    return count < 1 ? "none" : fmt::format("0 to {}", count - 1);
}

std::string AssetOf(const ClipAnimation& animation) {
    // The asset is dereferenced without a test, so callers must first make sure that the component
    // has one.
    const auto& asset = animation.ClipAnimationDataAsset_();
    return asset->Path().empty() ? std::string("a clip in place") : asset->Path();
}

/// Each play-action track of the tree's directors with the component that it is bound to, or null.
template <class Visit>
void ForEachPlayActionTrack(Node& root, const Visit& visit) {
    for (const Handle<TimelineDirector>& director :
         root.GetComponentsInChildren<TimelineDirector>(Search::eIncludeInactive)) {
        const std::shared_ptr<Timeline>& timeline = director->GetTimeline();
        if (!timeline) continue;
        // The index counts all tracks of the timeline, not just the play-action ones, so the
        // number in the label is the track's place in the timeline's own list.
        for (size_t index = 0; index < timeline->tracks.size(); ++index) {
            const auto* track = dynamic_cast<const ClipAnimationPlayActionTrack*>(timeline->tracks[index].get());
            if (!track) continue;
            const Handle<Node> bound = FindAnimatedNode(director->GetNode(), track->node);
            // The visitor gets null both when the node isn't found and when no component is found
            // from it, and must handle that.
            ClipAnimation* animation = bound ? bound->FindComponent<ClipAnimation>() : nullptr;
            visit(PathOf(director->GetNode(), root) + fmt::format(", track {}", index), *track, animation);
        }
    }
}

/// A problem with a clip of a play-action track, or empty.
std::string CheckPlayActionClip(const ClipAnimationPlayActionTimelineClip& clip, ClipAnimation& animation) {
    // The list is shared between components, so this reference is read only before the component
    // is asked for anything else.
    const std::vector<int>& actions = animation.GetAllActionList();
    if (!std::ranges::count(actions, clip.ActionID_)) {
        return fmt::format("shows action {}, but {} has {}", clip.ActionID_, AssetOf(animation),
                           actions.empty() ? "no actions" : "the actions " + Range(std::ssize(actions)));
    }
    // The sequence number is checked only for a clip that holds; the other play types are done
    // once their action is known to exist.
    if (!clip.PlayTypeIsHold()) return {};
    // As the inspector's chooser does: with the clip's action chosen, the component knows its sequences.
    const int action = animation.GetCurrentActionID(), sequence = animation.GetCurrentSequenceID();
    const float ticks = animation.GetCurrentSequenceDuration();
    animation.OnActionIDChanged(clip.ActionID_);
    // Must be read before the next line, which makes the earlier action current again and with it
    // that action's maximum.
    const int last = animation.GetCurrentSequenceMaxValue();
    animation.PlayAction(action, false, sequence, ticks);
    // Both ends are valid: with a last sequence of 3, the clip may hold 0 to 3, and 4 is reported.
    if (clip.SequenceID_ >= 0 && clip.SequenceID_ <= last) return {};
    return fmt::format("holds sequence {} of action {}, whose sequences are 0 to {}", clip.SequenceID_, clip.ActionID_,
                       last);
}

// Walks nested sequences depth first and adds to one shared list. The place grows with each level,
// so the first action inside the third one reads "..., action 2, action 0".
void CollectWindowActions(const ActionSequence& sequence, std::string_view where, std::vector<std::string>& found) {
    const std::vector<std::string>& layers = NamedWindowAction::UILayerNameList_;
    const std::vector<std::string>& windows = NamedWindowAction::UIWindowNameList_;
    for (size_t index = 0; index < sequence.tweenList_.size(); ++index) {
        const ActionBase* action = sequence.tweenList_[index].get();
        // A cast of a null pointer gives null, so an empty slot in the list fails both casts and
        // is passed over.
        if (const auto* inner = dynamic_cast<const ActionSequence*>(action)) {
            CollectWindowActions(*inner, fmt::format("{}, action {}", where, index), found);
        } else if (const auto* named = dynamic_cast<const NamedWindowAction*>(action)) {
            // An empty name counts as not set and isn't a problem; the window name below is
            // treated the same way.
            if (!named->layerName_.empty() && !std::ranges::count(layers, named->layerName_)) {
                found.push_back(
                    fmt::format("{}, action {}: there is no layer \"{}\"", where, index, named->layerName_));
            }
            if (!named->windowName_.empty() && !std::ranges::count(windows, named->windowName_)) {
                found.push_back(
                    fmt::format("{}, action {}: there is no window \"{}\"", where, index, named->windowName_));
            }
        }
    }
}

}  // namespace

std::vector<std::string> ContentInspector::CheckClipAnimations(Node& root, std::string_view where) {
    std::vector<std::string> found;
    const auto report = [&](std::string_view at, const std::string& problem) {
        found.push_back(fmt::format("{}: {}: {}", where, at, problem));
    };
    for (const Handle<ClipAnimation>& animation :
         root.GetComponentsInChildren<ClipAnimation>(Search::eIncludeInactive)) {
        // A component without an asset is given one by code.
        if (!animation->ClipAnimationDataAsset_()) continue;
        const std::string at = PathOf(animation->GetNode(), root);
        const std::vector<int>& actions = animation->GetAllActionList();
        const int action = animation->GetCurrentActionID();
        // Tested first, since an empty list would otherwise be reported as a missing action, which
        // hides the real cause. The sequence is looked at last because its maximum only means
        // something for an action that exists.
        if (actions.empty()) {
            report(at, fmt::format("the clip of {} cannot be read, or has no actions", AssetOf(*animation)));
        } else if (!std::ranges::count(actions, action)) {
            report(at, fmt::format("action {} is not in {}, whose actions are {}", action, AssetOf(*animation),
                                   Range(std::ssize(actions))));
        } else {
            // A playing action stops at a sequence that it lacks, as it has no duration.
            const int sequence = animation->GetCurrentSequenceID(), last = animation->GetCurrentSequenceMaxValue();
            if (sequence < 0 || sequence > last) {
                report(at, fmt::format("{} sequence {} of action {}, whose sequences are 0 to {}",
                                       animation->IsShowSequenceIDInInspector() ? "holds" : "starts at", sequence,
                                       action, last));
            }
        }
    }
    // A second pass, because the clips of a timeline carry their own action and sequence numbers,
    // apart from what the component is set to.
    ForEachPlayActionTrack(
        root, [&](const std::string& at, const ClipAnimationPlayActionTrack& track, ClipAnimation* animation) {
            // A track bound to nothing does nothing, and may be bound by code.
            if (!animation || !animation->ClipAnimationDataAsset_()) return;
            for (size_t index = 0; index < track.clips.size(); ++index) {
                const std::string problem = CheckPlayActionClip(track.clips[index], *animation);
                if (!problem.empty()) report(fmt::format("{}, clip {}", at, index), problem);
            }
        });
    return found;
}

std::vector<std::string> ContentInspector::CheckWindowActions(const ActionSequence& sequence, std::string_view where) {
    std::vector<std::string> found;
    CollectWindowActions(sequence, where, found);
    return found;
}

std::vector<std::string> ContentInspector::CheckGameActions() {
    std::vector<std::string> found;
    const auto data = GameActions::getData();
    // Missing data gives an empty result, the same as data without problems.
    if (!data) return found;
    for (const std::shared_ptr<GameAction>& action : data->m_Actions) {
        // Entries that are null or have no sequence are passed over without a report.
        if (action && action->m_Action) {
            CollectWindowActions(*action->m_Action, GameActions::AssetPath() + ", " + action->m_Name, found);
        }
    }
    return found;
}

// Calls back once for each sequence of each action, after the component has been set to it. Two
// actions with 2 and 3 sequences give five calls: (0, 0), (0, 1), (1, 0), (1, 1) and (1, 2).
void ContentInspector::HoldEachSequence(ClipAnimation& animation,
                                        const std::function<void(int action, int sequence)>& held) {
    // The state to restore is taken before anything changes, since the loop overwrites the action
    // and the sequence and the hold replaces the play type.
    const int action = animation.GetCurrentActionID(), sequence = animation.GetCurrentSequenceID();
    const PlayType type = animation.GetPlayType();
    const float ticks = animation.GetCurrentSequenceDuration();
    // A copy: the list is shared, and refilled by every component that is asked.
    const std::vector<int> actions = animation.GetAllActionList();
    animation.SetPlayType(PlayType::eHold);
    for (const int chosen : actions) {
        animation.OnActionIDChanged(chosen);
        // Read anew for each action, after the switch, as it belongs to the current action.
        const int last = animation.GetCurrentSequenceMaxValue();
        for (int shown = 0; shown <= last; ++shown) {
            animation.OnCurrentSequenceIDChanged(shown);
            held(chosen, shown);
        }
    }
    // This overload also takes the play type, which was changed above; CheckPlayActionClip leaves
    // the type alone and uses the shorter one.
    animation.PlayAction(action, type, false, sequence, ticks);
}

std::string ContentInspector::DescribeClipAnimations(Node& root) {
    std::string text;
    for (const Handle<ClipAnimation>& animation :
         root.GetComponentsInChildren<ClipAnimation>(Search::eIncludeInactive)) {
        text += PathOf(animation->GetNode(), root) + ": ";
        if (!animation->ClipAnimationDataAsset_()) {
            text += "no clip\n";
            continue;
        }
        const PlayType type = animation->GetPlayType();
        text += fmt::format("{}, {} ({}), action {}", AssetOf(*animation), EnumName(type), LabelOf(type),
                            animation->GetCurrentActionID());
        // The sequence number is printed only when the component says that it is shown; otherwise
        // the line ends with the action.
        if (animation->IsShowSequenceIDInInspector())
            text += fmt::format(", sequence {}", animation->GetCurrentSequenceID());
        text += "\n";
        const std::vector<int>& actions = animation->GetAllActionList();
        const auto clip = animation->ClipAnimationDataAsset_()->GetClipAnimationData(true);
        if (actions.empty() || !clip) text += "  its clip cannot be read\n";
        for (const int action : actions) {
            std::vector<std::string> ticks;
            for (int sequence = 0; sequence < clip->GetActionSequenceCount(action); ++sequence) {
                // The duration is looked up by a single index, the frame by action and sequence,
                // so the pair is converted first.
                const int index = clip->GetSequenceIndex(action, sequence);
                ticks.push_back(
                    fmt::format("{}:{}", clip->GetFrameID(action, sequence), clip->GetSequenceDuration(index)));
            }
            // Two sequences that show frames 4 and 5 for 3 and 6 ticks print as "action 0: 2
            // sequences (frame:ticks) 4:3 5:6".
            text += fmt::format("  action {}: {} sequence{} (frame:ticks) {}\n", action, ticks.size(),
                                ticks.size() == 1 ? "" : "s", Join(ticks, " "));
        }
    }
    ForEachPlayActionTrack(
        root, [&](const std::string& at, const ClipAnimationPlayActionTrack& track, ClipAnimation* animation) {
            // Unlike the check, the description keeps tracks without a component, so that an
            // author can see that they are bound to nothing.
            text += fmt::format("{}: bound to {}\n", at, animation ? PathOf(animation->GetNode(), root) : "nothing");
            for (const ClipAnimationPlayActionTimelineClip& clip : track.clips) {
                text += fmt::format("  {} s to {} s: action {}, {} ({})", clip.start, clip.End(), clip.ActionID_,
                                    EnumName(clip.PlayType_), LabelOf(clip.PlayType_));
                if (clip.PlayTypeIsHold()) text += fmt::format(", sequence {}", clip.SequenceID_);
                text += "\n";
            }
        });
    return text;
}

std::string ContentInspector::DescribeWindows(const WindowRegistry& registry) {
    // Comes first, because the layers and windows below are read from the lists that it fills.
    NamedWindowAction::RefreshNameLists(registry);
    std::string text = "UI layers, from the bottom up:\n";
    const auto layers = UI_LayerRegisterData::getData();
    for (const std::string& name : *NamedWindowAction::UILayerNameList_) {
        // The empty iterator only gives both branches one type. It is never compared or read,
        // since the next line tests the data first.
        const auto atom = layers ? std::ranges::find(layers->dataList_, name, &UI_LayerRegisterAtomData::registName_)
                                 : std::vector<UI_LayerRegisterAtomData>::iterator();
        const bool known = layers && atom != layers->dataList_.end();
        // A layer that isn't in the registration data is still listed, with its sorting layer and
        // description left blank.
        text += fmt::format("  {}  sorting layer \"{}\"  {}\n", name, known ? atom->sortingLayer_ : "",
                            known ? atom->description_ : "");
    }
    // A copy, so that sorting doesn't reorder the shared list.
    std::vector<std::string> windows = NamedWindowAction::UIWindowNameList_;
    std::ranges::sort(windows);
    text += fmt::format("Windows that can be opened by name ({}):\n", windows.size());
    for (const std::string& window : windows) text += "  " + window + "\n";
    // Must run before the names are fetched: the pointer is null until a refresh, and it is
    // dereferenced below without a test.
    GlobleUtil::RefreshLayerNamesData_UE();
    text += "Engine layers:\n";
    const std::vector<std::string>& names = *GlobleUtil::GetLayerNames_UE();
    for (size_t number = 0; number < names.size(); ++number) {
        // The position in the list is the layer's number, so unnamed layers are skipped here
        // without shifting the numbers of the rest.
        if (!names[number].empty()) text += fmt::format("  {:2}  {}\n", number, names[number]);
    }
    return text;
}
