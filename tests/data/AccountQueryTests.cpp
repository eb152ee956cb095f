/*
 * Checks the account-related lookups of DatabaseManager against rows written just before. User
 * rows go in through the mapper with AddUser, because the session token has to pass through its
 * setter; the other tables are filled with plain SQL, so that ids and odd values such as NULL are
 * under the test's control. The rows are chosen so that several nearly match, and the expected ids
 * show which filter applies and which row wins a tie.
 */
#include "data/DatabaseManager.h"
#include "data/Friend.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/StoredDataFixture.h"
#include "data/mapper/TableAccess.h"

#include <gtest/gtest.h>

namespace data
{
namespace
{

class AccountQueryTests : public test::StoredDataFixture
{
  protected:
    /// A stored user row; returns its id (the table's own key).
    static std::int32_t AddUser(const std::string& accountId, const std::string& nickName, std::int32_t customerId = 0,
                                const std::string& token = "", const std::string& dexterity = "R")
    {
        User user;
        user.MorvaneId = accountId;
        user.NickName = nickName;
        user.CustomerId = customerId;
        user.Dexterity = dexterity;
        // The token goes through its setter, unlike the plain fields, so the row holds the stored
        // form and the login tests can check that it is turned back.
        user.SetSessionToken(token);
        // A helper that returns a value cannot use the ASSERT macros, which return void, so a
        // failed insert is reported and the helper carries on.
        EXPECT_TRUE(TableAccess::Insert(user).Ok);
        // The id is read after the insert, because the user was built without one.
        return user.Id;
    }
};

TEST_F(AccountQueryTests, LoginDataIsFoundByAccountIdCustomerIdAndNicknameWithThePlainToken)
{
    const std::int32_t first = AddUser("acc-7", "Robin", 0, "token-first");
    const std::int32_t second = AddUser("acc-7", "Robin2", 55, "token-second");
    // The lower-case name is stored before the upper-case one, so a search for "CASEY" that ends
    // at this row proves that case is ignored.
    const std::int32_t lower = AddUser("acc-8", "casey", 0, "token-lower");
    AddUser("acc-9", "CASEY", 0, "token-upper");
    ASSERT_NE(first, second);

    // Two rows with one account id: the one read last.
    const std::optional<UserLoginData> byAccount = DatabaseManager::GetUserLoginDataByMorvaneId("acc-7");
    ASSERT_TRUE(byAccount.has_value());
    EXPECT_EQ(byAccount->Id, second);
    EXPECT_EQ(byAccount->MorvaneId, "acc-7");
    EXPECT_EQ(byAccount->PennatelUserName, "Robin2");
    EXPECT_EQ(byAccount->SessionToken, "token-second") << "the token comes back readable, not in its stored form";
    EXPECT_TRUE(byAccount->Email.empty());

    // Only the second row carries customer number 55, so account id and customer number lead to
    // the same user here.
    const std::optional<UserLoginData> byCustomer = DatabaseManager::GetUserLoginDataByCustomerId(55);
    ASSERT_TRUE(byCustomer.has_value());
    EXPECT_EQ(byCustomer->Id, second);
    EXPECT_EQ(byCustomer->MorvaneId, "acc-7");

    // Two nicknames that differ only in case: capitals find the first in row order.
    const std::optional<UserLoginData> byName = DatabaseManager::GetUserLoginDataByNickName("CASEY");
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(byName->Id, lower);
    EXPECT_EQ(byName->MorvaneId, "acc-8");
    EXPECT_EQ(byName->SessionToken, "token-lower");

    // A lookup without a match gives an empty optional. The trailing space in "Robin " counts as
    // part of the name, so that search fails too.
    EXPECT_FALSE(DatabaseManager::GetUserLoginDataByMorvaneId("nobody").has_value());
    EXPECT_FALSE(DatabaseManager::GetUserLoginDataByCustomerId(99).has_value());
    EXPECT_FALSE(DatabaseManager::GetUserLoginDataByNickName("Robin ").has_value());
}

TEST_F(AccountQueryTests, DexterityIsTheRowsTextOrEmptyWithoutRow)
{
    const std::int32_t id = AddUser("acc-1", "Lefty", 0, "", "L");
    EXPECT_EQ(DatabaseManager::GetUserDexterity(id), "L");
    // An id without a row gives an empty text, not an error.
    EXPECT_EQ(DatabaseManager::GetUserDexterity(id + 100), "");
}

TEST_F(AccountQueryTests, FriendLinksOfAMasterInRowOrderAndTheLastMatchingLink)
{
    // Links 1 and 4 join the same pair, 10 and 20, while link 2 belongs to another master. The
    // list for 10 therefore holds 1, 3 and 4, and the single lookup has two candidates.
    Exec("INSERT INTO Friend (id, MasterId, UserId) VALUES (1, 10, 20), (2, 11, 21), (3, 10, 22), (4, 10, 20);");
    const std::vector<std::shared_ptr<Friend>> friends = DatabaseManager::GetFriendList(10);
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[0]->Id, 1);
    EXPECT_EQ(friends[1]->Id, 3);
    EXPECT_EQ(friends[2]->Id, 4);
    // Compares pointers, not contents: the list must hand out the very object the identity map
    // holds.
    EXPECT_EQ(friends[0], DataEntry::FindInstance<Friend>(1)) << "records come from the identity map";

