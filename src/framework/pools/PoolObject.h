#pragma once

#include "framework/singletons/SceneComponentBase.h"

class PoolContainer;

/// A component that a PoolContainer can hand out and take back.
class IPoolObject : public SceneComponentBase {
public:
    virtual Handle<PoolContainer> GetPoolContainer() const = 0;
    virtual void SetPoolContainer(Handle<PoolContainer> container) = 0;
    /// The node to hide and put away; empty leaves the node alone.
    virtual Handle<Node> PoolTransform() = 0;
    virtual void PoolRecycle(bool checkForDoubleRecycle = true) = 0;
};

/// The plain IPoolObject, which a container adds to copies that have none.
class PoolObject : public IPoolObject {
public:
    Handle<PoolContainer> GetPoolContainer() const override { return _container; }
    void SetPoolContainer(Handle<PoolContainer> container) override { _container = container; }
    Handle<Node> PoolTransform() override { return transform(); }
    void PoolRecycle(bool checkForDoubleRecycle = true) override;

private:
    Handle<PoolContainer> _container;
};
