/*
 * These tests check the logic behind registration without any scene: password rules, profile name
 * rules, the checks of both form pages, the parameters sent and the parsing of code tables. Rules
 * with many inputs are value-parameterized suites, where a case holds its input and the expected
 * result and one TEST_P body compares them. The remaining tests start from a complete form, change
 * a few fields and look at the effect. Case names are printed by PrintTo, which keeps very long or
 * binary inputs out of the output.
 */
#include "accounts/screens/login/PasswordRules.h"
#include "accounts/screens/registration/RegistrationColors.h"
#include "accounts/screens/registration/RegistrationForm.h"
#include "accounts/screens/registration/UIFillDropDown.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace
{

using accounts::PasswordRules;
using accounts::RegistrationForm;

// --- Password rules ------------------------------------------------------------------------------

struct PasswordCase
{
    const char* name;
    std::string password;
    PasswordRules::Results expected; // upper case, digit, symbol, length
};

// GoogleTest finds this overload by the argument's type. Without it the case would be printed as
// raw bytes.
void PrintTo(const PasswordCase& c, std::ostream* out) { *out << c.name; }

class PasswordRulesTest : public testing::TestWithParam<PasswordCase>
{
};

// Checks each rule on its own and then the combined answer, which is derived from the same
// expected values so that the two cannot drift apart.
TEST_P(PasswordRulesTest, EachRuleHoldsExactlyForItsCharacters)
{
    const PasswordCase& c = GetParam();
    EXPECT_EQ(PasswordRules::Check(c.password).Held(), c.expected) << c.name;
    const bool all = c.expected[0] && c.expected[1] && c.expected[2] && c.expected[3];
    EXPECT_EQ(PasswordRules::AllHold(c.password), all) << c.name;
}

// Seven characters fail the length rule and eight pass. Some literals are split because a hex
// escape takes in every hex digit that follows: "\x03A1" would be read as one escape. Tests are
// named by index, since GoogleTest does not allow blanks or punctuation in names.
INSTANTIATE_TEST_SUITE_P(
    Passwords, PasswordRulesTest,
    testing::Values(PasswordCase{"empty", "", {false, false, false, false}},
                    PasswordCase{"lower case only", "abcdefgh", {false, false, false, true}},
                    PasswordCase{"three of four: no symbol", "Abcdefg1", {true, true, false, true}},
                    PasswordCase{"all four", "Abcdef1!", {true, true, true, true}},
                    PasswordCase{"all four, dash as symbol", "Abcdef1-", {true, true, true, true}},
                    PasswordCase{"seven characters", "Abcd1!x", {true, true, true, false}},
                    PasswordCase{"underscore is no symbol", "Abcdef1_", {true, true, false, true}},
                    PasswordCase{"accented capitals are not A-Z",
                                 "\xc3\x89\xc3\x89\xc3\xa9\xc3\xa9"
                                 "1!aa",
                                 {false, true, true, true}},
                    PasswordCase{"eight non-Latin characters",
                                 "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x97\xa5"
                                 "\xe6\x9c\xac\xe8\xaa\x9e\xe6\x97\xa5\xe6\x9c\xac",
                                 {false, false, false, true}},
                    PasswordCase{"control characters count",
                                 "\x01\x02\x03"
                                 "A1!\x07\x08",
                                 {true, true, true, true}},
                    PasswordCase{"ten thousand characters", std::string(10000, 'a') + "Z9#", {true, true, true, true}}),
    [](const testing::TestParamInfo<PasswordCase>& info) { return "Case" + std::to_string(info.index); });

TEST(PasswordRuleColorTest, HeldAndFailedRulesTakeTheirColours)
{
    // Both colours are compared byte for byte, so a change of shade is noticed as well as a swap.
    EXPECT_EQ(PasswordRules::RuleColor(true), engine::Color::FromBytes(96, 190, 109, 255));
    EXPECT_EQ(PasswordRules::RuleColor(false), engine::Color::FromBytes(255, 152, 152, 255));
}

// --- Profile name ------------------------------------------------------------------------------

struct NameCase
{
    std::string name;
    // Empty when the name is valid, otherwise the key of the first broken rule.
    std::optional<std::string_view> error;
};

// Cut to 24 bytes, as some names run to ten thousand.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name.substr(0, 24); }

class ProfileNameTest : public testing::TestWithParam<NameCase>
{
};

// The at sign is looked for first, then the characters, then the length. An empty name therefore
// counts as a character error, not as too short.
TEST_P(ProfileNameTest, GivesTheFirstRuleTheNameBreaks)
{
    EXPECT_EQ(RegistrationForm::ProfileNameError(GetParam().name), GetParam().error) << GetParam().name;
}

// Blanks around a name are ignored before it is judged: "  annie1  " has six characters and
// passes, while "  annie  " has five and fails. A dot may end a name but not begin it or follow
// another dot. The last case hides a single bad character in the middle of a long name, so the
// whole text has to be examined.
INSTANTIATE_TEST_SUITE_P(
    Names, ProfileNameTest,
    testing::Values(
        NameCase{"annsmith", std::nullopt}, NameCase{"ann.smith", std::nullopt}, NameCase{"a.b.c.d.", std::nullopt},
        NameCase{"  annie1  ", std::nullopt}, NameCase{"ann@smith", RegistrationForm::AtSignError},
        NameCase{"@", RegistrationForm::AtSignError}, NameCase{"ann smith", RegistrationForm::OnlyLettersError},
        NameCase{".annsmith", RegistrationForm::OnlyLettersError},
        NameCase{"ann..smith", RegistrationForm::OnlyLettersError},
        NameCase{"ann_smith", RegistrationForm::OnlyLettersError}, NameCase{"", RegistrationForm::OnlyLettersError},
        NameCase{"\xe5\xb1\xb1\xe7\x94\xb0\xe5\xa4\xaa\xe9\x83\x8e\xe3\x81\x95\xe3\x82\x93",
                 RegistrationForm::OnlyLettersError},
        NameCase{"annie\x07x", RegistrationForm::OnlyLettersError},
        NameCase{"annie", RegistrationForm::Less6LettersError},
        NameCase{"  annie  ", RegistrationForm::Less6LettersError},
        NameCase{"a.b.c", RegistrationForm::Less6LettersError}, NameCase{std::string(10000, 'a'), std::nullopt},
        NameCase{std::string(10000, 'a') + " ", std::nullopt},
        NameCase{std::string(5000, 'a') + "!" + std::string(4999, 'a'), RegistrationForm::OnlyLettersError}),
    [](const testing::TestParamInfo<NameCase>& info) { return "Case" + std::to_string(info.index); });

// --- Page 1 and page 2 rules -------------------------------------------------------------------

RegistrationForm CompletePersonalData()
{
    // A first page without errors. The telephone number and the where-found caption are left unset
    // because they are optional, and male and left hand are not touched, so clearing female or
    // rightHand leaves that choice unanswered.
    RegistrationForm form;
    form.firstName = "Ann";
    form.lastName = "Smith";
    form.email = "ann@example.org";
    form.female = true;
    form.rightHand = true;
    return form;
}

TEST(PersonalRulesTest, EachMissingOrBadFieldIsInErrorAndTheOptionalOnesAreNot)
{
    EXPECT_FALSE(CompletePersonalData().CheckPersonal().Any()) << "telephone and where-found need no value";

    RegistrationForm form = CompletePersonalData();
    // White space alone, tabs included, counts as no value.
    form.firstName = "  \t ";
    form.lastName = "";
    form.email = "ann@";
    // With neither gender and neither hand chosen, both groups are in error.
    form.female = false;
    form.rightHand = false;
    const auto errors = form.CheckPersonal();
    EXPECT_TRUE(errors.firstName && errors.lastName && errors.email && errors.gender && errors.hands);

    form = CompletePersonalData();
    form.email = "   ";
    EXPECT_TRUE(form.CheckPersonal().email);
    // The address is well formed up to a control character at its very end, so the check must
    // cover the whole text.
    form.email = std::string(10000, 'a') + "@example.org\x01";
    EXPECT_TRUE(form.CheckPersonal().email);
}

// Caption of a dropdown in which nothing was chosen. It is passed to CheckAddress, so a country or
// state equal to it is treated as missing.
constexpr const char* kTap = "Tap to select";

struct AddressCase
{
    const char* name;
    std::string country;
    std::string state;
    std::string zip;
    // From here on the members have defaults: a filled-in address, no expected errors and no extra
    // controls.
    std::string address1 = "1 Main Street";
    std::string city = "Springfield";
    // The initializers in the cases list address, city, country, zip and state, in that order.
    RegistrationForm::AddressErrors expected{};
    // The order is state shown, then zip shown.
    RegistrationForm::AddressControls controls{};
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class AddressRulesTest : public testing::TestWithParam<AddressCase>
{
};

// Errors are compared field by field, so a failure names the field concerned. The controls depend
// on the country alone and come from a separate static call.
TEST_P(AddressRulesTest, ZipAndStateAreRequiredOnlyInTheUnitedStates)
{
    const AddressCase& c = GetParam();
    RegistrationForm form;
    form.country = c.country;
    form.state = c.state;
    form.zip = c.zip;
    form.address1 = c.address1;
    form.city = c.city;
    const auto errors = form.CheckAddress(kTap);
    EXPECT_EQ(errors.address, c.expected.address) << c.name;
    EXPECT_EQ(errors.city, c.expected.city) << c.name;
    EXPECT_EQ(errors.country, c.expected.country) << c.name;
    EXPECT_EQ(errors.zip, c.expected.zip) << c.name;
    EXPECT_EQ(errors.state, c.expected.state) << c.name;
    const auto controls = RegistrationForm::ControlsFor(c.country);
    EXPECT_EQ(controls.stateShown, c.controls.stateShown) << c.name;
    EXPECT_EQ(controls.zipShown, c.controls.zipShown) << c.name;
}

// The United States show and require both state and zip. The United Kingdom shows a zip field but
// accepts it empty, and other countries show neither. A state that still has the caption, or is
// blank, is missing. Without a country, that is the one error, although state and zip are empty
// too.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressRulesTest,
    testing::Values(
        AddressCase{"US complete", "United States", "Ohio", "43004", "1 Main Street", "Springfield", {}, {true, true}},
        AddressCase{"US without zip",
                    "United States",
                    "Ohio",
                    " ",
                    "1 Main Street",
                    "Springfield",
                    {false, false, false, true, false},
                    {true, true}},
        AddressCase{"US without state",
                    "United States",
                    kTap,
                    "43004",
                    "1 Main Street",
                    "Springfield",
                    {false, false, false, false, true},
                    {true, true}},
        AddressCase{"US with a blank state",
                    "United States",
                    "  ",
                    "",
                    "1 Main Street",
                    "Springfield",
                    {false, false, false, true, true},
                    {true, true}},
        AddressCase{"UK without zip", "United Kingdom", "", "", "1 High Street", "Leeds", {}, {false, true}},
        AddressCase{"UK with zip", "United Kingdom", "", "LS1 4AP", "1 High Street", "Leeds", {}, {false, true}},
        AddressCase{"elsewhere", "France", "", "", "1 rue de la Paix", "Paris", {}, {false, false}},
        AddressCase{"no country",
                    kTap,
                    "",
                    "",
                    "1 Main Street",
                    "Springfield",
                    {false, false, true, false, false},
                    {false, false}},
        AddressCase{
            "blank address and city", "Germany", "", "", " \t", "", {true, true, false, false, false}, {false, false}}),
    [](const testing::TestParamInfo<AddressCase>& info) { return "Case" + std::to_string(info.index); });

// --- The form sent ------------------------------------------------------------------------------

const accounts::CodeTable kCountries{{"United States", "US"}, {"United Kingdom", "GB"}};
// Small tables, enough to tell a name that is found from one that is not.
const accounts::CodeTable kStates{{"New York", "NY"}, {"Ohio", "OH"}};

// All sixteen parameters are given here. Names, address lines, the city and the where-found
// caption have their blanks replaced, while country and state are looked up in the tables and sent
// as codes.
TEST(RegistrationParametersTest, BlanksOfFreeTextBecomePercent20AndOptionalFieldsGoOnlyWhenGiven)
{
    RegistrationForm form = CompletePersonalData();
    form.firstName = "Mary Ann";
    form.lastName = "van der Berg";
    form.telephone = "+1 555 0100";
    form.whereFoundCaption = "A golf shop";
    form.address1 = "1 Main Street";
    form.address2 = "Flat 2";
    form.city = "New York";
    // A zip is given along with a state, as a complete address in the United States has both.
    form.zip = "10001";
    form.country = "United States";
    form.state = "New York";
    form.profileName = "maryann";
    form.password = "Pass word1!";
    // The last argument decides the hand: true sends "L", while the next test passes false with
    // the same rightHand setting and gets "R".
    const auto sent = form.GenerateParameters(kCountries, kStates, true);
    // The profile name is expected twice, as username and as nickname. The map type has to match
    // the returned one for the comparison to compile.
    const std::map<std::string, std::string, std::less<>> expected{
        {"username", "maryann"},
        {"password", "Pass word1!"},
        {"email", "ann@example.org"},
        {"nickname", "maryann"},
        {"gender", "F"},
        {"firstname", "Mary%20Ann"},
        {"lastname", "van%20der%20Berg"},
        {"dexterity", "L"},
        {"lead_source", "A%20golf%20shop"},
        {"country", "US"},
        {"shipping_address1", "1%20Main%20Street"},
        {"shipping_address2", "Flat%202"},
        {"shipping_city", "New%20York"},
        {"shipping_state", "NY"},
        {"shipping_postal_code", "10001"},
        {"phone_number", "+1 555 0100"},
    };
    EXPECT_EQ(sent, expected) << "the password and the telephone number go as typed";
}

// Eight parameters go out in every case here, and the eight listed below are left out completely
// instead of being sent empty.
TEST(RegistrationParametersTest, LeavesOutWhatWasNotChosenOrIsNotInTheTables)
{
    RegistrationForm form = CompletePersonalData();
    // The complete form already has female set, so both are on.
    form.male = true;
    form.whereFoundCaption = RegistrationForm::WhereFindUsNoChoice;
    // Not in the table, so no country code can be sent.
    form.country = "Atlantis";
    form.state = "";
    form.profileName = "annsmith";
    form.password = "Abcdef1!";
    auto sent = form.GenerateParameters(kCountries, kStates, false);
    EXPECT_EQ(sent.size(), 8u);
    for (const char* absent : {"lead_source", "country", "shipping_address1", "shipping_address2", "shipping_city",
                               "shipping_state", "shipping_postal_code", "phone_number"})
        EXPECT_FALSE(sent.contains(absent)) << absent;
    EXPECT_EQ(sent["gender"], "M") << "male wins when both are on";
    EXPECT_EQ(sent["dexterity"], "R");

    // An empty caption is treated like the one that stands for no choice.
    form.whereFoundCaption = "";
    EXPECT_FALSE(form.GenerateParameters(kCountries, kStates, false).contains("lead_source"));
}

// The blank is the one character replaced. Quotes, brackets, ampersands, control characters and
// non-ASCII bytes pass through unchanged, so whatever sends the parameters receives them raw.
TEST(RegistrationParametersTest, HostileTextGoesAsTypedApartFromItsBlanks)
{
    RegistrationForm form = CompletePersonalData();
    form.firstName = std::string(10000, 'x') + " \x01\"<b>&=;";
    form.lastName = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2 \xe5\xb1\xb1\xe7\x94\xb0";
    // Empty tables are enough, because neither name is looked up.
    const auto sent = form.GenerateParameters({}, {}, false);
    EXPECT_EQ(sent.at("firstname"), std::string(10000, 'x') + "%20\x01\"<b>&=;");
    EXPECT_EQ(sent.at("lastname"), "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2%20\xe5\xb1\xb1\xe7\x94\xb0");
}

// --- Tables and dropdown text -----------------------------------------------------------------

TEST(CodeTableTest, KeepsTheResourceOrderAndRefusesWhatIsNoObject)
{
    // Zambia stays ahead of Albania, which shows that entries are not sorted. A value that is not
    // a string is dropped without rejecting the table.
    const auto table = RegistrationForm::ParseCodeTable(R"({"Zambia": "ZM", "Albania": "AL", "Bad": 3})");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table, (accounts::CodeTable{{"Zambia", "ZM"}, {"Albania", "AL"}}));
    // Valid JSON of the wrong kind, an object cut short and two hundred open brackets all give no
    // table instead of an empty one.
    EXPECT_FALSE(RegistrationForm::ParseCodeTable("[1, 2]").has_value());
    EXPECT_FALSE(RegistrationForm::ParseCodeTable("{\"a\": ").has_value());
    EXPECT_FALSE(RegistrationForm::ParseCodeTable(std::string(200, '[')).has_value());
}

