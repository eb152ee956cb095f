// The account reads of the database: login data of stored users, handedness, friend links,
// the user's clubs and bags and the shots made with one of the user's clubs.

#include "data/DatabaseManager.h"

#include "app/log/AppLog.h"
#include "data/Friend.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/mapper/TableAccess.h"

#include <cstddef>
#include <exception>

namespace data
{

namespace
{

/// Letter case folded for a comparison that ignores it: ASCII letters and the two-byte
/// UTF-8 forms of the Latin-1 letters (À..Þ to à..þ, except ×/÷).
std::string FoldCase(std::string_view text)
{
    // The copy keeps its byte length, since each folded form is as long as the original, so bytes
    // can be replaced in place.
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i)
    {
        // Plain char may be signed, and then a byte such as 0xC3 would be negative and never equal
        // the constants below.
        auto c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z')
            folded[i] = static_cast<char>(c - 'A' + 'a');
        else if (c == 0xC3 && i + 1 < folded.size())
        {
            // The bound check above makes this read valid, so a lone 0xC3 at the end of the text
            // stays as it is.
            auto next = static_cast<unsigned char>(folded[i + 1]);
            // Lower case lies 0x20 above upper case in the second byte: É is C3 89 and becomes C3
            // A9. The range stops at 0x9E because 0x9F is ß, and 0x97 is the × sign.
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                folded[i + 1] = static_cast<char>(next + 0x20);
            // The second byte was handled together with its lead byte, so the loop steps over it.
            ++i;
        }
    }
    return folded;
}

/// The plain session token of a user row (the column keeps it protected with the row's key).
std::string SessionTokenOf(std::int32_t userId)
{
    // A failure while loading the user or reading the token is logged and gives an empty token, so
    // the caller still gets the rest of the login data.
    try
    {
        return DataEntry::GetInstance<User>(userId)->SessionToken();
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogException(error);
        return {};
    }
}

// Plain copies of the three selected columns, so a row can be compared or picked before any User
// entry is loaded for its token.
struct UserRow
{
    std::int32_t Id = 0;
    std::string MorvaneId;
    std::string NickName;
};

// Row mapper for the three login queries, each of which must select id, morvaneId and nickname. A
// text column without a value becomes the fallback string, so later code needs no null check.
UserRow ReadUserRow(const DbRow& row)
{
    return UserRow{static_cast<std::int32_t>(row.GetInt64("id")), row.GetText("morvaneId").value_or(""),
                   row.GetText("nickname").value_or("")};
}

// Loads the User entry by id to get the token, so it is called just for the row finally chosen.
// The result always holds a value; a failed token read shows only as an empty SessionToken.
std::optional<UserLoginData> LoginDataOf(const UserRow& row)
{
    UserLoginData data;
    data.Id = row.Id;
    data.MorvaneId = row.MorvaneId;
    data.PennatelUserName = row.NickName;
    data.SessionToken = SessionTokenOf(row.Id);
    return data;
}

} // namespace

// When several rows share the morvaneId, the one with the highest id wins: the query sorts
// ascending and the last row is taken, so of ids 3 and 8 it is 8.
std::optional<UserLoginData> DatabaseManager::GetUserLoginDataByMorvaneId(std::string_view morvaneId)
{
    const auto rows = TryExecuteQuery<UserRow>("SELECT id, morvaneId, nickname FROM User WHERE morvaneId = ? ORDER BY id;",
                                               {std::string(morvaneId)}, ReadUserRow);
    if (rows.Rows.empty())
        return std::nullopt;
    std::optional<UserLoginData> data = LoginDataOf(rows.Rows.back());
    // The result carries the id exactly as the caller passed it, replacing the text read from the
    // row.
    data->MorvaneId = std::string(morvaneId);
    return data;
}

// Picks the highest id among rows with the same customerId, through the same ascending sort and
// last row as the morvaneId lookup.
std::optional<UserLoginData> DatabaseManager::GetUserLoginDataByCustomerId(std::int32_t customerId)
{
    const auto rows = TryExecuteQuery<UserRow>("SELECT id, morvaneId, nickname FROM User WHERE customerId = ? ORDER BY id;",
                                               {std::int64_t{customerId}}, ReadUserRow);
    if (rows.Rows.empty())
        return std::nullopt;
    return LoginDataOf(rows.Rows.back());
}

std::optional<UserLoginData> DatabaseManager::GetUserLoginDataByNickName(std::string_view nickName)
{
    // Every row is compared in memory: the stored names are compared ignoring letter case.
    const auto rows = TryExecuteQuery<UserRow>("SELECT id, morvaneId, nickname FROM User ORDER BY id;", {}, ReadUserRow);
    // Folded once before the loop, since it is the same for every row.
    const std::string wanted = FoldCase(nickName);
    for (const UserRow& row : rows.Rows)
    {
        // The first match in ascending order is returned, so here the lowest id wins among equal
        // names, unlike in the two lookups above. "JOSÉ" and "josé" count as equal.
        if (FoldCase(row.NickName) == wanted)
            return LoginDataOf(row);
    }
    return std::nullopt;
}

// An unknown user gives an empty string rather than an error.
std::string DatabaseManager::GetUserDexterity(std::int32_t userId)
{
    const auto rows = TryExecuteQuery<std::string>("SELECT dexterity FROM User WHERE id = ? ORDER BY id;",
                                                   {std::int64_t{userId}},
                                                   [](const DbRow& row) { return row.GetText("dexterity").value_or(""); });
    return rows.Rows.empty() ? std::string() : rows.Rows.front();
}

