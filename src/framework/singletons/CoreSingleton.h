#pragma once

#include "framework/Prelude.h"

namespace QN::Core {

/// The base of the network stack's managers: a plain object that is made on first use and lasts until the engine
/// stops. Whoever owns the stack calls the three hooks. Main thread only.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T& I() { return *_sInst; }

    virtual void Init() = 0;
    virtual void DeInit() {}
    virtual void OnUpdate() {}

protected:
    Singleton() = default;

private:
    static inline PerRun<T> _sInst;
};

}  // namespace QN::Core
