#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"

#include "accounts/LoginManager.h"
#include "app/core/ClubExtensions.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/format/Format.h"
#include "engine/io/JsonText.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/setup/PresetBarBinding.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "hud/settings/UISaversContainer.h"
#include "hud/views/ClubSelectionDropdown.h"
#include "hud/views/SwingSelectionDropdown.h"
#include "simulation/clubs/Club.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>
#include <utility>

namespace games
{

namespace
{

std::vector<std::string> NumberTexts(int first, int last)
{
    std::vector<std::string> texts;
    for (int value = first; value <= last; ++value)
        texts.push_back(std::to_string(value));
    return texts;
}

std::optional<int> ReadWholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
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

/// The option of that text; -1 when the list has none.
int IndexOfText(const engine::Dropdown& list, std::string_view text)
{
    for (std::size_t i = 0; i < list.options.size(); ++i)
        if (list.options[i].text == text)
            return static_cast<int>(i);
    return -1;
}

/// Selects the option showing the number; throws when the list has none, so that a preset the
/// screen cannot show is answered by the built-in one.
void SelectNumber(engine::Dropdown* list, int number)
{
    if (list == nullptr)
        return;
    const int index = IndexOfText(*list, std::to_string(number));
    if (index < 0)
        throw std::out_of_range(engine::FormatInvariant("no option {0} to select", number));
    list->SetValueWithoutNotify(index);
    list->RefreshShownValue();
}

template <typename Handler> engine::SubscriptionId Listen(engine::Dropdown* list, Handler handler)
{
    return list != nullptr ? list->onValueChanged.AddListener(std::move(handler)) : 0;
}

void SetInteractable(engine::Dropdown* list, bool interactable)
{
    if (list != nullptr)
        list->SetInteractable(interactable);
}

/// Marks every slot whose value occurs more than once; true when no value repeats.
template <typename Slot, typename Key>
bool MarkRepeated(std::span<const engine::Ref<Slot>> slots, int count, const std::vector<Key>& values)
{
    std::map<Key, int> occurrences;
    for (int i = 0; i < count; ++i)
        ++occurrences[values[static_cast<std::size_t>(i)]];
    bool correct = true;
    for (int i = 0; i < count; ++i)
    {
        if (occurrences[values[static_cast<std::size_t>(i)]] < 2)
            continue;
        correct = false;
        if (Slot* slot = slots[static_cast<std::size_t>(i)].Get())
            slot->ShowError(true);
    }
    return correct;
}

} // namespace

const std::vector<std::string>& WedgeMatrixSetupView::ShotsPerTargetItems()
{
    static const std::vector<std::string> items = NumberTexts(3, 10);
    return items;
}

const std::vector<std::string>& WedgeMatrixSetupView::BestShotsSelectedItems()
{
    static const std::vector<std::string> items = NumberTexts(3, 10);
    return items;
}

const std::vector<std::string>& WedgeMatrixSetupView::NumberOfClubsItems()
{
    static const std::vector<std::string> items = NumberTexts(1, kClubSlotCount);
    return items;
}

const std::vector<std::string>& WedgeMatrixSetupView::NumberOfSwingTypesItems()
{
    static const std::vector<std::string> items = NumberTexts(1, kSwingSlotCount);
    return items;
}

const std::vector<std::string>& WedgeMatrixSetupView::ClubsItemsDefault()
{
    static const std::vector<std::string> items = WedgeMatrixSetupPreset::GetDefault().Clubs;
    return items;
}

// ---- Life cycle ----------------------------------------------------------------------------------

void WedgeMatrixSetupView::Start()
{
    if (_buttonsBound)
        return;
    _buttonsBound = true;
    const engine::Ref<WedgeMatrixSetupView> self(this);
    if (engine::Button* reset = _resetButton.Get())
        reset->onClick.AddListener(
            [self]
            {
                if (WedgeMatrixSetupView* live = self.Get())
                    live->OnResetButtonClicked();
            });
    if (engine::Button* apply = _applyButton.Get())
        apply->onClick.AddListener(
            [self]
            {
                if (WedgeMatrixSetupView* live = self.Get())
                    live->OnApplyButtonClicked();
            });
}

void WedgeMatrixSetupView::OnDestroy() { RemoveListeners(); }

void WedgeMatrixSetupView::Init(const std::optional<WedgeMatrixSetupPreset>& savedSetup,
                                GameImprovementModel* gameImprovementModel, simulation::GameTypeModel* gameTypeModel)
{
    if (_inited)
        return;
    _gameImprovementModel = gameImprovementModel;
    _gameTypeModel = gameTypeModel;
    _gameConfigured = false;
    RemoveListeners();
    const engine::Ref<WedgeMatrixSetupView> self(this);
    _shotsListener = Listen(_shotsPerPointPopup.Get(),
                            [self](int index)
                            {
                                if (WedgeMatrixSetupView* live = self.Get())
                                    live->OnShotsPerPointChanged(index);
                            });
    _numberOfClubsListener = Listen(_numberOfClubsPopup.Get(),
                                    [self](int index)
                                    {
                                        if (WedgeMatrixSetupView* live = self.Get())
                                            live->OnNumberOfClubsChanged(index);
                                    });
    _numberOfSwingsListener = Listen(_numberOfSwingTypesPopup.Get(),
                                     [self](int index)
                                     {
                                         if (WedgeMatrixSetupView* live = self.Get())
                                             live->OnNumberOfSwingTypesChanged(index);
                                     });
    _swingChangedListener = hud::SwingSelectionDropdown::OnValueChanged().Subscribe(
        [self]
        {
            if (WedgeMatrixSetupView* live = self.Get())
                live->RefreshApplyButton();
        });

    Fill(_bestShotsSelectedPopup.Get(), BestShotsSelectedItems(), BestShotsSelectedDefault);
    Fill(_shotsPerPointPopup.Get(), ShotsPerTargetItems(), ShotsPerPointDefault);
    Fill(_numberOfClubsPopup.Get(), NumberOfClubsItems(), kClubSlotCount - 1);
    Fill(_numberOfSwingTypesPopup.Get(), NumberOfSwingTypesItems(), kSwingSlotCount - 1);

    SetupPresetsView* bar = _presetsView.Get();
    if (bar != nullptr && !bar->IsInited())
    {
        FillOfficialPresets();
        InitPresetsView();
    }

    // Showing the saved setup is no choice of the user: nothing is recorded or stored on the way,
    // so a last setup that is no bar entry survives and opening the screen sends no update.
    _quietSelection = true;
    if (bar != nullptr)
        bar->SetDefaultOption();
    else if (!_officialMorvanePresets.empty())
        ApplyPreset(_officialMorvanePresets.front());
    if (savedSetup && (bar == nullptr || !bar->SetPreset(savedSetup->PresetName())))
    {
        if (bar != nullptr)
            bar->ResetView();
        ApplyPreset(*savedSetup);
    }
    _quietSelection = false;

    for (const auto& slot : _clubsPopups)
        if (hud::ClubSelectionDropdown* live = slot.Get())
            live->Init(gameTypeModel);
    SaveUISavers();
    HookBackButtons(true);
    _inited = true;
    RefreshApplyButton();
}

void WedgeMatrixSetupView::Deinit()
{
    for (const auto& slot : _clubsPopups)
        if (hud::ClubSelectionDropdown* live = slot.Get())
            live->SetInteractable(true);
    for (const auto& slot : _swingsPopups)
        if (hud::SwingSelectionDropdown* live = slot.Get())
            live->SetInteractable(true);
    if (SetupPresetsView* bar = _presetsView.Get())
        bar->BlockView(false);
    RemoveListeners();
    HookBackButtons(false);
    _gameConfigured = false;
    _inited = false;
}

void WedgeMatrixSetupView::Reinit()
{
    SetControlsInteractable(true);
    if (SetupPresetsView* bar = _presetsView.Get())
        bar->BlockView(false);
    _gameConfigured = false;
    _inited = false;
}

void WedgeMatrixSetupView::BlockTarget(int index, bool block)
{
    if (index < 0 || index >= kClubSlotCount)
        return;
    if (hud::ClubSelectionDropdown* slot = _clubsPopups[static_cast<std::size_t>(index)].Get())
        slot->SetInteractable(!block);
}

void WedgeMatrixSetupView::Show() { UIScreen::Show(); }

void WedgeMatrixSetupView::Hide() { UIScreen::Hide(); }

bool WedgeMatrixSetupView::OnClose()
{
    if (_inited)
        ReturnUISavers();
    return true;
}

void WedgeMatrixSetupView::RemoveListeners()
{
    const auto remove = [](const engine::Ref<engine::Dropdown>& list, engine::SubscriptionId& id)
    {
        if (engine::Dropdown* live = list.Get(); live != nullptr && id != 0)
            live->onValueChanged.RemoveListener(id);
        id = 0;
    };
    remove(_shotsPerPointPopup, _shotsListener);
    remove(_numberOfClubsPopup, _numberOfClubsListener);
    remove(_numberOfSwingTypesPopup, _numberOfSwingsListener);
    if (_swingChangedListener != 0)
        hud::SwingSelectionDropdown::OnValueChanged().Unsubscribe(_swingChangedListener);
    _swingChangedListener = 0;
}

void WedgeMatrixSetupView::HookBackButtons(bool restore)
{
    const engine::Ref<WedgeMatrixSetupView> self(this);
    SetBackButtonListener(
        [self, restore]
        {
            if (WedgeMatrixSetupView* live = self.Get(); live != nullptr && restore)
                live->ReturnUISavers();
            if (app::ScreenController* controller = app::ScreenController::Instance())
                controller->Back();
        });
}

void WedgeMatrixSetupView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    for (auto& slot : _clubsPopups)
        slot = map.Remap(slot);
    for (auto& slot : _swingsPopups)
        slot = map.Remap(slot);
    _shotsPerPointPopup = map.Remap(_shotsPerPointPopup);
    _bestShotsSelectedPopup = map.Remap(_bestShotsSelectedPopup);
    _numberOfClubsPopup = map.Remap(_numberOfClubsPopup);
    _numberOfSwingTypesPopup = map.Remap(_numberOfSwingTypesPopup);
    _handnessSlider = map.Remap(_handnessSlider);
    _distanceSlider = map.Remap(_distanceSlider);
    _resetButton = map.Remap(_resetButton);
    _applyButton = map.Remap(_applyButton);
    _presetsView = map.Remap(_presetsView);
    uiSaversContainer = map.Remap(uiSaversContainer);
    _shotsListener = 0;
    _numberOfClubsListener = 0;
    _numberOfSwingsListener = 0;
    _swingChangedListener = 0;
    _buttonsBound = false;
}

