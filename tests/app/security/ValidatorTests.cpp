/*
 * Runs tables of texts through the email, name and note checks, then calls the email check from
 * several threads at once. A table row pairs a text with the expected verdict, and the text is
 * printed on failure because the generated test names do not show it.
 */
#include "app/security/Validator.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace app::test
{
namespace
{

struct TextCase
{
    const char* text;
    bool valid;
};

// Empty, but needed: a table is bound to its fixture class, so with one class shared by the three
// suites the email rows would also run through the name and note checks.
class EmailValidatorTests : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(EmailValidatorTests, Address)
{
    EXPECT_EQ(Validator::EmailIsValid(GetParam().text), GetParam().valid) << GetParam().text;
}

// The rows fix these rules: a dot may not begin, end or double in the part before the @, a blank
// there needs quotes, a domain label may not begin with a hyphen, and the domain needs a dot with
// more than one letter after the last one.
INSTANTIATE_TEST_SUITE_P(Addresses, EmailValidatorTests,
                         ::testing::Values(TextCase{"ann@example.com", true}, TextCase{"Ann.Lee@Example.CO.UK", true},
                                           TextCase{"a+tag@mail-host.org", true},
                                           TextCase{R"("odd name"@example.com)", true},
                                           TextCase{".ann@example.com", false}, TextCase{"ann.@example.com", false},
                                           TextCase{"an..n@example.com", false}, TextCase{"ann@example", false},
                                           TextCase{"ann@-example.com", false}, TextCase{"ann@example.c", false},
                                           TextCase{"ann example@x.com", false}, TextCase{"", false}));

class NameValidatorTests : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(NameValidatorTests, LatinName)
{
    EXPECT_EQ(Validator::IsStringLatin(GetParam().text), GetParam().valid) << GetParam().text;
}

// Despite the method's name, Japanese letters pass; it is Cyrillic that is refused, even a single
// н inside "Joнn". A leading blank or dot, an underscore, an empty text and a byte that is not
// valid UTF-8 fail too.
INSTANTIATE_TEST_SUITE_P(Names, NameValidatorTests,
                         ::testing::Values(TextCase{"John Smith 2", true}, TextCase{"J. R. Smith", true},
                                           TextCase{"Ünal Çelik", true}, TextCase{"山田 太郎", true},
                                           TextCase{"Joнn", false}, TextCase{"Ёлка", false}, TextCase{" John", false},
                                           TextCase{".John", false}, TextCase{"John_Smith", false}, TextCase{"", false},
                                           TextCase{"Jo\xff", false}));

TEST(ValidatorTests, NameAllowsAnyScriptButLatinCheckRefusesCyrillic)
{
    EXPECT_TRUE(Validator::IsNameValid("Иван"));
    EXPECT_FALSE(Validator::IsStringLatin("Иван"));
}

class NoteValidatorTests : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(NoteValidatorTests, Note)
{
    EXPECT_EQ(Validator::IsNoteStringLatin(GetParam().text), GetParam().valid) << GetParam().text;
}

// Line breaks and tabs are accepted, while letters outside ASCII, double quotes, backslashes and
// the empty text are not.
INSTANTIATE_TEST_SUITE_P(Notes, NoteValidatorTests,
                         ::testing::Values(TextCase{"Range froze after shot 3 (again)!", true},
                                           TextCase{"a-b/c=d?e [x].\ny\tz <ok>; fine: {~}", true},
                                           TextCase{"Größe", false}, TextCase{"note with \"quotes\"", false},
                                           TextCase{"back\\slash", false}, TextCase{"", false}));

TEST(ValidatorTests, PatternsAreSharedSafelyAcrossThreads)
{
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized later, so the captured reference stays good.
    // A thread adds only to its own element, which needs no lock.
    std::vector<int> results(8, 0);
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back(
            [t, &results]
            {
                for (int i = 0; i < 200; ++i)
                    results[static_cast<std::size_t>(t)] += Validator::EmailIsValid("ann@example.com") ? 1 : 0;
            });
    }
    // The counts may be read only after the joins, when the threads have finished writing.
    for (std::thread& thread : threads)
        thread.join();
    for (int count : results)
        EXPECT_EQ(count, 200);
}

} // namespace
} // namespace app::test
