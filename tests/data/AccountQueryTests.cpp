#include "data/DatabaseManager.h"
#include "data/Friend.h"
#include "data/User.h"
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
        user.SetSessionToken(token);
        EXPECT_TRUE(TableAccess::Insert(user).Ok);
        return user.Id;
    }
};

TEST_F(AccountQueryTests, LoginDataIsFoundByAccountIdCustomerIdAndNicknameWithThePlainToken)
{
    const std::int32_t first = AddUser("acc-7", "Robin", 0, "token-first");
    const std::int32_t second = AddUser("acc-7", "Robin2", 55, "token-second");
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

    EXPECT_FALSE(DatabaseManager::GetUserLoginDataByMorvaneId("nobody").has_value());
    EXPECT_FALSE(DatabaseManager::GetUserLoginDataByCustomerId(99).has_value());
    EXPECT_FALSE(DatabaseManager::GetUserLoginDataByNickName("Robin ").has_value());
}

TEST_F(AccountQueryTests, DexterityIsTheRowsTextOrEmptyWithoutRow)
{
    const std::int32_t id = AddUser("acc-1", "Lefty", 0, "", "L");
    EXPECT_EQ(DatabaseManager::GetUserDexterity(id), "L");
    EXPECT_EQ(DatabaseManager::GetUserDexterity(id + 100), "");
}

TEST_F(AccountQueryTests, FriendLinksOfAMasterInRowOrderAndTheLastMatchingLink)
{
    Exec("INSERT INTO Friend (id, MasterId, UserId) VALUES (1, 10, 20), (2, 11, 21), (3, 10, 22), (4, 10, 20);");
    const std::vector<std::shared_ptr<Friend>> friends = DatabaseManager::GetFriendList(10);
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[0]->Id, 1);
    EXPECT_EQ(friends[1]->Id, 3);
    EXPECT_EQ(friends[2]->Id, 4);
    EXPECT_EQ(friends[0], DataEntry::FindInstance<Friend>(1)) << "records come from the identity map";

    const std::shared_ptr<Friend> link = DatabaseManager::GetFriend(10, 20);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Id, 4);
    EXPECT_EQ(DatabaseManager::GetFriend(11, 20), nullptr);
    EXPECT_TRUE(DatabaseManager::GetFriendList(12).empty());
}

TEST_F(AccountQueryTests, LastActiveSerialSkipsNewerSessionsWithoutOne)
{
    Exec("INSERT INTO Session (id, uuid, esn, timeStamp) VALUES (1, 'a', 'ESN-OLD', '100'), (2, 'b', 'ESN-MID', '200'), "
         "(3, 'c', '', '300'), (4, 'd', NULL, '400');");
    EXPECT_EQ(DatabaseManager::GetESNFromLastActiveSessions(), "ESN-MID");
}

} // namespace
} // namespace data
