#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/tween/Tween.h"
#include "framework/Prelude.h"
#include "framework/singletons/SingletonHideInHierarchy.h"

class UI_TutorLayer;

/// One step of a tutorial. It decides when it is done, and then moves the tutorial on. The same instance serves every
/// run. Steps count real time, so that they also work while the game is paused.
class UI_TutorAtomBaseData {
public:
    virtual ~UI_TutorAtomBaseData() = default;

    static std::shared_ptr<UI_TutorAtomBaseData> Create() { return std::make_shared<UI_TutorAtomBaseData>(); }
    static std::string_view GetShowInMenuName() { return "UI_TutorAtomBaseData"; }

    virtual void OnBeginTutor(Handle<UI_TutorLayer> layer) {}
    virtual void OnEndTutor(Handle<UI_TutorLayer> layer) {}
    /// Comes in place of OnEndTutor at a forced end: takes back whatever the step has put on other objects.
    virtual void OnAbortTutor(Handle<UI_TutorLayer> layer) {}
    virtual std::shared_ptr<UI_TutorAtomBaseData> Clone() const;

protected:
    /// The owner for the running step's tweens, listeners and routines. It goes with the step, however that ends.
    static Handle<Component> Scope();
    static Tween After(float seconds, Tween::Callback callback);
    static void GoNextTutor();
};

/// The base of the kind of step `Kind`, which has its own GetShowInMenuName.
template <class Kind>
class UI_TutorStep : public UI_TutorAtomBaseData {
public:
    static std::shared_ptr<Kind> Create() { return std::make_shared<Kind>(); }
};

/// The kinds of step that an authoring tool offers, by name.
class UI_TutorAtomBaseDataManager final : public SingletonHideInHierarchy<UI_TutorAtomBaseDataManager> {
public:
    using CreateTutorAtomBaseDataDelegate = std::function<std::shared_ptr<UI_TutorAtomBaseData>()>;
    using Creators = OrderedMap<std::string, CreateTutorAtomBaseDataDelegate>;

    void RegistTutorAtomBaseData(const std::string& name, CreateTutorAtomBaseDataDelegate creator) {
        RegistCreateTutorAtomBaseDataDic_[name] = std::move(creator);
    }
    const Creators& GetRegistCreateTutorAtomBaseDataDic() const { return RegistCreateTutorAtomBaseDataDic_; }

private:
    Creators RegistCreateTutorAtomBaseDataDic_;
};
