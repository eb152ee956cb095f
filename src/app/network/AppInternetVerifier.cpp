/*
 * Translates the shared verifier's status into the device library's integer codes and into a name
 * for the log. GetLibraryNetworkState and GetNetworkStateName read the raw status, while
 * GetNetworkState goes through the mapped state of NetworkInternetVerification. Both number routes
 * agree for each status: Mismatch, for example, maps to WAITING and gives -1, and LibraryState
 * gives -1 for it too.
 */
#include "app/network/AppInternetVerifier.h"

#include "app/network/NetworkInternetVerification.h"

namespace app
{

namespace
{

/// The verifier's status; pending when there is none yet (no engine).
ReachabilityVerifier::Status CurrentStatus()
{
    // Calling instance() also creates the verifier if an engine exists, so even this read can
    // bring the component into being.
    const ReachabilityVerifier* verifier = NetworkInternetVerification::instance().Verifier();
    return verifier != nullptr ? verifier->GetStatus() : ReachabilityVerifier::Status::PendingVerification;
}

} // namespace

std::string_view AppInternetVerifier::StateName(ReachabilityVerifier::Status status)
{
    switch (status)
    {
    case ReachabilityVerifier::Status::NetVerified:
        return "MVSW_NETWORK_VERIFIED_ONLINE";
    case ReachabilityVerifier::Status::Offline:
        return "MVSW_NETWORK_VERIFIED_OFFLINE";
    case ReachabilityVerifier::Status::Error:
        return "UNKNOWN (the check failed)";
    case ReachabilityVerifier::Status::Mismatch:
        return "UNKNOWN (the check page did not match)";
    // Leaves the switch for the final return, which also answers a value outside the enumeration.
    case ReachabilityVerifier::Status::PendingVerification:
        break;
    }
    return "UNKNOWN (not checked yet)";
}

int AppInternetVerifier::LibraryState(ReachabilityVerifier::Status status)
{
    switch (status)
    {
    case ReachabilityVerifier::Status::NetVerified:
        return MVSW_NETWORK_VERIFIED_ONLINE;
    default:
        // A pending, failed or mismatched check is offline for the library too.
        return MVSW_NETWORK_VERIFIED_OFFLINE;
    }
}

int AppInternetVerifier::GetLibraryNetworkState() const { return LibraryState(CurrentStatus()); }

std::string_view AppInternetVerifier::GetNetworkStateName() const { return StateName(CurrentStatus()); }

int AppInternetVerifier::GetNetworkState() const
{
    return NetworkInternetVerification::instance().VerifyInternetAvailability() ==
                   NetworkInternetVerification::NET_STATES::VERIFIED_ONLINE
               ? MVSW_NETWORK_VERIFIED_ONLINE
               : MVSW_NETWORK_VERIFIED_OFFLINE;
}

} // namespace app
