#pragma once

#include "app/core/Delegate.h"
#include "app/core/MonoSingletonUtility.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <type_traits>
#include <typeindex>

namespace app
{

/// Base of scene components of which the application wants one reachable instance per class,
/// found through `T::Singleton()` instead of a scene reference. `T` is the derived class itself.
///
/// The first component of the class to wake becomes the instance and is renamed (" Singleton",
/// and " DontDestroy" while `mDontDestroy` is set). The base never destroys a second component
/// and never keeps an object across scene loads itself: derived classes do both in their `Awake`:
///
///     void Awake() override
///     {
///         if (IsSingletonInitialized && &MInstance->Owner() != &Owner())
///             return engine::Destroy(&Owner()); // a duplicate brought by a newly loaded scene
///         if (!IsSingletonInitialized)
///         {
///             MonoSingleton::Awake();
///             if (mDontDestroy)
///                 engine::DontDestroyOnLoad(&Owner());
///             ... own set-up ...
///         }
///     }
///
/// The quit and destruction hooks of any component of the class empty the class's instance.
/// Main thread only, except the clearing callbacks' list (`MonoSingletonUtility`).
template <typename T> class MonoSingleton : public engine::Component
{
  public:
    /// The instance: found in the loaded scenes, or made on a new object named "Temp Instance of "
    /// and the class's full name. Marks the class initialised either way.
    static T* Singleton()
    {
        if (MInstance != nullptr)
            return MInstance;
        FindSingleton<T>();
        if (MInstance == nullptr)
            MInstance = CreateOn<T>("Temp Instance of " + engine::TypeName<T>());
        IsSingletonInitialized = true;
        return MInstance;
    }

    /// The instance as it stands, without lookup.
    [[nodiscard]] static T* GetSingleton() { return MInstance; }

    /// While the class is not initialised: makes an object "Temp instance of " + the short name
    /// of `U` carrying a `U`, and stores it as the instance. Does not mark the class initialised.
    template <typename U> static void SetSingleton()
    {
        static_assert(std::is_base_of_v<engine::Component, U>, "SetSingleton needs a component class");
        if (IsSingletonInitialized)
            return;
        MInstance = dynamic_cast<T*>(CreateOn<U>("Temp instance of " + ShortName(engine::TypeName<U>())));
    }

    /// The instance becomes an active `U` of the loaded scenes, or null.
    template <typename U> static void FindSingleton()
    {
        MInstance = dynamic_cast<T*>(engine::SceneObject::FindObjectOfType<U>());
    }

    /// When there is no instance: finds a `U` or makes one ("Temp Instance of " + full name of
    /// `U`); then runs `Initialize()` on the instance and marks the class initialised.
    template <typename U> static void FindOrCreateSingleton()
    {
        if (MInstance != nullptr)
            return;
        FindSingleton<U>();
        if (MInstance == nullptr)
            MInstance = dynamic_cast<T*>(CreateOn<U>("Temp Instance of " + engine::TypeName<U>()));
        if (MInstance != nullptr)
            static_cast<MonoSingleton*>(MInstance)->Initialize();
        IsSingletonInitialized = true;
    }

    template <typename U> static void CreateSingleton() { FindOrCreateSingleton<U>(); }

    /// The instance as a `U`, looked up (and made, when `createNewInstance`) when it is not one.
    /// Null when there is no `U`; the flag is then left as it was.
    template <typename U> [[nodiscard]] static U* GetInheritedSingleton(bool createNewInstance)
    {
        if (dynamic_cast<U*>(MInstance) == nullptr)
        {
            if (createNewInstance)
                FindOrCreateSingleton<U>();
            else
                FindSingleton<U>();
        }
        auto* typed = dynamic_cast<U*>(MInstance);
        if (typed != nullptr)
            IsSingletonInitialized = true;
        return typed;
    }

    template <typename U> [[nodiscard]] static bool IsSingleReallyInitialized()
    {
        return dynamic_cast<U*>(MInstance) != nullptr;
    }

    /// The run-time class of the instance, or `T` when there is none.
    [[nodiscard]] static std::type_index GetActualSingletonType()
    {
        if (MInstance == nullptr)
            return typeid(T);
        return typeid(*MInstance);
    }

    /// Appends " Singleton" (unless the name holds "Singleton") and " DontDestroy" (while
    /// `mDontDestroy` is set) to the instance's object name.
    static void SetName()
    {
        if (MInstance == nullptr)
            return;
        auto& object = MInstance->Owner();
        std::string name = object.Name();
        if (name.find("Singleton") == std::string::npos)
            name += " Singleton";
        if (static_cast<const MonoSingleton*>(MInstance)->mDontDestroy)
            name += " DontDestroy";
        object.SetName(std::move(name));
    }

    /// Empties the class's instance and flag, and takes this object's clearing callback back.
    void ClearSingleton()
    {
        MInstance = nullptr;
        IsSingletonInitialized = false;
        MonoSingletonUtility::RemoveClearCallback(_clearCallback);
    }

    [[nodiscard]] bool DontDestroy() const { return mDontDestroy; }

    /// The class has an instance that went through set-up, or a reader obtained one by lookup.
    static inline bool IsSingletonInitialized = false;
    static inline T* MInstance = nullptr;

  protected:
    MonoSingleton() = default;

    /// The creation hook: the first component of the class becomes the instance, unless a reader
    /// already marked the class initialised.
    void Awake() override
    {
        if (IsSingletonInitialized)
            return;
        IsSingletonInitialized = true;
        MInstance = static_cast<T*>(this);
        Initialize();
        SetName();
        _clearCallback = Delegate<>([this] { ClearSingleton(); });
        MonoSingletonUtility::AddClearCallback(_clearCallback);
    }

    /// Set-up of the derived class, run once by the creation hook.
    virtual void Initialize() {}

    void OnApplicationQuit() override { Forget(); }
    void OnDestroy() override { Forget(); }

    /// Only decides whether " DontDestroy" is added to the name; derived classes read it to keep
    /// their object across scene loads.
    bool mDontDestroy = true;

  private:
    template <typename U> static T* CreateOn(std::string name)
    {
        auto* object = engine::SceneObject::Create(std::move(name));
        return dynamic_cast<T*>(object->AddComponent<U>());
    }

    static std::string ShortName(const std::string& fullName)
    {
        const auto separator = fullName.rfind("::");
        return separator == std::string::npos ? fullName : fullName.substr(separator + 2);
    }

    void Forget()
    {
        MInstance = nullptr;
        IsSingletonInitialized = false;
        // A destroyed instance must not be reached through a later ClearSingletons().
        if (!_clearCallback.Empty())
            MonoSingletonUtility::RemoveClearCallback(_clearCallback);
        _clearCallback = {};
    }

    Delegate<> _clearCallback;
};

} // namespace app
