#pragma once

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/settings/UserGameImprovementsSettings.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/io/JsonText.h"
#include "engine/storage/KeyValueStore.h"
#include "games/improvement/setup/SetupPresetsView.h"

#include <span>
#include <string>
#include <string_view>

namespace games
{

/// The host screen's answers to the preset bar, as members of the screen `View`.
template <typename View> struct PresetBarHandlers
{
    bool (View::*Added)(const std::string&);
    bool (View::*Changed)(const std::string&);
    void (View::*Deleted)(const std::string&);
    void (View::*Selected)(const std::string&);
    bool (View::*CanDelete)(const std::string&) const;
    bool (View::*CanUseName)(const std::string&) const;
};

/// Points the bar's callbacks at the screen's handlers. The callbacks hold the screen through a
/// Ref, so a bar that outlives its screen answers "no" and does nothing.
template <typename View> void BindPresetBar(SetupPresetsView& bar, View* view, const PresetBarHandlers<View>& handlers)
{
    const engine::Ref<View> self(view);
    bar.OnPresetAdded = [self, handler = handlers.Added](const std::string& name)
    {
        View* live = self.Get();
        return live != nullptr && (live->*handler)(name);
    };
    bar.OnPresetChanged = [self, handler = handlers.Changed](const std::string& name)
    {
        View* live = self.Get();
        return live != nullptr && (live->*handler)(name);
    };
    bar.OnPresetDeleted = [self, handler = handlers.Deleted](const std::string& name)
    {
        if (View* live = self.Get())
            (live->*handler)(name);
    };
    bar.OnPresetSelected = [self, handler = handlers.Selected](const std::string& key)
    {
        if (View* live = self.Get())
            (live->*handler)(key);
    };
    bar.CanDeleteCheck = [self, handler = handlers.CanDelete](const std::string& key)
    {
        const View* live = self.Get();
        return live != nullptr && (live->*handler)(key);
    };
    bar.CanUseNameCheck = [self, handler = handlers.CanUseName](const std::string& key)
    {
        const View* live = self.Get();
        return live != nullptr && (live->*handler)(key);
    };
}

/// The preset named `name`: official presets first, then the user's; null when neither holds it.
template <typename Preset>
const Preset* FindPresetByName(std::span<const Preset> official, const app::UserGameImprovementsSettings<Preset>* user,
                               const std::string& name)
{
    for (const auto& preset : official)
        if (preset.PresetName() == name)
            return &preset;
    if (user == nullptr)
        return nullptr;
    for (const auto& preset : user->Presets())
        if (preset.PresetName() == name)
            return &preset;
    return nullptr;
}

/// Persists the presets: a signed-in user's travel with the user record; a guest's are written
/// to the key-value store under `guestKey`.
template <typename Preset>
void StoreSetupPresets(bool userLoggedIn, const app::UserGameImprovementsSettings<Preset>& guestPresets,
                       std::string_view guestKey)
{
    if (userLoggedIn)
    {
        accounts::LoginManager::UpdateUser();
        return;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetString(guestKey, guestPresets.ToJson().dump());
    (void)store.Save();
}

/// The guest collection stored under `guestKey`; empty when the entry is missing, empty or
/// unreadable (logged). Guests record no last setup, so a stored one is dropped.
template <typename Preset> app::UserGameImprovementsSettings<Preset> ReadGuestSetupPresets(std::string_view guestKey)
{
    app::UserGameImprovementsSettings<Preset> presets;
    const std::string text = engine::KeyValueStore::Instance().GetString(guestKey);
    if (text.empty())
        return presets;
    std::string reason;
    const auto json = engine::ParseJsonText<nlohmann::ordered_json>(text, reason);
    if (!json)
    {
        app::AppLog::LogError(
            engine::FormatInvariant("The stored guest presets {0}; starting without presets", reason));
        return presets;
    }
    try
    {
        presets.ReadJson(*json);
    }
    catch (const nlohmann::json::exception& error)
    {
        app::AppLog::LogError(
            engine::FormatInvariant("The stored guest presets are unreadable ({0}); starting without presets",
                                    engine::DescribeJsonError(error)));
        return {};
    }
    presets.LastGameSettings.reset();
    return presets;
}

} // namespace games
