/*
 * These tests check pure functions without building a scene: the rule for profile names, the
 * masking of an email address and the choice of when the delete button shows. The first two run
 * tables of inputs against exact results, so a new edge case is a new row.
 */
#include "accounts/screens/profiles/ProfileNameRule.h"
#include "accounts/screens/users/EditUserDialogView.h"
#include "data/User.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using accounts::ProfileNameRule;

// The order matters when a name breaks several rules. "a@b" is also too short but reports the at
// sign, and "  abcde  " reports its length, five once trimmed, before its blanks.
TEST(ProfileNameRule, NamesAreJudgedInTheOrderAtSignLengthCharacters)
{
    struct Case
    {
        std::string name;
        std::string_view error;
    };
    const std::string longName(10000, 'a');
    // The string with a NUL is built with an explicit length of 7, as a plain literal would end
    // after "abc". The last of the non-ASCII names has three characters in nine bytes and is not
    // reported as too short, so length is counted in bytes.
    const Case cases[] = {
        {"abc.def", ""},
        {"abcdef", ""},
        {"a.b.c.d.", ""}, // a dot may close the name
        {"Player9", ""},
        {".abcdef", ProfileNameRule::ProfileNameLetters},
        {"abc..def", ProfileNameRule::ProfileNameLetters},
        {"abc def", ProfileNameRule::ProfileNameLetters},
        {"abcdef\t", ProfileNameRule::ProfileNameLetters},
        {std::string("abc\0def", 7), ProfileNameRule::ProfileNameLetters},
        {"abc\x1b[2Jdef", ProfileNameRule::ProfileNameLetters},
        {"spieler\xc3\xa4", ProfileNameRule::ProfileNameLetters},
        {"\xe5\x90\x8d\xe5\x89\x8d\xe5\x90\x8d", ProfileNameRule::ProfileNameLetters},
        {"abcde", ProfileNameRule::ProfileNameLess6},
        {"  abcde  ", ProfileNameRule::ProfileNameLess6},
        {"", ProfileNameRule::ProfileNameLess6},
        {"abc@defg", ProfileNameRule::AtSignError},
        {"a@b", ProfileNameRule::AtSignError},
        {longName, ""},
        {longName + "..", ProfileNameRule::ProfileNameLetters},
        {std::string(10000, '.'), ProfileNameRule::ProfileNameLetters},
        {std::string(10000, '@'), ProfileNameRule::AtSignError},
    };
    for (const Case& c : cases)
    {
        const std::string shown = c.name.substr(0, 20);
        EXPECT_EQ(ProfileNameRule::ErrorKey(c.name), c.error) << shown;
        EXPECT_EQ(ProfileNameRule::IsValid(c.name), c.error.empty()) << shown;
    }
}

TEST(EditUserDialogMaskEmail, KeepsTheFirstCharacterAndThePartAfterTheLastAtSign)
{
    struct Case
    {
        std::string email;
        std::string shown;
    };
    const Case cases[] = {
        {"ann@example.org", "a***@example.org "},
        {"a@b@mail.example", "a***@mail.example "},
        {"ann.example.org", "ann.example.org"},
        {"@example.org", "@***@example.org "},
        {"\xc3\xa9lise@example.org", "\xc3\xa9***@example.org "}, // a whole UTF-8 character
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accounts::EditUserDialogView::MaskEmail(c.email), c.shown) << c.email;
}

TEST(EditUserDialogButtons, DeleteShowsOnSubUsersForTheMasterAndOnItselfForASubUser)
{
    // All three users are empty, so nothing but their addresses tells them apart.
    const data::User master, sue, tom;
    using accounts::EditUserDialogView;
    // The arguments are the user shown, the current user and the master, in that order.
    EXPECT_TRUE(EditUserDialogView::IsDeleteVisible(&sue, &master, &master));
    EXPECT_FALSE(EditUserDialogView::IsDeleteVisible(&master, &master, &master));
    EXPECT_TRUE(EditUserDialogView::IsDeleteVisible(&sue, &sue, &master));
    EXPECT_FALSE(EditUserDialogView::IsDeleteVisible(&tom, &sue, &master));
    EXPECT_FALSE(EditUserDialogView::IsDeleteVisible(&master, &sue, &master));
}

} // namespace
