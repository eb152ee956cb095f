#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace accounts
{

/// A shown-name to code table of the address page ("Configs/CountryCodes", "Configs/StateCodes"),
/// in the order of the resource.
using CodeTable = std::vector<std::pair<std::string, std::string>>;

/// What the three registration pages hold, their rules, and the form sent to create the account.
/// Plain values, so the rules are checked without the screens.
struct RegistrationForm
{
    // Page 1.
    std::string firstName;
    std::string lastName;
    std::string telephone;
    std::string email;
    /// The caption the where-found dropdown shows.
    std::string whereFoundCaption;
    bool male = false;
    bool female = false;
    bool leftHand = false;
    bool rightHand = false;
    // Page 2.
    std::string address1;
    std::string address2;
    std::string city;
    std::string zip;
    /// The chosen country's shown name (the tap-to-select text while none is chosen).
    std::string country;
    /// The chosen state's shown name, empty outside the United States.
    std::string state;
    // Page 3.
    std::string profileName;
    std::string password;

    static constexpr std::string_view UnitedStatesCountryValue = "United States";
    static constexpr std::string_view UnitedKingdomCountryValue = "United Kingdom";
    /// The where-found caption that means "nothing chosen".
    static constexpr std::string_view WhereFindUsNoChoice = "Select...";
    static constexpr std::size_t ProfileNameLength = 6;
    static constexpr std::string_view AtSignError = "MAccounts_ProfileCannotContain";
    static constexpr std::string_view OnlyLettersError = "MAccounts_ProfileNameLetters";
    static constexpr std::string_view Less6LettersError = "MAccounts_ProfileNameLess6";
    static constexpr std::string_view PasswordsMismatch = "CreteAccount_PasswordMismatch";
    /// Letters and digits, each optionally followed by one dot.
    static constexpr std::string_view ProfileNameExpression = "^([a-zA-Z0-9][.]{0,1})+$";

    /// The fields of page 1 that fail their rule.
    struct PersonalErrors
    {
        bool firstName = false;
        bool lastName = false;
        bool email = false;
        bool gender = false;
        bool hands = false;
        [[nodiscard]] bool Any() const { return firstName || lastName || email || gender || hands; }
    };
    /// The fields of page 2 that fail their rule; zip and state are required only in the United States.
    struct AddressErrors
    {
        bool address = false;
        bool city = false;
        bool country = false;
        bool zip = false;
        bool state = false;
        [[nodiscard]] bool Any() const { return address || city || country || zip || state; }
    };
    /// How page 2 treats the zip and state controls for the chosen country.
    struct AddressControls
    {
        bool stateShown = false;
        bool zipShown = false;
    };

    [[nodiscard]] PersonalErrors CheckPersonal() const;
    /// `tapToSelect` is the dropdowns' first option, which means "nothing chosen".
    [[nodiscard]] AddressErrors CheckAddress(std::string_view tapToSelect) const;
    [[nodiscard]] static AddressControls ControlsFor(std::string_view country);
    /// The localisation key of the profile name's error, nothing when the name is valid.
    [[nodiscard]] static std::optional<std::string_view> ProfileNameError(std::string_view text);

    /// The account creation form: the fields the service takes, blanks of the free-text values
    /// written as "%20" (the service decodes them so), optional fields only when given.
    /// `isLefty` is the handedness kept from page 1.
    [[nodiscard]] std::map<std::string, std::string, std::less<>>
    GenerateParameters(const CodeTable& countryCodes, const CodeTable& stateCodes, bool isLefty) const;

    /// Every blank replaced by "%20".
    [[nodiscard]] static std::string EncodeBlanks(std::string_view text);
    /// The text without white space at either end.
    [[nodiscard]] static std::string Trim(std::string_view text);
    /// The text with every carriage return removed.
    [[nodiscard]] static std::string WithoutCarriageReturns(std::string_view text);
    /// The members of a JSON object of string values, in their order; nothing for text that is not
    /// such an object (members of other kinds are skipped).
    [[nodiscard]] static std::optional<CodeTable> ParseCodeTable(std::string_view json);
    /// The code of a shown name, when the table has it.
    [[nodiscard]] static std::optional<std::string> CodeOf(const CodeTable& table, std::string_view name);
};

} // namespace accounts
