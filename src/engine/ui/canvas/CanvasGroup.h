#pragma once

#include "engine/ui/canvas/Widget.h"

namespace engine {

/// Fades, disables or lets the pointer through everything at and below its node.
class CanvasGroup final : public Widget {
public:
    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksPointer = true;
    };

    float Alpha() const { return mAlpha_; }
    void SetAlpha(float alpha) { mAlpha_ = Clamp01(alpha); }
    bool IsInteractable() const { return mInteractable_; }
    void SetInteractable(bool interactable);
    bool BlocksPointer() const { return mBlocksPointer_; }
    void SetBlocksPointer(bool blocks) { mBlocksPointer_ = blocks; }

    /// What the groups at and above the node come to; null stands for no groups.
    static Effect Around(const Node* node);

private:
    friend Reflect<CanvasGroup>;

    float mAlpha_ = 1.f;
    bool mInteractable_ = true;
    bool mBlocksPointer_ = true;
};

}  // namespace engine
