#pragma once

#include <functional>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: when to guide a new player. The plane pack and the stage gift wait in the main menu's queue
/// and, once closed, lead into the idle-reward or the talent tutorial; a stronger plane is lent once, by a story
/// dialog, to a player who falls in an ordinary stage.
class GuidePops : public ManagerFacet {
public:
    void CheckPopBuyTutorialPlane();
    void CheckPopNewStageGift();
    void RunTutorAFK();
    void RunTutorTalent();
    void RunTutorEquip();
    /// Once no tutorial runs, on a later frame.
    void DoActionWhenTutorEnd(std::function<void()> action);
    /// True when the player's death is taken over by the dialog that lends the plane.
    bool CheckPopTutorialPlaneDialog();
    /// The main menu's lessons count as done.
    void MenuUnlock();

    /// The plane lent, and the pack offered, by "fail_planepack".
    static int TrialPlaneOf(int control);
    static std::string_view PlanePackWindowOf(int control);
    /// What follows the closing of a queued offer: the idle-reward lesson, the chest, or the talent lesson.
    static void AfterOfferClosed();

private:
    static bool IsTutoring();
    static void TrialRevive(int plane);
    Routine DoActionWhenTutorEndInner(std::function<void()> action);
    void RunTutor(std::string_view name, std::function<void()> funnel);
};
