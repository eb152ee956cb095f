/*
 * Checks when the club form may be submitted and which model names it suggests. Form and Custom
 * build choices that differ from a passing form in as little as possible, so a blocked case points
 * to one rule. The submit cases run against the two clubs of ExistingClubs, while the suggestion
 * cases filter one fixed source list. Both tables feed parameterised tests, so a new rule case
 * needs just a new row.
 */
#include "accounts/bag/editor/ClubFormRules.h"
#include "data/UserClub.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace accounts
{
namespace
{

constexpr int kCustom = 12; // after "none" and the eleven catalogue brands

/// A form with "7 IRON" and the first listed brand chosen and the model `model`.
ClubFormChoice Form(std::string model)
{
    ClubFormChoice choice;
    // Position 0 means no choice, as WithoutName shows, so the passing form needs another one.
    choice.nameOption = 20;
    choice.nameText = "7 IRON";
    choice.brandOption = 1;
    choice.brandText = "Callaway";
    choice.customBrandOption = kCustom;
    choice.model = std::move(model);
    return choice;
}

ClubFormChoice Custom(std::string brand, std::string model = "X1")
{
    ClubFormChoice choice = Form(std::move(model));
    choice.brandOption = kCustom;
    choice.brandText = "Custom";
    choice.customBrand = std::move(brand);
    return choice;
}

// Both clubs are 7 irons, so brand and model decide what is a duplicate. "APEX 21" from Callaway
// repeats the first club despite its case and is blocked; "X1" from Callaway is allowed, since the
// stored X1 is an Acme.
std::vector<std::shared_ptr<data::UserClub>> ExistingClubs()
{
    auto club = std::make_shared<data::UserClub>(1);
    club->ClubName = "7 IRON";
    club->Brand = "Callaway";
    club->Model = "Apex 21";
    auto custom = std::make_shared<data::UserClub>(2);
    custom->ClubName = "7 IRON";
    custom->Brand = "Acme";
    custom->Model = "X1";
    return {club, custom};
}

struct SubmitCase
{
    const char* name;
    ClubFormChoice choice;
    bool blocked;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SubmitCase;
// without it a failure would print the raw bytes of the case.
void PrintTo(const SubmitCase& c, std::ostream* out) { *out << c.name; }

class ClubFormSubmitTest : public ::testing::TestWithParam<SubmitCase>
{
};

TEST_P(ClubFormSubmitTest, BlocksExactlyTheBrokenForms)
{
    EXPECT_EQ(ClubFormRules::IsSubmitBlocked(GetParam().choice, ExistingClubs()), GetParam().blocked);
}

ClubFormChoice WithoutName()
{
    ClubFormChoice choice = Form("X1");
    choice.nameOption = 0;
    choice.nameText = "None";
    return choice;
}

ClubFormChoice WithoutBrand()
{
    ClubFormChoice choice = Form("X1");
    choice.brandOption = 0;
    choice.brandText = "None";
    return choice;
}

// The case name becomes part of the test name, so it must be unique and hold just letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, ClubFormSubmitTest,
    ::testing::Values(SubmitCase{"LetterBlankDigit", Form("A 1"), false},
                      SubmitCase{"OneTrailingBlank", Form("A1 "), false},
                      SubmitCase{"TwoBlanks", Form("A  1"), true}, SubmitCase{"LeadingBlank", Form(" A1"), true},
                      SubmitCase{"Hyphen", Form("A-1"), true}, SubmitCase{"EmptyModel", Form(""), true},
                      SubmitCase{"NonAsciiLetter", Form("Apex\xc3\xa9"), true},
                      SubmitCase{"NoName", WithoutName(), true}, SubmitCase{"NoBrand", WithoutBrand(), true},
                      SubmitCase{"DuplicateIgnoringCase", Form("APEX 21"), true},
                      SubmitCase{"SameModelOtherBrand", Form("X1"), false},
                      SubmitCase{"CustomBrandEmpty", Custom(""), true},
                      SubmitCase{"CustomBrandValid", Custom("Own Make", "Z9"), false},
                      SubmitCase{"CustomBrandTwoBlanks", Custom("Own  Make"), true},
                      SubmitCase{"CustomBrandDuplicate", Custom("ACME", "x1"), true}),
    [](const ::testing::TestParamInfo<SubmitCase>& info) { return std::string(info.param.name); });

TEST(ClubFormRuleTest, ListedBrandsAreNotCheckedAgainstTheRule)
{
    ClubFormChoice choice = Form("X1");
    // The dot and the ampersand come from the catalogue, not from typing. With no stored clubs
    // passed in, a duplicate cannot decide the result.
    choice.brandText = "Scotty Cameron & Co.";
    EXPECT_FALSE(ClubFormRules::IsSubmitBlocked(choice, {}));
}

TEST(ClubFormRuleTest, ALongModelIsCheckedInOnePass)
{
    // The 200,000 characters end in one blank, which the rule allows. One more blank breaks it
    // only at the very end, the costly case for a matcher that backtracks.
    std::string model;
    for (int i = 0; i < 100000; ++i)
        model += "a ";
    EXPECT_TRUE(ClubFormRules::MatchesClubRule(model));
    EXPECT_FALSE(ClubFormRules::MatchesClubRule(model + " "));
}

struct SuggestionCase
{
    const char* typed;
    std::vector<std::string> expected;
};

void PrintTo(const SuggestionCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class ClubModelSuggestionsTest : public ::testing::TestWithParam<SuggestionCase>
{
};

TEST_P(ClubModelSuggestionsTest, ShowsUpToThreeDistinctLongerModels)
{
    // For "ab" the second "AB1" is dropped as a repeat and "ABD" as a fourth hit, leaving AB1, ab2
    // and ABC in source order. "abd" gets nothing, because its one match is no longer than the
    // typed text.
    const std::vector<std::string> source{"AB1", "ab2", "", "AB1", "ABC", "ABD"};
    EXPECT_EQ(ClubFormRules::ModelSuggestions(source, GetParam().typed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Typed, ClubModelSuggestionsTest,
                         ::testing::Values(SuggestionCase{"ab", {"AB1", "ab2", "ABC"}}, SuggestionCase{"AB1", {}},
                                           SuggestionCase{"abd", {}}, SuggestionCase{"", {}},
                                           SuggestionCase{"x", {}}, SuggestionCase{"a", {"AB1", "ab2", "ABC"}}));

} // namespace
} // namespace accounts