// ---- Presets -------------------------------------------------------------------------------------

void WedgeMatrixSetupView::FillOfficialPresets()
{
    WedgeMatrixSetupPreset official{std::string(kOfficialPresetKey)};
    official.ShotsPerPoint = *ReadWholeNumber(ShotsPerTargetItems()[ShotsPerPointDefault]);
    official.BestShotsSelected = *ReadWholeNumber(BestShotsSelectedItems()[BestShotsSelectedDefault]);
    official.IsLefty = IsLeftyDefault;
    official.IsTotal = IsTotalDefault;
    official.Clubs = ClubsItemsDefault();
    official.SwingTypeList = {SwingTypes::OneQuarter, SwingTypes::Half, SwingTypes::ThreeQuarters, SwingTypes::Full};
    _officialMorvanePresets = {official};
}

app::UserGameImprovementsSettings<WedgeMatrixSetupPreset>* WedgeMatrixSetupView::UserPresets()
{
    if (!_barSetUp)
        return nullptr;
    if (_userLoggedIn)
    {
        data::User* user = accounts::LoginManager::CurrentUserData();
        return user != nullptr ? &user->Settings().WMSettings() : nullptr;
    }
    return &_guestPresets;
}

app::UserGameImprovementsSettings<WedgeMatrixSetupPreset> WedgeMatrixSetupView::ReadGuestPresets()
{
    app::UserGameImprovementsSettings<WedgeMatrixSetupPreset> presets;
    const std::string text = engine::KeyValueStore::Instance().GetString(NoLoggedInUserPresetsKey);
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
    // Guests record no last setup.
    presets.LastGameSettings.reset();
    return presets;
}

