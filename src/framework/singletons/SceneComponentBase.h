#pragma once

#include "framework/Prelude.h"

/// A component that keeps a handle to its node, which unlike GetNode can still be tested once it is destroyed.
class SceneComponentBase : public Component {
public:
    Handle<Node> transform() {
        if (!CachedTransform && IsAlive()) CachedTransform = GetNode();
        return CachedTransform;
    }

protected:
    void OnCreate() override { CachedTransform = GetNode(); }

    Handle<Node> CachedTransform;
};
