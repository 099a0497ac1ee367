#pragma once

#include "framework/Prelude.h"

/// A widget that can put itself into a user interface, making the root of one if need be.
class BaseComponent : public Component {
public:
    /// Moves its node under `go`, and `go` under the root unless it is there already. Without `go`, under the root.
    virtual void AddTo(Handle<Node> go);
};