void WedgeMatrixSetupView::InitPresetsView()
{
    _userLoggedIn = accounts::LoginManager::IsUserLoggedIn() && accounts::LoginManager::CurrentUserData() != nullptr;
    if (!_userLoggedIn)
        _guestPresets = ReadGuestPresets();
    _barSetUp = true;

    SetupPresetsView* bar = _presetsView.Get();
    std::vector<std::string> officialNames;
    for (const auto& preset : _officialMorvanePresets)
        officialNames.push_back(preset.PresetName());
    std::vector<std::string> userNames;
    if (const auto* collection = UserPresets())
        for (const auto& preset : collection->Presets())
            userNames.push_back(preset.PresetName());
    bar->Init(officialNames, userNames, false);

    BindPresetBar(*bar, this,
                  PresetBarHandlers<WedgeMatrixSetupView>{
                      &WedgeMatrixSetupView::OnPresetAddedHandler, &WedgeMatrixSetupView::OnPresetChangedHandler,
                      &WedgeMatrixSetupView::OnPresetDeletedHandler, &WedgeMatrixSetupView::OnPresetSelectedHandler,
                      &WedgeMatrixSetupView::CanDeletePreset, &WedgeMatrixSetupView::CanUseNameCheck});
}

const WedgeMatrixSetupPreset* WedgeMatrixSetupView::FindPreset(const std::string& name) const
{
    return FindPresetByName(std::span(std::as_const(_officialMorvanePresets)),
                            const_cast<WedgeMatrixSetupView*>(this)->UserPresets(), name);
}

