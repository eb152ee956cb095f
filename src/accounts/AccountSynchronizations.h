#pragma once

namespace accounts
{

/// Joins the login state to the friend synchronisation and the equipment synchronisation: a
/// master's sign-in starts both (the quiet logins of remembered friends follow the friends'
/// reconciliation), a user change restarts the equipment synchronisation and log-out resets it.
/// The application connects them once at start-up.
void ConnectAccountSynchronizations();

/// Back to a login state that starts neither (for tests that drive one of them alone).
void DisconnectAccountSynchronizations();

} // namespace accounts
