#pragma once

// What nearly every file of the game needs of the engine. The game uses the engine's names without their namespace.

#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Math.h"
#include "engine/core/base/OrderedMap.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/System.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Event.h"
#include "engine/core/scene/Node.h"
#include "engine/core/scene/View.h"

using namespace engine;