void WedgeMatrixSetupView::OnPresetSelectedHandler(const std::string& name)
{
    const WedgeMatrixSetupPreset* found = FindPreset(name);
    if (found == nullptr)
        return;
    const WedgeMatrixSetupPreset preset = *found;
    ApplyPreset(preset);
    if (_quietSelection)
        return;
    if (_userLoggedIn)
        if (auto* collection = UserPresets())
            collection->LastGameSettings = preset;
    SavePresets();
}

bool WedgeMatrixSetupView::OnPresetAddedHandler(const std::string& name)
{
    auto* collection = UserPresets();
    if (collection == nullptr || !CheckCurrentSetupIsCorrect())
        return false;
    const WedgeMatrixSetupPreset preset = PresetFromScreen(name);
    // Checked before the store sees it: the store drops the namesake of a refused preset.
    if (!preset.IsCorrect())
    {
        app::AppLog::LogError(
            engine::FormatInvariant("Preset {0} with name {1} is not correct", "WedgeMatrixSetupPreset", name));
        return false;
    }
    (void)collection->AddPreset(preset);
    SavePresets();
    return true;
}

bool WedgeMatrixSetupView::OnPresetChangedHandler(const std::string& name)
{
    auto* collection = UserPresets();
    if (collection == nullptr || !collection->GetPreset(name))
        return true;
    if (!CheckCurrentSetupIsCorrect())
        return false;
    const WedgeMatrixSetupPreset preset = PresetFromScreen(name);
    if (!preset.IsCorrect())
    {
        app::AppLog::LogError(
            engine::FormatInvariant("Preset {0} with name {1} is not correct", "WedgeMatrixSetupPreset", name));
        return false;
    }
    (void)collection->AddPreset(preset);
    SavePresets();
    return true;
}

void WedgeMatrixSetupView::OnPresetDeletedHandler(const std::string& name)
{
    if (auto* collection = UserPresets())
        collection->RemovePreset(name);
    SavePresets();
    if (SetupPresetsView* bar = _presetsView.Get())
        bar->SetDefaultOption();
}

bool WedgeMatrixSetupView::CanDeletePreset(const std::string& name) const
{
    auto* collection = const_cast<WedgeMatrixSetupView*>(this)->UserPresets();
    return collection != nullptr && collection->GetPreset(name).has_value();
}

bool WedgeMatrixSetupView::CanUseNameCheck(const std::string& name) const
{
    return !name.empty() && name != kOfficialPresetKey;
}

void WedgeMatrixSetupView::SavePresets() { StoreSetupPresets(_userLoggedIn, _guestPresets, NoLoggedInUserPresetsKey); }

// ---- Screen values -------------------------------------------------------------------------------

