#pragma once
#include <type_traits>

#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"

namespace Root::Scripts::Pattern {

/// Base of scene singletons (an entity); `T` is the deriving class. `Instance` returns the registered
/// instance, else the first active one in the loaded scenes, else one made on a new object
/// "Temp Instance of <full type name>"; once the application has begun to quit it returns none.
template <class T> class MonoSingleton : public Sorvane::Core::BaseMono {
public:
    /// The registered instance, found or made on demand; none once quitting.
    static T* Instance();

protected:
    MonoSingleton() { RegisterReset_(); }

    /// Registers this component when none is; destroys the object of a later duplicate at once.
    void OnCreate() override;
    /// Forgets this component if it is the registered one.
    void OnDestroy() override;

    /// Per `T`: the registered instance, a destroyed one reading as none.
    inline static engine::Ref<T> m_Instance;
    /// Per `T`: set when the application quits; never cleared (but for tests, by the static reset).
    inline static bool shuttingDown = false;

private:
    void OnApplicationQuit() override;
    static void RegisterReset_();
};

template <class T> T* MonoSingleton<T>::Instance() {
    static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "MonoSingleton<T> is derived by T itself");
    RegisterReset_();
    engine::Engine* eng = engine::Engine::TryCurrent();
    // The engine's own quit flag counts too: a teardown after Quit must not make new objects, even for a
    // class whose instance never received the quit callback.
    if (!m_Instance && !shuttingDown && eng && !eng->IsQuitting()) {
        m_Instance = eng->FindFirstObjectOfType<T>();
        if (!m_Instance) {
            engine::GameObject& go = engine::GameObject::Create("Temp Instance of " + engine::DottedTypeName<T>());
            m_Instance = &go.template AddComponent<T>();
        }
    }
    return m_Instance.Get();
}

template <class T> void MonoSingleton<T>::OnCreate() {
    if (!m_Instance) {
        m_Instance = static_cast<T*>(this);
    } else if (m_Instance.Get() != static_cast<T*>(this)) {
        engine::DestroyImmediate(&GetGameObject());
    }
}

template <class T> void MonoSingleton<T>::OnDestroy() {
    if (m_Instance.Get() == static_cast<T*>(this)) {
        m_Instance.Reset();
    }
}

template <class T> void MonoSingleton<T>::OnApplicationQuit() {
    m_Instance.Reset();
    shuttingDown = true;
}

template <class T> void MonoSingleton<T>::RegisterReset_() {
    static const bool registered = [] {
        engine::StaticReset::Register([] {
            m_Instance.Reset();
            shuttingDown = false;
        });
        return true;
    }();
    (void)registered;
}

} // namespace Root::Scripts::Pattern
