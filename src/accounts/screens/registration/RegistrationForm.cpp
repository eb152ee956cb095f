/*
 * Validates the values gathered from the registration pages and turns them into the key and value
 * pairs that create the account. The checks report failures as flags or a localisation key and
 * change nothing in the form. GenerateParameters does not run them, so a caller has to check
 * first. Country and state are held as shown names and become codes only there, through tables
 * read by ParseCodeTable.
 */
#include "accounts/screens/registration/RegistrationForm.h"

#include "app/security/Validator.h"
#include "engine/io/JsonText.h"

#include <nlohmann/json.hpp>

namespace accounts
{

namespace
{

bool IsBlank(std::string_view text) { return RegistrationForm::Trim(text).empty(); }

const app::Pcre2Pattern& ProfileNamePattern()
{
    static const app::Pcre2Pattern pattern(RegistrationForm::ProfileNameExpression, false);
    return pattern;
}

/// Length in characters (code points) of UTF-8 text.
std::size_t CharacterCount(std::string_view text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (0xC3 0xA9) counts
    // as one character.
    std::size_t count = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

std::string RegistrationForm::Trim(std::string_view text)
{
    constexpr std::string_view kWhite = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kWhite);
    // Text of white space alone has no first character to keep, and substr would throw on npos.
    // For "  ab " first is 2 and last is 3, which keeps two characters.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kWhite);
    return std::string(text.substr(first, last - first + 1));
}

std::string RegistrationForm::EncodeBlanks(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        // Only the space character is replaced: "New York" becomes "New%20York", while tabs and
        // line breaks pass through.
        if (c == ' ')
            encoded += "%20";
        else
            encoded += c;
    }
    return encoded;
}

std::string RegistrationForm::WithoutCarriageReturns(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
        if (c != '\r')
            result += c;
    return result;
}

// The telephone and the where-found choice have no rule here, so they can stay empty.
RegistrationForm::PersonalErrors RegistrationForm::CheckPersonal() const
{
    PersonalErrors errors;
    errors.firstName = IsBlank(firstName);
    errors.lastName = IsBlank(lastName);
    errors.email = IsBlank(email) || !app::Validator::EmailIsValid(email);
    errors.gender = !male && !female;
    errors.hands = !leftHand && !rightHand;
    return errors;
}

RegistrationForm::AddressErrors RegistrationForm::CheckAddress(std::string_view tapToSelect) const
{
    AddressErrors errors;
    errors.address = IsBlank(address1);
    errors.city = IsBlank(city);
    // The comparison is with the dropdown's own first option, so the caller must pass the very
    // text the dropdown was filled with.
    errors.country = country == tapToSelect;
    // Elsewhere the zip and state flags stay false, so a United Kingdom zip is offered but may be
    // left blank.
    if (country == UnitedStatesCountryValue)
    {
        errors.zip = IsBlank(zip);
        errors.state = IsBlank(state) || state == tapToSelect;
    }
    return errors;
}

RegistrationForm::AddressControls RegistrationForm::ControlsFor(std::string_view country)
{
    // The match is exact, case included. The United States gives state and zip, the United Kingdom
    // only the zip, any other name neither.
    const bool unitedStates = country == UnitedStatesCountryValue;
    return {unitedStates, unitedStates || country == UnitedKingdomCountryValue};
}

std::optional<std::string_view> RegistrationForm::ProfileNameError(std::string_view text)
{
    const std::string name = Trim(text);
    // Tested before the pattern, which would also reject "@" but with the less specific message.
    if (name.find('@') != std::string::npos)
        return AtSignError;
    // The pattern needs at least one character, so an empty name ends here and not at the length
    // check. "a..b" fails too, as a dot must follow a letter or digit.
    if (!ProfileNamePattern().IsMatch(name))
        return OnlyLettersError;
    // Dots count towards the length: "a.b.c1" has six characters and passes, "ab.c1" has five and
    // does not.
    if (CharacterCount(name) < ProfileNameLength)
        return Less6LettersError;
    return std::nullopt;
}

std::map<std::string, std::string, std::less<>>
RegistrationForm::GenerateParameters(const CodeTable& countryCodes, const CodeTable& stateCodes, bool isLefty) const
{
    std::map<std::string, std::string, std::less<>> form;
    form["username"] = profileName;
    form["password"] = password;
    form["email"] = email;
    form["nickname"] = profileName;
    // Anything but male is sent as "F", so the rule that one gender is chosen must have been
    // checked before.
    form["gender"] = male ? "M" : "F";
    form["firstname"] = EncodeBlanks(firstName);
    form["lastname"] = EncodeBlanks(lastName);
    form["dexterity"] = isLefty ? "L" : "R";
    if (!whereFoundCaption.empty() && whereFoundCaption != WhereFindUsNoChoice)
        form["lead_source"] = EncodeBlanks(whereFoundCaption);
    // A name the table does not list, such as the tap-to-select text, has no code and the key is
    // left out.
    if (!country.empty())
        if (auto code = CodeOf(countryCodes, country))
            form["country"] = *code;
    if (!address1.empty())
        form["shipping_address1"] = EncodeBlanks(address1);
    if (!address2.empty())
        form["shipping_address2"] = EncodeBlanks(address2);
    if (!city.empty())
        form["shipping_city"] = EncodeBlanks(city);
    if (!state.empty())
        if (auto code = CodeOf(stateCodes, state))
            form["shipping_state"] = *code;
    if (!zip.empty())
        form["shipping_postal_code"] = zip;
    if (!telephone.empty())
        form["phone_number"] = telephone;
    return form;
}

std::optional<CodeTable> RegistrationForm::ParseCodeTable(std::string_view json)
{
    std::string reason;
    // The ordered JSON type keeps the members as written; the default one would sort them by name
    // and so reorder the dropdown built from the table.
    const auto parsed = engine::ParseJsonText<nlohmann::ordered_json>(json, reason);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    CodeTable table;
    for (const auto& [name, code] : parsed->items())
        if (code.is_string())
            table.emplace_back(name, code.get<std::string>());
    return table;
}

std::optional<std::string> RegistrationForm::CodeOf(const CodeTable& table, std::string_view name)
{
    // The first exact match wins, and the code is returned as a copy that does not depend on the
    // table.
    for (const auto& [shown, code] : table)
        if (shown == name)
            return code;
    return std::nullopt;
}

} // namespace accounts