void WedgeMatrixSetupView::ApplyPreset(const WedgeMatrixSetupPreset& preset)
{
    try
    {
        if (preset.Clubs.size() > _clubsPopups.size() || preset.SwingTypeList.size() > _swingsPopups.size())
            throw std::out_of_range(engine::FormatInvariant(
                "the preset {0} holds {1} clubs and {2} swing lengths for {3} and {4} slots", preset.PresetName(),
                preset.Clubs.size(), preset.SwingTypeList.size(), _clubsPopups.size(), _swingsPopups.size()));
        for (std::size_t i = 0; i < preset.Clubs.size(); ++i)
        {
            const simulation::ClubInfo club = simulation::Club::GetClubInfoFromUniqueId(preset.Clubs[i]);
            if (app::ClubExtensions::IsPutterClub(club))
                continue;
            if (hud::ClubSelectionDropdown* slot = _clubsPopups[i].Get())
            {
                slot->OnClubSelected(club);
                slot->SetInteractable(true);
            }
        }
        for (std::size_t i = 0; i < preset.SwingTypeList.size(); ++i)
            if (hud::SwingSelectionDropdown* slot = _swingsPopups[i].Get())
            {
                slot->OnSwingSelected(preset.SwingTypeList[i]);
                slot->SetInteractable(true);
            }
        SelectNumber(_shotsPerPointPopup.Get(), preset.ShotsPerPoint);
        if (const engine::Dropdown* shots = _shotsPerPointPopup.Get())
            OnShotsPerPointChanged(shots->Value());
        SelectNumber(_bestShotsSelectedPopup.Get(), preset.BestShotsSelected);
        SelectNumber(_numberOfClubsPopup.Get(), static_cast<int>(preset.Clubs.size()));
        if (const engine::Dropdown* clubs = _numberOfClubsPopup.Get())
            OnNumberOfClubsChanged(clubs->Value());
        SelectNumber(_numberOfSwingTypesPopup.Get(), static_cast<int>(preset.SwingTypeList.size()));
        if (const engine::Dropdown* swings = _numberOfSwingTypesPopup.Get())
            OnNumberOfSwingTypesChanged(swings->Value());
        if (engine::Slider* handedness = _handnessSlider.Get())
            handedness->SetValue(preset.IsLefty ? 0.0f : 1.0f);
        if (engine::Slider* distance = _distanceSlider.Get())
            distance->SetValue(preset.IsTotal ? 1.0f : 0.0f);
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogException(error);
        // The built-in preset fits the screen, so this cannot recurse further.
        if (preset.PresetName() != kOfficialPresetKey)
            OnResetButtonClicked();
    }
    RefreshApplyButton();
}

std::vector<SwingTypes> WedgeMatrixSetupView::CurrentSwingList() const
{
    const int count = std::clamp(SelectedNumber(_numberOfSwingTypesPopup), 0, kSwingSlotCount);
    std::vector<SwingTypes> swings;
    for (int i = 0; i < count; ++i)
    {
        const hud::SwingSelectionDropdown* slot = _swingsPopups[static_cast<std::size_t>(i)].Get();
        if (slot != nullptr && slot->SwingType())
            swings.push_back(*slot->SwingType());
    }
    return swings;
}

std::vector<WedgeMatrixPointSetup> WedgeMatrixSetupView::GetCurrentTargetSetups() const
{
    const std::vector<SwingTypes> swings = CurrentSwingList();
    const int count = std::clamp(SelectedNumber(_numberOfClubsPopup), 0, kClubSlotCount);
    std::vector<WedgeMatrixPointSetup> setups;
    for (int i = 0; i < count; ++i)
    {
        const hud::ClubSelectionDropdown* slot = _clubsPopups[static_cast<std::size_t>(i)].Get();
        setups.emplace_back(slot != nullptr ? slot->ClubInfo() : simulation::ClubInfo{}, swings);
    }
    return setups;
}

