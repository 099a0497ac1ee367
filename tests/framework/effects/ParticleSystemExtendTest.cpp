/*
 * Drives one small effect, built from XML, through the pool, through a loader and as a plain
 * instance, and checks when its events fire and what becomes of the nodes afterwards. The particle
 * system has a duration of 0.5 s, so one second is long enough to see a playback end.
 */
#include "framework/effects/ParticleSystemExtend.h"

#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "engine/core/scene/Scenes.h"
#include "framework/helpers/VibrationHelper.h"
#include "framework/pools/PoolManager.h"
#include "support/TestEngine.h"

namespace {

// Returns the loaded prefab and not an instance; callers pool it, name it in a loader or
// instantiate it.
Handle<Node> AddEffect(TestEngine& engine, const std::string& fields, const std::string& events = {}) {
    engine.AddFile("Blast.xml",
                   "<Node name='Blast' position='5 5'><ParticleSystem duration='0.5' loop='true'/>"
                   "<ParticleSystemExtend " +
                       fields + "><eventList>" + events + "</eventList></ParticleSystemExtend></Node>");
    return Assets::LoadPrefab("Blast");
}

}  // namespace

TEST_CASE("a pooled effect fires each trigger once a playback, even one at its very end") {
    std::string log;
    TestEngine engine;
    const auto blast = AddEffect(engine, "",
                                 "<PSE_Event_StringTrigger triggerName='end' triggerTime='0.5'/>"
                                 "<PSE_Event_StringTrigger triggerName='begin'/>"
                                 "<PSE_Event_StringTrigger triggerName='unheard'/>");
    const auto effect = PoolManager::GetInstance()->GetPoolObject(blast);
    const auto extend = effect->GetComponent<ParticleSystemExtend>();
    // The next line registers the same name again and the later action wins, so this word must not
    // appear in the log.
    extend->AddTriggerAction("begin", [&] { log += "replaced "; });
    extend->AddTriggerAction("begin", [&] { log += "begin "; });
    extend->AddTriggerAction("end", [&] { log += "end "; });
    extend->OnParticleSystemStoppedCallback.Add([&] { log += "stop "; });

    engine.Step();
    CHECK(log == "begin ");
    engine.RunSeconds(1);
    CHECK_FALSE(effect->IsActive());
    // Getting the same node back means that its trigger actions and stop callback are still
    // registered, so the second playback must log the same three words.
    REQUIRE(PoolManager::GetInstance()->GetPoolObject(blast) == effect);
    extend->Start();
    engine.RunSeconds(1);
    CHECK(log == "begin end stop begin end stop ");
}

TEST_CASE("a loaded effect hides or destroys its loader") {
    for (const std::string ending : {"isInvisibleWhenStop", "isDestoryWhenStop", "isUsePoolMode"}) {
        CAPTURE(ending);
        TestEngine engine;
        AddEffect(engine, ending + "='true'");
        const auto loader = engine.Spawn(
            "<Node><ParticleSystemExtendLoader particleSystemExtend='@Blast' invisibleFirst='true'/></Node>");
        // The effect is held back at first: twice its duration passes here and the loader still
        // exists, even with the ending that destroys it.
        engine.RunSeconds(1);
        CHECK(loader->Child(0)->LocalPosition() == Vec3(0.f));
        loader->SetActive(true);
        engine.RunSeconds(1);
        // Of the three endings, just hiding leaves the loader alive; the handle turns false once
        // its node is destroyed.
        CHECK(static_cast<bool>(loader) == (ending == "isInvisibleWhenStop"));
        CHECK_FALSE((loader && loader->IsActive()));
    }
}

TEST_CASE("an effect's events make objects and vibrate") {
    int vibrations = 0;
    TestEngine engine;
    VibrationHelper::sHaptics_->OnPattern.Add([&](const VibrationPattern&) { ++vibrations; });
    engine.AddFile("Piece.xml", "<Node name='Piece' tag='Piece'/>");
    Instantiate(*AddEffect(engine, "",
                           "<PSE_Event_CreateTemplate templateObject='@Piece' randomPosition='2 0 0'/>"
                           "<PSE_Event_CreateTemplate/>"
                           "<PSE_Event_PlaySound><mMNV_ androidPattern='0 40'/></PSE_Event_PlaySound>"
                           "<PSE_Event_PlaySound useRandomAudioClip='true'><mMNV_/></PSE_Event_PlaySound>"));
    engine.RunSeconds(1);

    const auto pieces = Scenes::FindAllWithTag("Piece");
    REQUIRE(pieces.size() == 1);
    // A randomPosition of 2 is the full width around the effect's x of 5, so the piece lies
    // between 4 and 6; the y range of 0 leaves exactly 5.
    CHECK(std::abs(pieces[0]->Position().x - 5.f) <= 1.f);
    CHECK(pieces[0]->Position().y == 5.f);
    CHECK(vibrations == 1);
}
