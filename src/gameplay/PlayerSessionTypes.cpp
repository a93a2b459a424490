/*
 * Enters 25 component types in the engine's type registry, each under a text name spelt like its
 * class. The work is one flat run of add() calls with no condition, so a single call of the
 * function enters the whole set. Each type's header is included above because add() is given the
 * class itself as a template argument. A new component for this set therefore needs two edits
 * here: its include and its add() line.
 */
#include "gameplay/PlayerSessionTypes.h"

#include "engine/scene/reflection.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/ArrowsRemainingDisplayer.h"
#include "gameplay/BowVisee.h"
#include "gameplay/CalculateScore.h"
#include "gameplay/CountDown.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/FL_LevelResultController.h"
#include "gameplay/FacePlayerOnStart.h"
#include "gameplay/GetControllerName.h"
#include "gameplay/HandAnimation.h"
#include "gameplay/HeadRotation.h"
#include "gameplay/InMenuPlayerAnimationController.h"
#include "gameplay/LevelCoinsSetter.h"
#include "gameplay/LevelResultController.h"
#include "gameplay/Moving.h"
#include "gameplay/OnGameDialogBoxController.h"
#include "gameplay/OnLevelLoadAdditive.h"
#include "gameplay/PlayerController.h"
#include "gameplay/ScoreDisplay.h"
#include "gameplay/SessionEventReact.h"
#include "gameplay/SetScore.h"
#include "gameplay/ShotButtonController.h"
#include "gameplay/ShowLevelResult.h"
#include "gameplay/VirtualJoystickController.h"

namespace fm {

void registerPlayerSessionTypes(eng::TypeRegistry& types) {
    // The string is separate from the C++ class name: renaming the class does not change it, and
    // whatever looks the type up by text depends on the string staying the same.
    types.add<PlayerController>("PlayerController");
    types.add<ArcherAimingController>("ArcherAimingController");
    types.add<Moving>("Moving");
    types.add<ShotButtonController>("ShotButtonController");
    types.add<VirtualJoystickController>("VirtualJoystickController");
    types.add<HeadRotation>("HeadRotation");
    types.add<HandAnimation>("HandAnimation");
    types.add<BowVisee>("BowVisee");
    types.add<InMenuPlayerAnimationController>("InMenuPlayerAnimationController");
    types.add<FacePlayerOnStart>("FacePlayerOnStart");
    types.add<GetControllerName>("GetControllerName");
    types.add<ArcherLevelController>("ArcherLevelController");
    types.add<CalculateScore>("CalculateScore");
    types.add<CountDown>("CountDown");
    types.add<ArrowsRemainingDisplayer>("ArrowsRemainingDisplayer");
    types.add<SetScore>("SetScore");
    types.add<SessionEventReact>("SessionEventReact");
    types.add<LevelCoinsSetter>("LevelCoinsSetter");
    types.add<OnLevelLoadAdditive>("OnLevelLoadAdditive");
    types.add<ScoreDisplay>("ScoreDisplay");
    types.add<DesktopControls>("DesktopControls");
    // This type and LevelResultController are two distinct classes whose names differ only by the
    // prefix, so each needs its own entry and its own string.
    types.add<FL_LevelResultController>("FL_LevelResultController");
    types.add<LevelResultController>("LevelResultController");
    types.add<ShowLevelResult>("ShowLevelResult");
    types.add<OnGameDialogBoxController>("OnGameDialogBoxController");
}

}  // namespace fm
