/*
 * Judges what is typed into the club form and proposes model names; nothing is kept between calls,
 * so each result rests on the arguments alone. IsSubmitBlocked joins the duplicate search and the
 * choice of options with MatchesClubRule, which it applies to the model and, when needed, to the
 * custom brand. ModelSuggestions is separate and compares upper-cased copies, while handing back
 * the source's own spelling.
 */
#include "accounts/bag/editor/ClubFormRules.h"

#include "data/UserClub.h"

#include <algorithm>
#include <cctype>

namespace accounts::ClubFormRules
{

namespace
{

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace

bool MatchesClubRule(std::string_view text)
{
    if (text.empty() || !IsAsciiLetterOrDigit(text.front()))
        return false;
    // The first character is already checked, so `text[i - 1]` exists. One blank at the end
    // passes: "G4 " is accepted, "G  4" fails at its second blank.
    for (std::size_t i = 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == ' ' ? text[i - 1] == ' ' : !IsAsciiLetterOrDigit(c))
            return false;
    }
    return true;
}

bool IsSubmitBlocked(const ClubFormChoice& choice, const std::vector<std::shared_ptr<data::UserClub>>& userClubs)
{
    const bool exists = std::any_of(userClubs.begin(), userClubs.end(),
                                    [&choice](const std::shared_ptr<data::UserClub>& club)
                                    { return club && club->EqualsTo(choice.nameText, choice.Brand(), choice.model); });
    if (exists || choice.nameOption == 0 || choice.brandOption == 0 || !MatchesClubRule(choice.model))
        return true;
    // Text left in the custom brand input does not block the form while a listed brand is chosen.
    return choice.IsCustomBrand() && !MatchesClubRule(choice.customBrand);
}

std::vector<std::string> ModelSuggestions(const std::vector<std::string>& source, std::string_view text,
                                          std::size_t limit)
{
    std::vector<std::string> found;
    if (text.empty())
        return found;
    const std::string typed = Upper(text);
    for (const std::string& model : source)
    {
        const std::string upper = Upper(model);
        // With "ap" typed, "AP" is skipped as equal, "Apex" is kept and "Tap" is skipped, because
        // `rfind` from position 0 matches only at the start.
        if (model.empty() || upper == typed || upper.rfind(typed, 0) != 0)
            continue;
        if (std::find(found.begin(), found.end(), model) != found.end())
            continue;
        found.push_back(model);
        if (found.size() == limit)
            break;
    }
    return found;
}

} // namespace accounts::ClubFormRules
