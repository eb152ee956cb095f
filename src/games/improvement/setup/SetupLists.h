#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Dropdown;
}

/// Helpers for the lists of whole numbers the improvement setup screens show ("3" to "10" ...).
/// Every selection here is silent: it raises no `onValueChanged`, so the screen's rules run only
/// where a caller runs them.
namespace games::setup
{

/// The texts of `first` to `last`, both included.
[[nodiscard]] std::vector<std::string> NumberTexts(int first, int last);
/// The whole number a text shows; nullopt for anything else.
[[nodiscard]] std::optional<int> ReadWholeNumber(std::string_view text);
/// The position of `text` in `items`; -1 when it is not there.
[[nodiscard]] int IndexOf(const std::vector<std::string>& items, std::string_view text);

/// Replaces the list's options and selects `index`; nothing for a missing list.
void Fill(engine::Dropdown* list, const std::vector<std::string>& items, int index);
/// Selects `index`; nothing for a missing list or a negative index.
void Select(engine::Dropdown* list, int index);
/// The number option `index` shows; nullopt outside the options or for a text.
[[nodiscard]] std::optional<int> NumberAt(const engine::Dropdown& list, int index);
/// The number the selected option shows; 0 for a missing list or no number.
[[nodiscard]] int SelectedNumber(const engine::Dropdown* list);

/// Whether the player plays left-handed: the data manager's answer, else the signed-in user's
/// setting, else right-handed.
[[nodiscard]] bool PlayerIsLefty();

} // namespace games::setup
