#pragma once

#include "framework/singletons/Singleton.h"

/// A manager with no behaviour: somewhere to hang a routine or a component while trying something out.
class TestManager final : public Singleton<TestManager> {};
