#include "game/session/MainMenuFlags.h"

#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/ArchiveSections.h"
#include "ops/PlaneTcpOp.h"
