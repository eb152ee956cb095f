/*
 * Helpers for dropdowns whose entries are texts, often numbers, plus the lookup of the player's
 * handedness. Numbers become entries through NumberTexts and are read back through NumberAt, while
 * IndexOf and Select work as a pair to choose an entry by its text.
 */
#include "games/improvement/setup/SetupLists.h"

#include "accounts/LoginManager.h"
#include "app/settings/UserSettings.h"
#include "data/ApplicationDataManager.h"
#include "data/User.h"
#include "engine/ui/Dropdown.h"
#include "simulation/game/Controllers.h"

#include <algorithm>
#include <charconv>

namespace games::setup
{

// Both ends are included: 3 to 5 gives "3", "4", "5". A last below first gives an empty list.
std::vector<std::string> NumberTexts(int first, int last)
{
    std::vector<std::string> texts;
    for (int value = first; value <= last; ++value)
        texts.push_back(std::to_string(value));
    return texts;
}

// The whole text must be a number that fits an int: "12" is read, but "", "12 m" and " 12" give
// nothing.
std::optional<int> ReadWholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int IndexOf(const std::vector<std::string>& items, std::string_view text)
{
    const auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void Fill(engine::Dropdown* list, const std::vector<std::string>& items, int index)
{
    if (list == nullptr)
        return;
    list->ClearOptions();
    list->AddOptions(items);
    list->SetValueWithoutNotify(index);
    list->RefreshShownValue();
}

// A negative index, such as IndexOf's -1 for a missing text, keeps the current choice.
void Select(engine::Dropdown* list, int index)
{
    if (list == nullptr || index < 0)
        return;
    list->SetValueWithoutNotify(index);
    list->RefreshShownValue();
}

std::optional<int> NumberAt(const engine::Dropdown& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.options.size()))
        return std::nullopt;
    return ReadWholeNumber(list.options[static_cast<std::size_t>(index)].text);
}

// Returns 0 for a null list, an empty one or an entry that is no number, so callers cannot tell
// these from a real 0.
int SelectedNumber(const engine::Dropdown* list)
{
    return list != nullptr ? NumberAt(*list, list->Value()).value_or(0) : 0;
}

// The data manager's answer wins when there is one; otherwise the signed-in user's setting counts,
// and a guest is right-handed.
bool PlayerIsLefty()
{
    if (const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager())
        return manager->GetPlayerHandednessIsLefty();
    const data::User* user =
        accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    return user != nullptr && user->Settings().IsLefty;
}

} // namespace games::setup
