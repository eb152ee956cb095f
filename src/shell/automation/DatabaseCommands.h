#pragma once

namespace app
{
class AppHost;
}

namespace app::automation
{

class ScriptDriver;

/// Script commands of the local database and the shot save path:
///   wait-database [SECONDS]     run frames until start-up has the database ready (default 30 s)
///   sign-in ID [ACCOUNT]        sign in user ID (account id ACCOUNT) as the login does, with a new
///                               session
///   expect-stored-shots N       the database holds N shot rows that are not deleted
///   save-shots N                N shots of one free-practice activity, each saved with its activity
///                               row on its own; prints "saved <id>" once a shot's rows are stored
class DatabaseCommands
{
  public:
    DatabaseCommands() = delete;

    static void Register(ScriptDriver& driver, AppHost& host);
};

} // namespace app::automation
