#include "app/network/AppInternetVerifier.h"

#include "app/network/NetworkInternetVerification.h"

namespace app
{

int AppInternetVerifier::GetNetworkState() const
{
    return NetworkInternetVerification::instance().VerifyInternetAvailability() ==
                   NetworkInternetVerification::NET_STATES::VERIFIED_ONLINE
               ? MVSW_NETWORK_VERIFIED_ONLINE
               : MVSW_NETWORK_VERIFIED_OFFLINE;
}

} // namespace app
