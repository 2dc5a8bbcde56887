#pragma once
#include "engine/base/StaticReset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

/// Plain scene singleton base (not an entity): the first instance to be created registers itself in
/// `Instance` and runs `Init`; a later one destroys its own object at the end of the frame.
template <class T> class Singleton : public engine::Behaviour {
public:
    /// Per `T`: the registered instance or none; filled only by creation.
    inline static engine::Ref<T> Instance;

    /// Called once, on the first registered instance.
    virtual void Init() {}

protected:
    Singleton() { RegisterReset_(); }

private:
    void OnCreate() override {
        if (!Instance) {
            Instance = static_cast<T*>(this);
            Init();
        } else if (Instance.Get() != static_cast<T*>(this)) {
            engine::Destroy(&GetGameObject());
        }
    }
    void OnDestroy() override {
        if (Instance.Get() == static_cast<T*>(this)) {
            Instance.Reset();
        }
    }
    static void RegisterReset_() {
        static const bool registered = [] {
            engine::StaticReset::Register([] { Instance.Reset(); });
            return true;
        }();
        (void)registered;
    }
};
