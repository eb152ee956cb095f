#pragma once

#include "app/localization/LocalizationManager.h"
#include "engine/core/Assert.h"
#include "engine/ui/Dropdown.h"

#include <map>
#include <string>

namespace app
{

/// Helpers of the in-game settings screen shared with the settings it shows.
class GameSettings
{
  public:
    /// Shows an enumeration setting on a dropdown whose options are localised texts: selects the
    /// first option whose text is the localised text of `val`'s key in `locMap`, else option 0.
    /// Every value the screen shows must have a key in `locMap`.
    template <typename T>
    static void SetDropdownValue(engine::Dropdown& dropdown, const std::map<T, std::string>& locMap, T val)
    {
        const auto key = locMap.find(val);
        engine::Assert(key != locMap.end(), "SetDropdownValue: the value has no text key; add it to the dropdown's "
                                            "localisation map");
        const std::string text = LocalizationManager::GetLocalizedString(key->second);
        int index = 0;
        for (std::size_t i = 0; i < dropdown.options.size(); ++i)
        {
            if (dropdown.options[i].text == text)
            {
                index = static_cast<int>(i);
                break;
            }
        }
        dropdown.SetValue(index);
    }
};

} // namespace app