bool WedgeMatrixSetupView::CheckCurrentSetupIsCorrect()
{
    const int clubCount = std::clamp(SelectedNumber(_numberOfClubsPopup), 0, kClubSlotCount);
    std::vector<std::string> clubIds;
    for (const auto& slot : _clubsPopups)
        clubIds.push_back(slot.Get() != nullptr ? slot->ClubInfo().UniqueId() : std::string());
    const bool clubsCorrect = MarkRepeated<hud::ClubSelectionDropdown>(std::span(_clubsPopups), clubCount, clubIds);

    // An empty selection is a value of its own: two empty slots repeat it.
    const int swingCount = std::clamp(SelectedNumber(_numberOfSwingTypesPopup), 0, kSwingSlotCount);
    std::vector<int> swings;
    for (const auto& slot : _swingsPopups)
    {
        const hud::SwingSelectionDropdown* live = slot.Get();
        swings.push_back(live != nullptr && live->SwingType() ? static_cast<int>(*live->SwingType()) : -1);
    }
    const bool swingsCorrect = MarkRepeated<hud::SwingSelectionDropdown>(std::span(_swingsPopups), swingCount, swings);
    return clubsCorrect && swingsCorrect;
}

WedgeMatrixSetupPreset WedgeMatrixSetupView::PresetFromScreen(const std::string& name) const
{
    WedgeMatrixSetupPreset preset(name);
    preset.ShotsPerPoint = SelectedNumber(_shotsPerPointPopup);
    preset.BestShotsSelected = SelectedNumber(_bestShotsSelectedPopup);
    preset.IsLefty = IsLeftySelected();
    preset.IsTotal = IsTotalSelected();
    const std::vector<WedgeMatrixPointSetup> setups = GetCurrentTargetSetups();
    for (const auto& setup : setups)
        preset.Clubs.push_back(setup.ClubInfo.UniqueId());
    preset.SwingTypeList = CurrentSwingList();
    return preset;
}

int WedgeMatrixSetupView::SelectedNumber(const engine::Ref<engine::Dropdown>& list) const
{
    const engine::Dropdown* live = list.Get();
    if (live == nullptr || live->Value() < 0 || live->Value() >= static_cast<int>(live->options.size()))
        return 0;
    return ReadWholeNumber(live->options[static_cast<std::size_t>(live->Value())].text).value_or(0);
}

bool WedgeMatrixSetupView::IsLeftySelected() const
{
    const engine::Slider* handedness = _handnessSlider.Get();
    return handedness != nullptr && handedness->Value() <= 0.0f;
}

bool WedgeMatrixSetupView::IsTotalSelected() const
{
    const engine::Slider* distance = _distanceSlider.Get();
    return distance == nullptr || distance->Value() >= 1.0f;
}

bool WedgeMatrixSetupView::IsGameRunning() const
{
    if (_gameConfigured)
        return true;
    return _gameImprovementModel != nullptr && _gameImprovementModel->WedgeMatrixGameData &&
           !_gameImprovementModel->WedgeMatrixGameData->Points.empty();
}

bool WedgeMatrixSetupView::SwingSlotsInUseHoldSwings() const
{
    const int count = std::clamp(SelectedNumber(_numberOfSwingTypesPopup), 0, kSwingSlotCount);
    return count > 0 && static_cast<int>(CurrentSwingList().size()) == count;
}

// ---- Rules ---------------------------------------------------------------------------------------

void WedgeMatrixSetupView::OnShotsPerPointChanged(int index)
{
    const engine::Dropdown* shots = _shotsPerPointPopup.Get();
    engine::Dropdown* best = _bestShotsSelectedPopup.Get();
    if (shots == nullptr || best == nullptr || index < 0 || index >= static_cast<int>(shots->options.size()))
        return;
    const std::optional<int> count = ReadWholeNumber(shots->options[static_cast<std::size_t>(index)].text);
    if (!count)
        return;
    const std::vector<std::string> items = NumberTexts(WedgeMatrixSetupPreset::kMinShots, *count);
    Fill(best, items, static_cast<int>(items.size()) - 1);
}

void WedgeMatrixSetupView::OnNumberOfClubsChanged(int index)
{
    const engine::Dropdown* list = _numberOfClubsPopup.Get();
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->options.size()))
        return;
    const int count = ReadWholeNumber(list->options[static_cast<std::size_t>(index)].text).value_or(0);
    for (int i = 0; i < kClubSlotCount; ++i)
        if (hud::ClubSelectionDropdown* slot = _clubsPopups[static_cast<std::size_t>(i)].Get())
        {
            slot->SetInteractable(i < count);
            slot->ShowError(false);
        }
}

