#pragma once

#include "app/localization/LocalizationManager.h"
#include "app/settings/UserGameImprovementsSettings.h"
#include "app/settings/UserIngameSettings.h"
#include "engine/math/Color.h"
#include "games/improvement/BagMappingSetupPreset.h"
#include "games/improvement/skills/SkillsAssessmentSetupPreset.h"
#include "games/improvement/WedgeMatrixSetupPreset.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app
{

/// The settings of one user, kept as JSON text in the user's row.
///
/// Stored form (keys in this order): "ColoredUser" {id: "RRGGBB"}, "Localization" (integer),
/// "IsLefty", "IsMetricDistancesEnabled", "IsMetricSpeedsEnabled", "IsCelsiusTemperatureEnabled"
/// (booleans), "IngameSettings", "SASettings", "BMSettings", "WMSettings" (objects). Every range
/// setting is {"Value": v}; blocked flags are never written. Reading fills a default object: a
/// missing key keeps its default, an unknown key is ignored.
class UserSettings
{
  public:
    /// Account id (the row's MorvaneId) to colour "RRGGBB", in the order the users got them.
    using ColoredUserMap = std::vector<std::pair<std::string, std::string>>;

    /// Defaults; the language is the one current now.
    UserSettings();

    LocalizationManager::Localization Localization;
    bool IsLefty = false;
    /// The unit flags; changed through the units service only.
    bool IsMetricDistancesEnabled = false;
    bool IsMetricSpeedsEnabled = false;
    bool IsCelsiusTemperatureEnabled = false;

    [[nodiscard]] UserIngameSettings& IngameSettings() { return _ingameSettings; }
    [[nodiscard]] const UserIngameSettings& IngameSettings() const { return _ingameSettings; }
    [[nodiscard]] UserGameImprovementsSettings<games::SkillsAssessmentSetupPreset>& SASettings() { return _saSettings; }
    [[nodiscard]] const UserGameImprovementsSettings<games::SkillsAssessmentSetupPreset>& SASettings() const
    {
        return _saSettings;
    }
    [[nodiscard]] UserGameImprovementsSettings<games::BagMappingSetupPreset>& BMSettings() { return _bmSettings; }
    [[nodiscard]] const UserGameImprovementsSettings<games::BagMappingSetupPreset>& BMSettings() const
    {
        return _bmSettings;
    }
    [[nodiscard]] UserGameImprovementsSettings<games::WedgeMatrixSetupPreset>& WMSettings() { return _wmSettings; }
    [[nodiscard]] const UserGameImprovementsSettings<games::WedgeMatrixSetupPreset>& WMSettings() const
    {
        return _wmSettings;
    }

    [[nodiscard]] const ColoredUserMap& ColoredUser() const { return _coloredUser; }

    // Colours. The screens call these on the master user's settings only. Colours are compared by
    // their "RRGGBB" text, so alpha never counts.

    /// The user's colour; a user without a readable one gets the first palette colour nobody
    /// holds (the offline colour when all are taken), which is then recorded for the id (not for
    /// a null id). Nothing is saved here.
    [[nodiscard]] engine::Color GetUserColor(std::optional<std::string_view> morvaneId);
    /// Records the colour; when the id had one already, the master user is saved and the
    /// colour-changed notice raised.
    void SetUserColor(std::string_view morvaneId, const engine::Color& color);
    [[nodiscard]] bool IsColorUsed(const engine::Color& color) const;
    /// Removes the id's colour (if any) and saves the master user.
    void ClearUserColor(std::string_view morvaneId);
    /// Clears the colour of every id not among usedIds, one save per id removed.
    void CheckFreeColors(std::span<const std::string> usedIds);

    /// Where the palette comes from.
    static constexpr std::string_view ColorSettingsPath = "Configs/ScriptableObjects/ColorSettings";

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Compact JSON text of `ToJson`.
    [[nodiscard]] std::string ToJsonText() const;
    /// Reads stored settings over the defaults. Throws nlohmann::json::exception on text that is
    /// not JSON or on a value of the wrong kind.
    [[nodiscard]] static UserSettings FromJson(const nlohmann::ordered_json& json);
    [[nodiscard]] static UserSettings FromJsonText(std::string_view text);

  private:
    [[nodiscard]] const std::string* FindColor(std::string_view morvaneId) const;
    void StoreColor(std::string_view morvaneId, std::string rgb);
    [[nodiscard]] engine::Color ChooseDefaultColor() const;

    UserIngameSettings _ingameSettings;
    UserGameImprovementsSettings<games::SkillsAssessmentSetupPreset> _saSettings;
    UserGameImprovementsSettings<games::BagMappingSetupPreset> _bmSettings;
    UserGameImprovementsSettings<games::WedgeMatrixSetupPreset> _wmSettings;
    ColoredUserMap _coloredUser;
};

} // namespace app
