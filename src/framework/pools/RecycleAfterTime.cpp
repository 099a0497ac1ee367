/*
 * Compares the time with _endTime in each LateUpdate; OnEnable sets that anew, so a reused copy
 * waits its full timeout.
 */
#include "framework/pools/RecycleAfterTime.h"

#include "engine/core/data/Register.h"
#include "framework/pools/PoolObject.h"

void RecycleAfterTime::LateUpdate() {
    if (Time::Now() < _endTime) return;
    if (const auto pooled = GetComponent<IPoolObject>()) {
        pooled->PoolRecycle(true);
    } else {
        GetNode().SetActive(false);
    }
}

REGISTER_CLASS(RecycleAfterTime, Component, _timeout);