void WedgeMatrixSetupView::OnNumberOfSwingTypesChanged(int index)
{
    const engine::Dropdown* list = _numberOfSwingTypesPopup.Get();
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->options.size()))
        return;
    const int count = ReadWholeNumber(list->options[static_cast<std::size_t>(index)].text).value_or(0);
    for (int i = 0; i < kSwingSlotCount; ++i)
        if (hud::SwingSelectionDropdown* slot = _swingsPopups[static_cast<std::size_t>(i)].Get())
        {
            slot->SetInteractable(i < count);
            slot->ShowError(false);
        }
    RefreshApplyButton();
}

void WedgeMatrixSetupView::RefreshApplyButton()
{
    if (engine::Button* apply = _applyButton.Get())
        apply->SetInteractable(SwingSlotsInUseHoldSwings());
}

void WedgeMatrixSetupView::SetControlsInteractable(bool interactable)
{
    for (const auto& slot : _swingsPopups)
        if (hud::SwingSelectionDropdown* live = slot.Get())
            live->SetInteractable(interactable);
    for (const auto* list :
         {&_shotsPerPointPopup, &_bestShotsSelectedPopup, &_numberOfClubsPopup, &_numberOfSwingTypesPopup})
        SetInteractable(list->Get(), interactable);
    if (engine::Button* reset = _resetButton.Get())
        reset->SetInteractable(interactable);
    // Slots beyond the chosen numbers stay unusable when the controls come back.
    if (interactable)
        if (const engine::Dropdown* swings = _numberOfSwingTypesPopup.Get())
            OnNumberOfSwingTypesChanged(swings->Value());
}

void WedgeMatrixSetupView::SaveUISavers()
{
    if (hud::UISaversContainer* savers = uiSaversContainer.Get())
        savers->SaveUISavers();
}

void WedgeMatrixSetupView::ReturnUISavers()
{
    hud::UISaversContainer* savers = uiSaversContainer.Get();
    if (savers == nullptr)
        return;
    savers->ReturnUISavers();
    // The lists come back silently: the best-shot options and the slots follow the restored values.
    if (!IsGameRunning())
    {
        if (engine::Dropdown* best = _bestShotsSelectedPopup.Get())
        {
            const int bestIndex = best->Value();
            if (const engine::Dropdown* shots = _shotsPerPointPopup.Get())
                OnShotsPerPointChanged(shots->Value());
            best->SetValueWithoutNotify(std::min(bestIndex, static_cast<int>(best->options.size()) - 1));
            best->RefreshShownValue();
        }
        if (const engine::Dropdown* clubs = _numberOfClubsPopup.Get())
            OnNumberOfClubsChanged(clubs->Value());
        if (const engine::Dropdown* swings = _numberOfSwingTypesPopup.Get())
            OnNumberOfSwingTypesChanged(swings->Value());
    }
    RefreshApplyButton();
}

// ---- Buttons -------------------------------------------------------------------------------------

void WedgeMatrixSetupView::OnApplyButtonClicked()
{
    if (!CheckCurrentSetupIsCorrect())
        return;
    // The button is disabled then; a direct call must not start a game without swing lengths either.
    if (!SwingSlotsInUseHoldSwings())
    {
        app::AppLog::LogError("Wedge Matrix setup not applied: a swing slot in use holds no swing length");
        return;
    }
    const int shots = SelectedNumber(_shotsPerPointPopup);
    const int best = SelectedNumber(_bestShotsSelectedPopup);
    const std::vector<WedgeMatrixPointSetup> points = GetCurrentTargetSetups();
    const bool lefty = IsLeftySelected();
    const bool total = IsTotalSelected();
    Hide();
    if (IsGameRunning())
    {
        onSetupUpdated.Invoke(points, lefty, total);
    }
    else
    {
        _gameConfigured = true;
        onSetupCompleted.Invoke(shots, best, lefty, total, points);
    }
    SetControlsInteractable(false);
    if (SetupPresetsView* bar = _presetsView.Get())
        bar->BlockView(true);
    SaveUISavers();
}

void WedgeMatrixSetupView::OnResetButtonClicked()
{
    if (SetupPresetsView* bar = _presetsView.Get())
        bar->SetDefaultOption();
    else if (!_officialMorvanePresets.empty())
        ApplyPreset(_officialMorvanePresets.front());
    SaveUISavers();
}

} // namespace games
