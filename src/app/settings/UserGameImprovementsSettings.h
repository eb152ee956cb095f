#pragma once

#include "app/log/AppLog.h"
#include "engine/core/TypeName.h"
#include "engine/format/Format.h"
#include "games/improvement/ISetupPresetsCollection.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app
{

/// The preset store of one improvement mode: the presets, newest first, and the setup last used.
/// T offers `PresetName()`, `IsCorrect()` and nlohmann-json `to_json` / `from_json`.
///
/// Stored as {"LastGameSettings": preset or null, "Presets": [preset, ...]}.
template <typename T> class UserGameImprovementsSettings : public games::ISetupPresetsCollection<T>
{
  public:
    /// The setup last used in the mode; empty at creation.
    std::optional<T> LastGameSettings;

    [[nodiscard]] const std::vector<T>& Presets() const override { return _presets; }
    /// Replaces the list with a copy of the given presets (newest first).
    void SetPresets(std::span<const T> presets) { _presets.assign(presets.begin(), presets.end()); }

    bool AddPreset(const T& preset) override
    {
        // The namesake goes even when the new preset is refused.
        RemovePreset(preset.PresetName());
        if (!preset.IsCorrect())
        {
            AppLog::LogError(engine::FormatInvariant("Preset {0} with name {1} is not correct", ShortTypeName(),
                                                     preset.PresetName()));
            return false;
        }
        _presets.insert(_presets.begin(), preset);
        return true;
    }

    [[nodiscard]] std::optional<T> GetPreset(std::string_view name) const override
    {
        const auto found = FindPreset(name);
        if (found == _presets.end())
            return std::nullopt;
        return *found;
    }

    bool UpdatePreset(const T& preset) override { return AddPreset(preset); }

    void RemovePreset(std::string_view name) override
    {
        const auto found = FindPreset(name);
        if (found != _presets.end())
            _presets.erase(found);
    }

    [[nodiscard]] nlohmann::ordered_json ToJson() const
    {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["LastGameSettings"] = LastGameSettings ? nlohmann::ordered_json(*LastGameSettings) : nullptr;
        json["Presets"] = nlohmann::ordered_json::array();
        for (const T& preset : _presets)
            json["Presets"].push_back(preset);
        return json;
    }

    /// Fills the store from its stored object; members that are missing (or null) leave the store
    /// as it is. Throws nlohmann::json::exception on a value of the wrong kind.
    void ReadJson(const nlohmann::ordered_json& json)
    {
        if (!json.is_object())
            throw nlohmann::json::type_error::create(302, "a preset store must be a JSON object", &json);
        if (const auto last = json.find("LastGameSettings"); last != json.end())
            LastGameSettings = last->is_null() ? std::nullopt : std::optional<T>(last->template get<T>());
        if (const auto presets = json.find("Presets"); presets != json.end() && !presets->is_null())
            _presets = presets->template get<std::vector<T>>();
    }

  private:
    [[nodiscard]] auto FindPreset(std::string_view name) const
    {
        return std::find_if(_presets.begin(), _presets.end(),
                            [name](const T& preset) { return preset.PresetName() == name; });
    }

    [[nodiscard]] static std::string ShortTypeName()
    {
        const std::string name = engine::TypeName<T>();
        const auto separator = name.rfind("::");
        return separator == std::string::npos ? name : name.substr(separator + 2);
    }

    std::vector<T> _presets;
};

} // namespace app