std::vector<std::shared_ptr<Friend>> DatabaseManager::GetFriendList(std::int32_t masterUserId)
{
    const auto rows = TryExecuteQuery<std::shared_ptr<Friend>>(
        "SELECT * FROM Friend WHERE MasterId = ? ORDER BY id;", {std::int64_t{masterUserId}},
        [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Friend>(row); });
    return rows.Rows;
}

// The link is directed: only a row with this master and this user matches, not the reversed pair.
// With duplicates the highest id is returned, and nullptr when there is none.
std::shared_ptr<Friend> DatabaseManager::GetFriend(std::int32_t masterUserId, std::int32_t userId)
{
    const auto rows = TryExecuteQuery<std::shared_ptr<Friend>>(
        "SELECT * FROM Friend WHERE MasterId = ? AND UserId = ? ORDER BY id;",
        {std::int64_t{masterUserId}, std::int64_t{userId}},
        [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Friend>(row); });
    return rows.Rows.empty() ? nullptr : rows.Rows.back();
}

// ---- Clubs and bags ----------------------------------------------------------------------------

namespace
{

// Shared by the club queries below. The params must stand in the order of the question marks in
// the SQL, and the statement selects whole UserClub rows because the mapper builds club objects
// from them.
std::vector<std::shared_ptr<UserClub>> ReadClubs(std::string_view sql, std::vector<DbValue> params)
{
    return DatabaseManager::TryExecuteQuery<std::shared_ptr<UserClub>>(
               sql, std::move(params),
               [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<UserClub>(row); })
        .Rows;
}

// The meaning of "last" comes from the SQL, so the statement must end in ORDER BY id for the
// highest id to be returned. No match gives nullptr.
std::shared_ptr<UserClub> LastClub(std::string_view sql, std::vector<DbValue> params)
{
    std::vector<std::shared_ptr<UserClub>> clubs = ReadClubs(sql, std::move(params));
    return clubs.empty() ? nullptr : clubs.back();
}

} // namespace

// A row whose isDeleted is NULL fails both this test and the one for deleted clubs, so it appears
// in neither list.
std::vector<std::shared_ptr<UserClub>> DatabaseManager::GetUserClubs(std::int32_t userId)
{
    return ReadClubs("SELECT * FROM UserClub WHERE userId = ? AND isDeleted = 0 ORDER BY id;", {std::int64_t{userId}});
}

std::vector<std::shared_ptr<UserClub>> DatabaseManager::GetDeletedUserClubs(std::int32_t userId)
{
    return ReadClubs("SELECT * FROM UserClub WHERE userId = ? AND isDeleted = 1 ORDER BY id;", {std::int64_t{userId}});
}

std::vector<std::shared_ptr<UserBag>> DatabaseManager::GetUserBags(std::int32_t userId)
{
    return TryExecuteQuery<std::shared_ptr<UserBag>>(
               "SELECT * FROM UserBag WHERE userId = ? ORDER BY id;", {std::int64_t{userId}},
               [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<UserBag>(row); })
        .Rows;
}

// Has no isDeleted condition, so a deleted club can be returned too: with a live club of id 4 and
// a deleted one of id 9, the result is 9.
std::shared_ptr<UserClub> DatabaseManager::GetUserClub(std::int32_t userId, std::string_view clubTypeId,
                                                       std::string_view brand, std::string_view model)
{
    return LastClub("SELECT * FROM UserClub WHERE userId = ? AND clubTypeId = ? AND clubBrand = ? AND clubModel = ? "
                    "ORDER BY id;",
                    {std::int64_t{userId}, std::string(clubTypeId), std::string(brand), std::string(model)});
}

// Matches the serverId column, not the local row id, and only among this user's clubs, deleted
// ones included.
std::shared_ptr<UserClub> DatabaseManager::GetUserClubByServerId(std::int32_t userId, std::int32_t serverId)
{
    return LastClub("SELECT * FROM UserClub WHERE userId = ? AND serverId = ? ORDER BY id;",
                    {std::int64_t{userId}, std::int64_t{serverId}});
}

// The second argument is a server id as well, so this gives the same result as the lookup above
// and must not be passed a local UserClub id.
std::shared_ptr<UserClub> DatabaseManager::GetUserClubById(std::int32_t userId, std::int32_t serverClubId)
{
    return GetUserClubByServerId(userId, serverClubId);
}

// Shots are found by morvaneId and the club's type, brand and model, not by a club row id. The
// inner join leaves out shots whose activity row does not exist, while Shot.* keeps the Activity
// columns, including its id, out of the rows given to the mapper. A shot with NULL in brand or
// model never satisfies the equality tests.
std::vector<std::shared_ptr<Shot>> DatabaseManager::GetUserClubShots(std::string_view morvaneId,
                                                                     const simulation::ClubInfo& club)
{
    return TryExecuteQuery<std::shared_ptr<Shot>>(
               "SELECT Shot.* FROM Shot JOIN Activity ON Activity.id = Shot.activityId WHERE Shot.morvaneId = ? "
               "AND Shot.clubTypeId = ? AND Shot.clubBrand = ? AND Shot.clubModel = ? ORDER BY Shot.id;",
               {std::string(morvaneId), club.ClubId, club.ClubBrand.value_or(""), club.ClubModel.value_or("")},
               [](const DbRow& row) { return TableAccess::GetInstanceIfExistsOrCreateOnQueryStep<Shot>(row); })
        .Rows;
}

} // namespace data
