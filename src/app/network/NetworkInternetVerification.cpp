/*
 * Holds the application's reachability verifier and turns its detailed status into the coarser
 * NET_STATES for readers and listeners. instance(), VerifyInternetAvailability and Reset go
 * through Verifier(), which creates the component on demand, and status changes flow from it
 * through Map to OnStateChanged. NetworksPresent stands apart: it asks the operating system about
 * interfaces and does not use the verifier.
 */
#include "app/network/NetworkInternetVerification.h"

#include "app/log/AppLog.h"
#include "app/network/NetworkUtilities.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace app
{

NetworkInternetVerification& NetworkInternetVerification::instance()
{
    static NetworkInternetVerification verification;
    (void)verification.Verifier();
    return verification;
}

ReachabilityVerifier* NetworkInternetVerification::Verifier()
{
    // The reference comes back empty once its component is gone, and the code below then builds
    // and subscribes a new one.
    if (ReachabilityVerifier* verifier = _verifier.Get())
        return verifier;
    if (!engine::Engine::Exists())
        return nullptr;
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    ReachabilityVerifier* verifier = object->AddComponent<ReachabilityVerifier>();
    verifier->StatusChanged.Subscribe([this](ReachabilityVerifier::Status status)
                                      { OnStateChanged.Invoke(Map(status)); });
    _verifier = verifier;
    return verifier;
}

NetworkInternetVerification::NET_STATES NetworkInternetVerification::Map(ReachabilityVerifier::Status status)
{
    switch (status)
    {
    case ReachabilityVerifier::Status::NetVerified:
        return NET_STATES::VERIFIED_ONLINE;
    case ReachabilityVerifier::Status::Offline:
        return NET_STATES::VERIFIED_OFFLINE;
    default:
        return NET_STATES::WAITING;
    }
}

NetworkInternetVerification::NET_STATES NetworkInternetVerification::VerifyInternetAvailability()
{
    const ReachabilityVerifier* verifier = Verifier();
    return verifier != nullptr ? Map(verifier->GetStatus()) : NET_STATES::WAITING;
}

void NetworkInternetVerification::Reset()
{
    AppLog::Log("*** RESET IVR ***");
    if (ReachabilityVerifier* verifier = Verifier())
        verifier->ForceReverification();
}

bool NetworkInternetVerification::NetworksPresent()
{
    ifaddrs* addresses = nullptr;
    bool present = false;
    if (getifaddrs(&addresses) == 0)
    {
        for (const ifaddrs* entry = addresses; entry != nullptr; entry = entry->ifa_next)
        {
            const unsigned flags = entry->ifa_flags;
            if (entry->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            {
                present = true;
                // Leaving by break rather than by return lets freeifaddrs release the list.
                break;
            }
        }
        freeifaddrs(addresses);
    }
    // The page check runs only when no interface qualified or getifaddrs failed; its three
    // attempts of up to 10 seconds each can hold the caller for about 30 seconds.
    return present || NetworkUtilities::IsInternetAvailable();
}

} // namespace app
