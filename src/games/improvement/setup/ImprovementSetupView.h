#pragma once

#include "accounts/LoginManager.h"
#include "app/log/AppLog.h"
#include "app/settings/UserGameImprovementsSettings.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/core/TypeName.h"
#include "engine/format/Format.h"
#include "games/improvement/setup/ImprovementSetupFrame.h"
#include "games/improvement/setup/PresetBarBinding.h"
#include "games/improvement/setup/SetupPresetsView.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace games
{

/// An improvement setup screen over its mode's preset type: the preset bar (official presets,
/// then the user's), the user's collection (the signed-in user's settings, else the guest's entry
/// in the key-value store), showing a saved setup on `Init`, and Reset.
///
/// A mode states its official presets, where its collections live, how a preset is shown
/// (`ApplyPreset`) and read back (`PresetFromScreen`). A preset the screen cannot show is logged
/// and answered by Reset.
template <typename Preset> class ImprovementSetupView : public ImprovementSetupFrame
{
  public:
    using Presets = app::UserGameImprovementsSettings<Preset>;

    /// Prepares the screen; nothing while it is prepared already. `savedSetup` is shown when
    /// given (selected in the bar when it names a bar entry), otherwise the first official preset.
    void Init(const std::optional<Preset>& savedSetup, GameImprovementModel* gameImprovementModel,
              simulation::GameTypeModel* gameTypeModel);

    void OnReset() override;

    /// A preset of the screen's values under that name, distances in yards.
    [[nodiscard]] virtual Preset PresetFromScreen(const std::string& name) const = 0;
    /// The preset collection in use: the signed-in user's, else the guest's; null before `Init`.
    [[nodiscard]] Presets* UserPresets();
    [[nodiscard]] const std::vector<Preset>& OfficialPresets() const { return _officialPresets; }

  protected:
    ImprovementSetupView() = default;
    ImprovementSetupView(const ImprovementSetupView& other) = default;

    // ---- What a mode states --------------------------------------------------------------------

    /// The official presets in bar order; the first is the one Reset selects.
    [[nodiscard]] virtual std::vector<Preset> BuildBarPresets() const = 0;
    /// The signed-in user's collection of this mode.
    [[nodiscard]] virtual Presets& UserCollection(app::UserSettings& settings) const = 0;
    /// The key-value store entry of the guest's collection.
    [[nodiscard]] virtual std::string_view GuestPresetsKey() const = 0;
    /// Whether the bar offers the randomizer entry.
    [[nodiscard]] virtual bool OffersRandomizer() const { return false; }
    /// Binds what the mode adds to the bar, once the bar is set up.
    virtual void BindModeBar(SetupPresetsView& /*bar*/) {}
    /// Shows the preset; throws std::exception when the screen cannot show it.
    virtual void ApplyPreset(const Preset& preset) = 0;
    /// Whether the screen's values may be stored as a preset; a refusal is marked by the mode.
    [[nodiscard]] virtual bool ScreenCanBeStored() { return true; }

    // ---- The preset bar's handlers ------------------------------------------------------------

    void OnPresetSelected(const std::string& key);
    bool OnPresetAdded(const std::string& name);
    bool OnPresetChanged(const std::string& name);
    void OnPresetDeleted(const std::string& name);
    [[nodiscard]] bool CanDelete(const std::string& key) const;
    [[nodiscard]] bool CanUseName(const std::string& key) const;

    /// `ApplyPreset`, with a preset the screen cannot show logged and answered by Reset.
    void ShowPreset(const Preset& preset);

  private:
    void SetupPresetsBar();
    void ShowSavedSetup(const std::optional<Preset>& savedSetup);
    /// Refuses (and logs) a preset that is not correct, else stores it in place of its namesake.
    bool StoreScreenAs(Presets& collection, const std::string& name);
    void StorePresets();
    [[nodiscard]] const Preset* FindPreset(const std::string& key) const;

    std::vector<Preset> _officialPresets;
    Presets _guestPresets;
    /// Whether the bar was set up for a signed-in user (whose collection lives in the user's settings).
    bool _userLoggedIn = false;
    bool _barSetUp = false;
};

// ---- Life cycle ----------------------------------------------------------------------------------

template <typename Preset>
void ImprovementSetupView<Preset>::Init(const std::optional<Preset>& savedSetup,
                                        GameImprovementModel* gameImprovementModel,
                                        simulation::GameTypeModel* gameTypeModel)
{
    if (IsInited())
        return;
    BeginInit(gameImprovementModel, gameTypeModel);
    SetupPresetsView* bar = Frame().presetBar.Get();
    if (bar != nullptr && !bar->IsInited())
        SetupPresetsBar();
    ShowSavedSetup(savedSetup);
    EndInit(gameTypeModel);
}

template <typename Preset> void ImprovementSetupView<Preset>::ShowSavedSetup(const std::optional<Preset>& savedSetup)
{
    // Showing the saved setup is no choice of the user: nothing is recorded or stored on the way,
    // so a last setup that is no bar entry survives and opening the screen sends no update.
    SetupPresetsView* bar = Frame().presetBar.Get();
    _quietSelection = true;
    if (bar != nullptr)
        bar->SetDefaultOption();
    else if (!_officialPresets.empty())
        ShowPreset(_officialPresets.front());
    if (savedSetup && (bar == nullptr || !bar->SetPreset(savedSetup->PresetName())))
    {
        if (bar != nullptr)
            bar->ResetView();
        ShowPreset(*savedSetup);
    }
    _quietSelection = false;
}

template <typename Preset> void ImprovementSetupView<Preset>::OnReset()
{
    if (SetupPresetsView* bar = Frame().presetBar.Get())
        bar->SetDefaultOption();
    else if (!_officialPresets.empty())
        ShowPreset(_officialPresets.front());
    TakeSnapshot();
}

template <typename Preset> void ImprovementSetupView<Preset>::ShowPreset(const Preset& preset)
{
    try
    {
        ApplyPreset(preset);
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogException(error);
        // Reset shows the first official preset, which fits the screen; never reset from it, so
        // this cannot recurse.
        if (_officialPresets.empty() || preset.PresetName() != _officialPresets.front().PresetName())
            OnReset();
    }
    RefreshApplyButton();
}

// ---- Presets -------------------------------------------------------------------------------------

template <typename Preset> typename ImprovementSetupView<Preset>::Presets* ImprovementSetupView<Preset>::UserPresets()
{
    if (!_barSetUp)
        return nullptr;
    if (_userLoggedIn)
    {
        data::User* user = accounts::LoginManager::CurrentUserData();
        return user != nullptr ? &UserCollection(user->Settings()) : nullptr;
    }
    return &_guestPresets;
}

template <typename Preset> void ImprovementSetupView<Preset>::SetupPresetsBar()
{
    _officialPresets = BuildBarPresets();
    _userLoggedIn = accounts::LoginManager::IsUserLoggedIn() && accounts::LoginManager::CurrentUserData() != nullptr;
    if (!_userLoggedIn)
        _guestPresets = ReadGuestSetupPresets<Preset>(GuestPresetsKey());
    _barSetUp = true;

    SetupPresetsView* bar = Frame().presetBar.Get();
    std::vector<std::string> officialNames;
    for (const auto& preset : _officialPresets)
        officialNames.push_back(preset.PresetName());
    std::vector<std::string> userNames;
    if (const auto* collection = UserPresets())
        for (const auto& preset : collection->Presets())
            userNames.push_back(preset.PresetName());
    bar->Init(officialNames, userNames, OffersRandomizer());

    BindPresetBar(*bar, this,
                  PresetBarHandlers<ImprovementSetupView>{
                      &ImprovementSetupView::OnPresetAdded, &ImprovementSetupView::OnPresetChanged,
                      &ImprovementSetupView::OnPresetDeleted, &ImprovementSetupView::OnPresetSelected,
                      &ImprovementSetupView::CanDelete, &ImprovementSetupView::CanUseName});
    BindModeBar(*bar);
}

template <typename Preset> const Preset* ImprovementSetupView<Preset>::FindPreset(const std::string& key) const
{
    return FindPresetByName(std::span(std::as_const(_officialPresets)),
                            const_cast<ImprovementSetupView*>(this)->UserPresets(), key);
}

template <typename Preset> void ImprovementSetupView<Preset>::OnPresetSelected(const std::string& key)
{
    const Preset* found = FindPreset(key);
    if (found == nullptr)
        return;
    const Preset preset = *found;
    ShowPreset(preset);
    if (_quietSelection)
        return;
    if (_userLoggedIn)
        if (auto* collection = UserPresets())
            collection->LastGameSettings = preset;
    StorePresets();
}

template <typename Preset> bool ImprovementSetupView<Preset>::OnPresetAdded(const std::string& name)
{
    auto* collection = UserPresets();
    return collection != nullptr && ScreenCanBeStored() && StoreScreenAs(*collection, name);
}

template <typename Preset> bool ImprovementSetupView<Preset>::OnPresetChanged(const std::string& name)
{
    auto* collection = UserPresets();
    if (collection == nullptr || !collection->GetPreset(name))
        return true;
    return ScreenCanBeStored() && StoreScreenAs(*collection, name);
}

template <typename Preset>
bool ImprovementSetupView<Preset>::StoreScreenAs(Presets& collection, const std::string& name)
{
    const Preset preset = PresetFromScreen(name);
    // Checked before the collection sees it: the collection drops the namesake of a refused
    // preset, and a stored one must survive a refused change.
    if (!preset.IsCorrect())
    {
        std::string typeName = engine::TypeName<Preset>();
        if (const auto separator = typeName.rfind("::"); separator != std::string::npos)
            typeName.erase(0, separator + 2);
        app::AppLog::LogError(engine::FormatInvariant("Preset {0} with name {1} is not correct", typeName, name));
        return false;
    }
    (void)collection.AddPreset(preset);
    StorePresets();
    return true;
}

template <typename Preset> void ImprovementSetupView<Preset>::OnPresetDeleted(const std::string& name)
{
    if (auto* collection = UserPresets())
        collection->RemovePreset(name);
    StorePresets();
    if (SetupPresetsView* bar = Frame().presetBar.Get())
        bar->SetDefaultOption();
}

template <typename Preset> bool ImprovementSetupView<Preset>::CanDelete(const std::string& key) const
{
    auto* collection = const_cast<ImprovementSetupView*>(this)->UserPresets();
    return collection != nullptr && collection->GetPreset(key).has_value();
}

template <typename Preset> bool ImprovementSetupView<Preset>::CanUseName(const std::string& key) const
{
    if (key.empty())
        return false;
    return std::none_of(_officialPresets.begin(), _officialPresets.end(),
                        [&](const Preset& preset) { return preset.PresetName() == key; });
}

template <typename Preset> void ImprovementSetupView<Preset>::StorePresets()
{
    StoreSetupPresets(_userLoggedIn, _guestPresets, GuestPresetsKey());
}

} // namespace games
