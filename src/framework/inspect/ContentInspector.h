#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Prelude.h"

class ActionSequence;
class ClipAnimation;
class WindowRegistry;

/// What the content inspector tells an author about prefabs and the sequences of actions. The game never runs it: the
/// build's check of the content and the content program's inspect command do. A finding is one line, which starts
/// with where it was found.
class ContentInspector {
public:
    /// The frame-animation components of the tree that show an action, or start at or hold a sequence, that is not
    /// in their clip, or whose clip cannot be read; and the clips of play-action tracks that show or hold such a thing
    /// on the component that they are bound to. As an editor's chooser does, it plays each held clip's action on its
    /// component for a moment, and then puts back the action, the sequence and its ticks.
    static std::vector<std::string> CheckClipAnimations(Node& root, std::string_view where);
    /// The window actions of the sequence, and of those inside it, that name a layer or a window that is not
    /// registered. Uses the name lists of NamedWindowAction, which must have been refreshed.
    static std::vector<std::string> CheckWindowActions(const ActionSequence& sequence, std::string_view where);
    /// The same for every sequence of the UI's data asset.
    static std::vector<std::string> CheckGameActions();

    /// Holds each sequence of each action of the component in turn, as an author does with an editor's choosers, and
    /// calls `held` with the action and the sequence; the component shows that sequence from its next frame on. Then
    /// it plays on as it did, from the same action, sequence and ticks.
    static void HoldEachSequence(ClipAnimation& animation, const std::function<void(int action, int sequence)>& held);

    /// Every frame-animation component of the tree with its clip's actions and their sequences, then the clips of the
    /// play-action tracks.
    static std::string DescribeClipAnimations(Node& root);
    /// The UI's layers with their sorting layers, the windows that can be opened by name, and the engine's layers.
    /// Refreshes the name lists.
    static std::string DescribeWindows(const WindowRegistry& registry);
};