    const std::shared_ptr<Friend> link = DatabaseManager::GetFriend(10, 20);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Id, 4);
    // Master 11 exists but is linked to 21 only, so both ids have to match.
    EXPECT_EQ(DatabaseManager::GetFriend(11, 20), nullptr);
    EXPECT_TRUE(DatabaseManager::GetFriendList(12).empty());
}

TEST_F(AccountQueryTests, LastActiveSerialSkipsNewerSessionsWithoutOne)
{
    // The two newest sessions have an empty and a NULL serial. Skipping both leaves time stamps
    // 100 and 200, and the later of these is ESN-MID.
    Exec("INSERT INTO Session (id, uuid, esn, timeStamp) VALUES (1, 'a', 'ESN-OLD', '100'), (2, 'b', 'ESN-MID', '200'), "
         "(3, 'c', '', '300'), (4, 'd', NULL, '400');");
    EXPECT_EQ(DatabaseManager::GetESNFromLastActiveSessions(), "ESN-MID");
}

TEST_F(AccountQueryTests, ClubAndBagLookupsOfOneUser)
{
    // User 5 owns clubs 1, 2, 4 and 5, of which 2 is deleted; club 3 is user 6's. Clubs 2 and 4
    // share type, brand and model, and clubs 1 and 5 share server id 70, which sets up the ties
    // below.
    Exec("INSERT INTO UserClub (id, userId, serverId, clubName, clubTypeId, clubBrand, clubModel, isDeleted) VALUES "
         "(1, 5, 70, '7 IRON', '7I', 'Acme', 'Pro', 0), (2, 5, 71, 'DRIVER', 'DR', 'Acme', 'Max', 1), "
         "(3, 6, 72, 'DRIVER', 'DR', 'Acme', 'Max', 0), (4, 5, 73, 'DRIVER', 'DR', 'Acme', 'Max', 0), "
         "(5, 5, 70, 'PW', 'PW', 'Acme', 'Pro', 0);");
    Exec("INSERT INTO UserBag (id, userId, bagName) VALUES (1, 5, 'Main'), (2, 6, 'Other'), (3, 5, 'Travel');");

    // Generic over the record type, so the same lambda reduces both club and bag lists to ids in
    // their returned order.
    const auto ids = [](const auto& records)
    {
        std::vector<std::int32_t> result;
        for (const auto& record : records)
            result.push_back(record->Id);
        return result;
    };
    EXPECT_EQ(ids(DatabaseManager::GetUserClubs(5)), (std::vector<std::int32_t>{1, 4, 5})) << "deleted clubs stay out";
    EXPECT_EQ(ids(DatabaseManager::GetDeletedUserClubs(5)), std::vector<std::int32_t>{2});
    EXPECT_EQ(ids(DatabaseManager::GetUserBags(5)), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(DatabaseManager::GetUserClubs(5).front(), DataEntry::FindInstance<UserClub>(1));

    // Exact match of type id, brand and model; deleted clubs count; the last row wins.
    const std::shared_ptr<UserClub> driver = DatabaseManager::GetUserClub(5, "DR", "Acme", "Max");
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->Id, 4);
    // Differs from the stored brand only in the case of one letter, and that is enough to miss.
    EXPECT_EQ(DatabaseManager::GetUserClub(5, "DR", "acme", "Max"), nullptr);
    ASSERT_NE(DatabaseManager::GetUserClubByServerId(5, 70), nullptr);
    // Clubs 1 and 5 both carry server id 70, and the later row is the one returned.
    EXPECT_EQ(DatabaseManager::GetUserClubByServerId(5, 70)->Id, 5);
    EXPECT_EQ(DatabaseManager::GetUserClubById(5, 72), nullptr) << "another user's club";
    EXPECT_TRUE(DatabaseManager::GetUserClubs(9).empty());
}

TEST_F(AccountQueryTests, ClubShotsKeepDeletedShotsAndLeaveOutShotsWithoutActivity)
{
    Exec("INSERT INTO Activity (id, typeId, subTypeId, groupId) VALUES (1, 101, 101, 0);");
    // Shots 2 to 5 each differ from shot 1 in one respect: deleted, an activity 99 that has no
    // row, another account, another model. Only the deleted one may still appear, which gives 1
    // and 2.
    Exec("INSERT INTO Shot (id, activityId, morvaneId, clubTypeId, clubBrand, clubModel, isDeleted) VALUES "
         "(1, 1, 'acc-1', '7I', 'Acme', 'Pro', 0), (2, 1, 'acc-1', '7I', 'Acme', 'Pro', 1), "
         "(3, 99, 'acc-1', '7I', 'Acme', 'Pro', 0), (4, 1, 'acc-2', '7I', 'Acme', 'Pro', 0), "
         "(5, 1, 'acc-1', '7I', 'Acme', 'Tour', 0);");
    simulation::ClubInfo club;
    club.ClubId = "7I";
    club.ClubBrand = "Acme";
    club.ClubModel = "Pro";
    std::vector<std::int32_t> ids;
    for (const std::shared_ptr<Shot>& shot : DatabaseManager::GetUserClubShots("acc-1", club))
        ids.push_back(shot->Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2}));
}

} // namespace
} // namespace data
