/*
 * Adds, copies, renames and deletes named tutorials in UI_TutorData, then looks them up again
 * after Init. Names are unique: adding or renaming to one that is taken returns false.
 */
#include <doctest/doctest.h>

#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/steps/FlowSteps.h"
#include "support/TestEngine.h"

// With the game's own steps registered, which its tutorials use.
TEST_CASE("tutorials are found, copied, renamed and deleted by name") {
    TestEngine game;
    const auto data = UI_TutorData::GetData();
    CHECK(data->dataList_.size() == 15);
    CHECK_FALSE(data->AddTutorAtomData("Talent", ""));

    REQUIRE(data->AddTutorAtomData("Draft", ""));
    const auto delay = UI_TutorDelayTime::Create();
    delay->DelayTime_ = 2.f;
    data->GetTutorAtomData("Draft")->dataList_.push_back(delay);
    CHECK(data->CloneAndAddTutorAtomDataByName("Draft", "Copy", ""));
    // Changed after the copy was made. The copy must still hold 2 at the end, which it could not
    // if both shared one step object.
    delay->DelayTime_ = 3.f;
    CHECK_FALSE(data->RenameTutorAtomData("Copy", "Talent", ""));
    CHECK(data->RenameTutorAtomData("Copy", "Final", ""));
    CHECK(data->DeleteTutorData("Draft"));

    data->Init();
    CHECK_FALSE(data->IsDataNameExist("Draft"));
    CHECK(dynamic_cast<UI_TutorDelayTime&>(*data->GetTutorAtomData("Final")->GetDataByIndex(0)).DelayTime_ == 2.f);
}
