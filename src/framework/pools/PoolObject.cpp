/*
 * Hands a pooled component back to the container that was set on it, or does nothing while there
 * is none.
 */
#include "framework/pools/PoolObject.h"

#include "engine/core/data/Register.h"
#include "framework/pools/PoolContainer.h"

void PoolObject::PoolRecycle(bool checkForDoubleRecycle) {
    if (_container) _container->Recycle(this, checkForDoubleRecycle);
}

REGISTER_CLASS(IPoolObject, Component);
REGISTER_CLASS(PoolObject, IPoolObject);