// Reads the real resource files, so an edit there that removes a name the code depends on fails
// here.
TEST(CodeTableTest, ShippedTablesHoldTheCountriesWithAddressRulesAndEveryState)
{
    const std::filesystem::path configs = std::filesystem::path(MORVANE_TEST_RESOURCES) / "Configs";
    const auto countries = RegistrationForm::ParseCodeTable(test::ReadFile(configs / "CountryCodes.json"));
    const auto states = RegistrationForm::ParseCodeTable(test::ReadFile(configs / "StateCodes.json"));
    ASSERT_TRUE(countries && states);
    // The lookup uses the constants of the form itself. If the spelling in the file differed, a
    // chosen country would no longer match the address rules.
    EXPECT_EQ(RegistrationForm::CodeOf(*countries, RegistrationForm::UnitedStatesCountryValue), "US");
    EXPECT_EQ(RegistrationForm::CodeOf(*countries, RegistrationForm::UnitedKingdomCountryValue), "GB");
    EXPECT_EQ(states->size(), 51u) << "the fifty states and the District of Columbia";
    // The codes are two letters each; the name in the message points to the faulty entry.
    for (const auto& [name, code] : *states)
        EXPECT_EQ(code.size(), 2u) << name;
}

TEST(UIFillDropDownTest, SplitsAtLineFeedsCarriageReturnsOrBoth)
{
    // A carriage return followed by a line feed counts as one break, and a break at the very end
    // adds no empty line.
    EXPECT_EQ(accounts::UIFillDropDown::SplitLines("a\nb\r\nc\rd\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Two breaks in a row do keep the empty line between them, so positions in the list still
    // match lines in the text.
    EXPECT_EQ(accounts::UIFillDropDown::SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(accounts::UIFillDropDown::SplitLines("").empty());
}

} // namespace
