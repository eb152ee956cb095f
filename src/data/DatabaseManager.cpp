#include "data/DatabaseManager.h"

#include "app/core/ArgumentNullException.h"
#include "app/log/AppLog.h"
#include "app/screens/StartupWaitPanel.h"
#include "app/threading/ThreadingUtilities.h"
#include "data/User.h"
#include "engine/io/Paths.h"

#include <map>
#include <system_error>
#include <mutex>
#include <utility>

namespace data
{

namespace
{

struct UserTable
{
    std::mutex mutex;
    std::map<std::int32_t, User> rows;
};

UserTable& Users()
{
    static UserTable table;
    return table;
}

} // namespace

std::vector<UserClub> DatabaseManager::GetUserClubs(std::int32_t /*userId*/) { return {}; }

std::filesystem::path DatabaseManager::DatabasePath() { return engine::Paths::DataFolder() / "WymGolf.db"; }

engine::Routine DatabaseManager::Init(const std::function<void()>& onFinish)
{
    app::StartupWaitPanel::SetStatus(true);
    std::error_code error;
    std::filesystem::create_directories(DatabasePath().parent_path(), error);
    if (error)
        app::AppLog::LogError("The database folder cannot be made: " + error.message());
    if (onFinish)
        onFinish();
    app::StartupWaitPanel::SetStatus(false);
    co_return;
}

std::string DatabaseManager::GetESNFromLastActiveSessions() { return {}; }

std::filesystem::path DatabaseManager::LogPathDevice() { return engine::Paths::DataFolder() / "LogTimeDevide.txt"; }

bool DatabaseManager::InsertOrUpdate(const User& user)
{
    UserTable& table = Users();
    const std::lock_guard lock(table.mutex);
    table.rows.insert_or_assign(user.Id, user);
    return true;
}

void DatabaseManager::GetShotsCalculateShotScoreAsync(std::int32_t /*userId*/, const std::string& /*clubTypeId*/,
                                                      const std::string& /*currentActivityId*/, ShotsCallback callback,
                                                      ErrorCallback onError)
{
    if (!callback)
        throw app::ArgumentNullException("callback");
    if (!onError)
    {
        onError = [](std::exception_ptr error)
        {
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& exception)
            {
                app::AppLog::LogException(exception);
            }
        };
    }
    app::ThreadingUtilities::Run<std::vector<Shot>>([] { return std::vector<Shot>{}; }, std::move(callback),
                                                    std::move(onError));
}

} // namespace data
