#include "device/host/DeviceStartup.h"

#include "device/host/EmulatedDeviceClock.h"
#include "device/host/SWExternalInterface.h"
#include "device/host/SecurityWrapperInitializer.h"
#include "device/service/DeviceEmulatorInspector.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "devicelib/EmulatorControl.h"
#include "engine/core/Assert.h"
#include "engine/scene/SceneObject.h"

namespace device
{

RudurezuDovoridOredoru* DeviceStartup::Running()
{
    auto* initializer = SecurityWrapperInitializer::Instance();
    return initializer == nullptr ? nullptr : initializer->WrapperInstance();
}

RudurezuDovoridOredoru& DeviceStartup::Start(const Options& options)
{
    if (auto* running = Running(); running != nullptr && RudurezuDovoridOredoru::Instance() == running)
        return *running;

    if (options.frameDrivenDeviceClock)
        devicelib::EmulatorControl::UseManualClock();

    auto* inspector = DeviceEmulatorInspector::GetSingleton();
    if (inspector == nullptr)
        inspector = engine::SceneObject::Create("DeviceEmulatorInspector")->AddComponent<DeviceEmulatorInspector>();
    inspector->UseDeviceEmulation(options.useDeviceEmulation);

    auto* object = engine::SceneObject::Create("LaunchMonitor");
    engine::DontDestroyOnLoad(object);
    object->AddComponent<EmulatedDeviceClock>();
    auto* initializer = object->AddComponent<SecurityWrapperInitializer>();
    RudurezuDovoridOredoru* service = initializer->WrapperInstance();
    engine::Assert(service != nullptr, "DeviceStartup: another SecurityWrapperInitializer exists without a service");
    service->Init(options.swLogger, options.serviceLogger,
                  options.internetVerifier ? options.internetVerifier() : nullptr,
                  std::make_unique<SWExternalInterface>());
    return *service;
}

} // namespace device
