#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data
{
class UserClub;
}

namespace accounts
{

/// What the club form of the add and edit popups holds: the chosen options of the name and brand
/// drop-downs (0 is "none"), the texts of those options, the custom brand input and the model.
struct ClubFormChoice
{
    int nameOption = 0;
    int brandOption = 0;
    /// The index of the custom-brand option (the brand drop-down's last option).
    int customBrandOption = 0;
    std::string nameText;
    std::string brandText;
    std::string customBrand;
    std::string model;

    [[nodiscard]] bool IsCustomBrand() const { return brandOption == customBrandOption; }
    /// The brand the form stands for: the custom text or the chosen option's text.
    [[nodiscard]] const std::string& Brand() const { return IsCustomBrand() ? customBrand : brandText; }
};

/// The rules of the club form, shared by both popups.
namespace ClubFormRules
{

/// The input rule of models and custom brands, `^([a-zA-Z0-9][ ]{0,1})+$`: not empty, ASCII letters,
/// digits and blanks only, starting with a letter or digit, never two blanks in a row. Checked by
/// hand so that a long text costs one pass and no regular-expression recursion.
[[nodiscard]] bool MatchesClubRule(std::string_view text);

/// Whether the form must not be submitted: the user already has this club (name, brand and model,
/// ignoring case), no name or no brand is chosen, the model breaks the rule, or the custom brand is
/// chosen and breaks it.
[[nodiscard]] bool IsSubmitBlocked(const ClubFormChoice& choice,
                                   const std::vector<std::shared_ptr<data::UserClub>>& userClubs);

/// The model suggestions for a typed text: the source's entries that are not empty, begin with the
/// text and are not equal to it (upper-cased), without duplicates, first occurrence first; at most
/// `limit`.
[[nodiscard]] std::vector<std::string> ModelSuggestions(const std::vector<std::string>& source, std::string_view text,
                                                        std::size_t limit = 3);

} // namespace ClubFormRules

} // namespace accounts
