#include "accounts/AccountSynchronizations.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/bag/EquipmentSyncManager.h"

#include <utility>

namespace accounts
{

void ConnectAccountSynchronizations()
{
    LoginManager::SetFriendSynchronization([](std::function<void()> finished)
                                           { FriendManager::StartFriendSynchronization(std::move(finished)); });
    LoginManager::SetEquipmentSynchronization(
        {[] { EquipmentSyncManager::StartSyncEquipment(); }, [] { EquipmentSyncManager::Reset(); }});
}

void DisconnectAccountSynchronizations()
{
    LoginManager::SetFriendSynchronization(nullptr);
    LoginManager::SetEquipmentSynchronization({});
}

} // namespace accounts
