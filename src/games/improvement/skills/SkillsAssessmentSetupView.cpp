#include "games/improvement/skills/SkillsAssessmentSetupView.h"

#include "accounts/LoginManager.h"
#include "app/core/ClubExtensions.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UserSettings.h"
#include "data/ApplicationDataManager.h"
#include "data/User.h"
#include "engine/format/Format.h"
#include "engine/io/JsonText.h"
#include "engine/math/Rounding.h"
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
#include "hud/views/DistanceSelectionDropdown.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/Controllers.h"

#include <algorithm>
#include <charconv>
#include <random>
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

int IndexOf(const std::vector<std::string>& items, std::string_view text)
{
    const auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void Select(engine::Dropdown* list, int index)
{
    if (list == nullptr || index < 0)
        return;
    list->SetValueWithoutNotify(index);
    list->RefreshShownValue();
}

bool PlayerIsLefty()
{
    if (const data::ApplicationDataManager* manager = simulation::Controllers::ApplicationDataManager())
        return manager->GetPlayerHandednessIsLefty();
    const data::User* user =
        accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    return user != nullptr && user->Settings().IsLefty;
}

template <typename Handler> engine::SubscriptionId Listen(engine::Dropdown* list, Handler handler)
{
    return list != nullptr ? list->onValueChanged.AddListener(std::move(handler)) : 0;
}

int UniformDraw(int minimum, int maximum)
{
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(minimum, maximum)(generator);
}

SkillsAssessmentSetupView::RandomSource& RandomDraw()
{
    static SkillsAssessmentSetupView::RandomSource source = UniformDraw;
    return source;
}

SkillsAssessmentSetupPreset Official(const char* key, bool isLefty, std::vector<float> distances)
{
    SkillsAssessmentSetupPreset preset{std::string(key)};
    preset.ShotsPerTarget = *ReadWholeNumber(
        SkillsAssessmentSetupView::ShotsPerTargetItems()[SkillsAssessmentSetupView::ShotsPerTargetDefault]);
    preset.BestShotsSelected = *ReadWholeNumber(
        SkillsAssessmentSetupView::BestShotsSelectedItems()[SkillsAssessmentSetupView::BestShotsSelectedDefault]);
    preset.IsLefty = isLefty;
    preset.Distances = std::move(distances);
    preset.Clubs = SkillsAssessmentSetupView::ClubsItemsDefault();
    return preset;
}

} // namespace

const std::vector<std::string>& SkillsAssessmentSetupView::NumberOfTargetsItems()
{
    static const std::vector<std::string> items = NumberTexts(1, kTargetRowCount);
    return items;
}

const std::vector<std::string>& SkillsAssessmentSetupView::ShotsPerTargetItems()
{
    static const std::vector<std::string> items = NumberTexts(3, 10);
    return items;
}

const std::vector<std::string>& SkillsAssessmentSetupView::BestShotsSelectedItems()
{
    static const std::vector<std::string> items = NumberTexts(3, 10);
    return items;
}

const std::vector<float>& SkillsAssessmentSetupView::YardageItemsDefault()
{
    static const std::vector<float> items{60.0f, 70.0f, 80.0f, 90.0f, 100.0f, 120.0f, 140.0f, 160.0f, 180.0f, 250.0f};
    return items;
}

const std::vector<std::string>& SkillsAssessmentSetupView::ClubsItemsDefault()
{
    static const std::vector<std::string> items(kTargetRowCount, simulation::Club::UndefinedClubInfo().UniqueId());
    return items;
}

std::vector<SkillsAssessmentSetupPreset> SkillsAssessmentSetupView::BuildOfficialPresets(bool playerIsLefty)
{
    // The mixed presets are played in the listed order, not by distance.
    return {
        Official("SkillsAssessment_PresetDefault", playerIsLefty, YardageItemsDefault()),
        Official("SkillsAssessment_PresetLong", false, {60, 100, 120, 140, 155, 170, 185, 210, 250, 280}),
        Official("SkillsAssessment_PresetMixedLong", false, {160, 175, 100, 125, 190, 210, 225, 150, 75, 260}),
        Official("SkillsAssessment_PresetMedium", false, {50, 90, 110, 130, 145, 160, 175, 190, 210, 240}),
        Official("SkillsAssessment_PresetShort", false, {40, 75, 90, 105, 120, 135, 150, 165, 175, 190}),
        Official("SkillsAssessment_PresetMixedShort", false, {110, 125, 25, 135, 50, 100, 150, 75, 60, 90}),
    };
}

void SkillsAssessmentSetupView::SetRandomSource(RandomSource source)
{
    RandomDraw() = source ? std::move(source) : RandomSource(UniformDraw);
}

// ---- Life cycle ----------------------------------------------------------------------------------

void SkillsAssessmentSetupView::Start()
{
    if (_buttonsBound)
        return;
    _buttonsBound = true;
    const engine::Ref<SkillsAssessmentSetupView> self(this);
    if (engine::Button* reset = _resetButton.Get())
        reset->onClick.AddListener(
            [self]
            {
                if (SkillsAssessmentSetupView* live = self.Get())
                    live->OnReset();
            });
    if (engine::Button* apply = _applyButton.Get())
        apply->onClick.AddListener(
            [self]
            {
                if (SkillsAssessmentSetupView* live = self.Get())
                    live->OnApply();
            });
}

void SkillsAssessmentSetupView::OnDestroy() { RemoveListeners(); }

void SkillsAssessmentSetupView::Init(const std::optional<SkillsAssessmentSetupPreset>& savedSetup,
                                     GameImprovementModel* gameImprovementModel, simulation::GameTypeModel* gameTypeModel)
{
    if (_inited)
        return;
    _gameImprovementModel = gameImprovementModel;
    _gameTypeModel = gameTypeModel;
    RemoveListeners();
    const engine::Ref<SkillsAssessmentSetupView> self(this);
    _numberOfTargetsListener = Listen(_numberOfTargets.Get(),
                                      [self](int index)
                                      {
                                          if (SkillsAssessmentSetupView* live = self.Get())
                                              live->ApplyNumberOfTargetsRule(index);
                                      });
    _shotsListener = Listen(_shotsPerTarget.Get(),
                            [self](int index)
                            {
                                if (SkillsAssessmentSetupView* live = self.Get())
                                    live->ApplyBestShotsRule(index);
                            });

    Fill(_numberOfTargets.Get(), NumberOfTargetsItems(), NumberOfTargetsDefault);
    Fill(_shotsPerTarget.Get(), ShotsPerTargetItems(), ShotsPerTargetDefault);
    Fill(_bestShotsSelected.Get(), BestShotsSelectedItems(), BestShotsSelectedDefault);

    SetupPresetsView* bar = _setupPresetsView.Get();
    if (bar != nullptr && !bar->IsInited())
        SetupPresetsBar();

    // Showing the saved setup is no choice of the user: nothing is recorded or stored on the way.
    _quietSelection = true;
    if (bar != nullptr)
        bar->SetDefaultOption();
    else if (!_officialPresets.empty())
        ApplyPreset(_officialPresets.front());
    if (savedSetup && (bar == nullptr || !bar->SetPreset(savedSetup->PresetName())))
    {
        if (bar != nullptr)
            bar->ResetView();
        ApplyPreset(*savedSetup);
    }
    _quietSelection = false;

    for (const auto& row : _clubRows)
        if (hud::ClubSelectionDropdown* live = row.Get())
            live->Init(gameTypeModel);
    // A repeated game keeps its targets: its count, shots and best shots cannot change, so the
    // lists, the reset button and the preset bar stay locked until a new game.
    if (IsGameRunning())
        LockForGame();
    TakeSnapshot();
    HookBackButtons(true);
    _inited = true;
}

void SkillsAssessmentSetupView::Reinit()
{
    if (engine::Button* reset = _resetButton.Get())
        reset->SetInteractable(true);
    SetListsInteractable(true);
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->BlockView(false);
    for (int i = 0; i < kTargetRowCount; ++i)
        SetRowInteractable(i, i < _selectedTargets);
    _gameConfigured = false;
    _inited = false;
}

void SkillsAssessmentSetupView::Deinit()
{
    for (int i = 0; i < kTargetRowCount; ++i)
        SetRowInteractable(i, true);
    ApplyNumberOfTargetsRule(0);
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->BlockView(false);
    RemoveListeners();
    HookBackButtons(false);
    _inited = false;
}

void SkillsAssessmentSetupView::BlockTarget(int index, bool blockStatus)
{
    app::AppLog::Log("Block Target " + std::to_string(index) + " to " + (blockStatus ? "True" : "False"));
    if (index < 0 || index >= kTargetRowCount)
        return;
    SetRowInteractable(index, !blockStatus);
}

void SkillsAssessmentSetupView::Show() { UIScreen::Show(); }

void SkillsAssessmentSetupView::Hide() { UIScreen::Hide(); }

bool SkillsAssessmentSetupView::OnClose()
{
    if (_inited)
        RestoreSnapshot();
    return true;
}

void SkillsAssessmentSetupView::RemoveListeners()
{
    if (engine::Dropdown* list = _numberOfTargets.Get(); list != nullptr && _numberOfTargetsListener != 0)
        list->onValueChanged.RemoveListener(_numberOfTargetsListener);
    if (engine::Dropdown* list = _shotsPerTarget.Get(); list != nullptr && _shotsListener != 0)
        list->onValueChanged.RemoveListener(_shotsListener);
    _numberOfTargetsListener = 0;
    _shotsListener = 0;
}

void SkillsAssessmentSetupView::HookBackButtons(bool restoreSnapshot)
{
    const engine::Ref<SkillsAssessmentSetupView> self(this);
    SetBackButtonListener(
        [self, restoreSnapshot]
        {
            if (SkillsAssessmentSetupView* live = self.Get(); live != nullptr && restoreSnapshot)
                live->RestoreSnapshot();
            if (app::ScreenController* controller = app::ScreenController::Instance())
                controller->Back();
        });
}

void SkillsAssessmentSetupView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _resetButton = map.Remap(_resetButton);
    _applyButton = map.Remap(_applyButton);
    for (auto& row : _distanceRows)
        row = map.Remap(row);
    for (auto& row : _clubRows)
        row = map.Remap(row);
    _numberOfTargets = map.Remap(_numberOfTargets);
    _shotsPerTarget = map.Remap(_shotsPerTarget);
    _bestShotsSelected = map.Remap(_bestShotsSelected);
    _handednessSlider = map.Remap(_handednessSlider);
    _setupPresetsView = map.Remap(_setupPresetsView);
    _uiSaversContainer = map.Remap(_uiSaversContainer);
    _numberOfTargetsListener = 0;
    _shotsListener = 0;
    _buttonsBound = false;
}

// ---- Presets -------------------------------------------------------------------------------------

app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset>* SkillsAssessmentSetupView::UserPresets()
{
    if (!_barSetUp)
        return nullptr;
    if (_userLoggedIn)
    {
        data::User* user = accounts::LoginManager::CurrentUserData();
        return user != nullptr ? &user->Settings().SASettings() : nullptr;
    }
    return &_guestPresets;
}

app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset> SkillsAssessmentSetupView::ReadGuestPresets()
{
    app::UserGameImprovementsSettings<SkillsAssessmentSetupPreset> presets;
    const std::string text = engine::KeyValueStore::Instance().GetString(kGuestPresetsKey);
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

void SkillsAssessmentSetupView::SetupPresetsBar()
{
    _officialPresets = BuildOfficialPresets(PlayerIsLefty());
    _userLoggedIn = accounts::LoginManager::IsUserLoggedIn() && accounts::LoginManager::CurrentUserData() != nullptr;
    if (!_userLoggedIn)
        _guestPresets = ReadGuestPresets();
    _barSetUp = true;

    SetupPresetsView* bar = _setupPresetsView.Get();
    std::vector<std::string> officialNames;
    for (const auto& preset : _officialPresets)
        officialNames.push_back(preset.PresetName());
    std::vector<std::string> userNames;
    if (const auto* collection = UserPresets())
        for (const auto& preset : collection->Presets())
            userNames.push_back(preset.PresetName());
    bar->Init(officialNames, userNames, true);

    BindPresetBar(*bar, this,
                  PresetBarHandlers<SkillsAssessmentSetupView>{
                      &SkillsAssessmentSetupView::OnPresetAdded, &SkillsAssessmentSetupView::OnPresetChanged,
                      &SkillsAssessmentSetupView::OnPresetDeleted, &SkillsAssessmentSetupView::OnPresetSelected,
                      &SkillsAssessmentSetupView::CanDelete, &SkillsAssessmentSetupView::CanUseName});
    const engine::Ref<SkillsAssessmentSetupView> self(this);
    bar->OnGenerate = [self](int minimum, int maximum)
    {
        if (SkillsAssessmentSetupView* live = self.Get())
            live->OnGenerate(minimum, maximum);
    };
}

const SkillsAssessmentSetupPreset* SkillsAssessmentSetupView::FindPreset(const std::string& key) const
{
    return FindPresetByName(std::span(std::as_const(_officialPresets)),
                            const_cast<SkillsAssessmentSetupView*>(this)->UserPresets(), key);
}

void SkillsAssessmentSetupView::OnPresetSelected(const std::string& key)
{
    const SkillsAssessmentSetupPreset* found = FindPreset(key);
    if (found == nullptr)
        return;
    const SkillsAssessmentSetupPreset preset = *found;
    ApplyPreset(preset);
    if (_quietSelection)
        return;
    if (_userLoggedIn)
        if (auto* collection = UserPresets())
            collection->LastGameSettings = preset;
    StorePresets();
}

bool SkillsAssessmentSetupView::OnPresetAdded(const std::string& name)
{
    auto* collection = UserPresets();
    if (collection == nullptr || !collection->AddPreset(PresetFromScreen(name)))
        return false;
    StorePresets();
    return true;
}

bool SkillsAssessmentSetupView::OnPresetChanged(const std::string& name)
{
    auto* collection = UserPresets();
    if (collection == nullptr || !collection->GetPreset(name))
        return true;
    const SkillsAssessmentSetupPreset preset = PresetFromScreen(name);
    // Checked before the store sees it: the store drops the namesake of a refused preset, and the
    // stored one must survive a refused change.
    if (!preset.IsCorrect())
    {
        app::AppLog::LogError(
            engine::FormatInvariant("Preset {0} with name {1} is not correct", "SkillsAssessmentSetupPreset", name));
        return false;
    }
    (void)collection->AddPreset(preset);
    StorePresets();
    return true;
}

void SkillsAssessmentSetupView::OnPresetDeleted(const std::string& name)
{
    if (auto* collection = UserPresets())
        collection->RemovePreset(name);
    StorePresets();
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->SetDefaultOption();
}

bool SkillsAssessmentSetupView::CanDelete(const std::string& key) const
{
    auto* collection = const_cast<SkillsAssessmentSetupView*>(this)->UserPresets();
    return collection != nullptr && collection->GetPreset(key).has_value();
}

bool SkillsAssessmentSetupView::CanUseName(const std::string& key) const
{
    if (key.empty())
        return false;
    return std::none_of(_officialPresets.begin(), _officialPresets.end(),
                        [&](const SkillsAssessmentSetupPreset& preset) { return preset.PresetName() == key; });
}

void SkillsAssessmentSetupView::StorePresets() { StoreSetupPresets(_userLoggedIn, _guestPresets, kGuestPresetsKey); }

// ---- Screen values -------------------------------------------------------------------------------

void SkillsAssessmentSetupView::ApplyPreset(const SkillsAssessmentSetupPreset& preset)
{
    app::AppLog::Log("SkillsAssessmentSetupView ApplyPreset()");
    try
    {
        if (preset.Distances.size() > _distanceRows.size())
            throw std::out_of_range(engine::FormatInvariant("the preset {0} holds {1} targets for {2} rows",
                                                            preset.PresetName(), preset.Distances.size(),
                                                            _distanceRows.size()));
        if (preset.Clubs.size() < preset.Distances.size())
            throw std::out_of_range(engine::FormatInvariant("the preset {0} holds {1} clubs for {2} targets",
                                                            preset.PresetName(), preset.Clubs.size(),
                                                            preset.Distances.size()));
        const app::UnitsConverter& units = app::UnitsConverter::Instance();
        for (std::size_t i = 0; i < preset.Distances.size(); ++i)
        {
            if (hud::DistanceSelectionDropdown* row = _distanceRows[i].Get())
            {
                row->Setup(engine::rounding::RoundHalfEvenToInt(units.GetDistance(preset.Distances[i])),
                           MinYardageValue, MaxYardageValue);
                row->SetInteractable(true);
            }
            const simulation::ClubInfo club = simulation::Club::GetClubInfoFromUniqueId(preset.Clubs[i]);
            if (app::ClubExtensions::IsPutterClub(club))
                continue;
            if (hud::ClubSelectionDropdown* row = _clubRows[i].Get())
            {
                row->OnClubSelected(club);
                row->SetInteractable(true);
            }
        }
        const int targetsIndex = IndexOf(NumberOfTargetsItems(), std::to_string(preset.Distances.size()));
        Select(_numberOfTargets.Get(), targetsIndex);
        const int shotsIndex = IndexOf(ShotsPerTargetItems(), std::to_string(preset.ShotsPerTarget));
        if (shotsIndex >= 0)
        {
            Select(_shotsPerTarget.Get(), shotsIndex);
            ApplyBestShotsRule(shotsIndex);
        }
        if (engine::Dropdown* best = _bestShotsSelected.Get())
        {
            const int bestIndex = IndexOf(BestShotsSelectedItems(), std::to_string(preset.BestShotsSelected));
            if (bestIndex >= 0)
                Select(best, std::min(bestIndex, static_cast<int>(best->options.size()) - 1));
        }
        if (engine::Slider* handedness = _handednessSlider.Get())
            handedness->SetValue(preset.IsLefty ? 0.0f : 1.0f);
        ApplyNumberOfTargetsRule(targetsIndex);
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogException(error);
        OnReset();
    }
}

SkillsAssessmentSetupPreset SkillsAssessmentSetupView::PresetFromScreen(const std::string& name) const
{
    SkillsAssessmentSetupPreset preset(name);
    preset.ShotsPerTarget = SelectedNumber(_shotsPerTarget);
    preset.BestShotsSelected = SelectedNumber(_bestShotsSelected);
    preset.IsLefty = IsLeftySelected();
    preset.Distances.clear();
    preset.Clubs.clear();
    for (const SkillAssessmentTargetSetup& target : CurrentTargetSetups())
    {
        preset.Distances.push_back(target.Distance);
        preset.Clubs.push_back(target.ClubInfo.UniqueId());
    }
    return preset;
}

std::vector<SkillAssessmentTargetSetup> SkillsAssessmentSetupView::CurrentTargetSetups() const
{
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    const bool metric = units.IsMetricsEnabled();
    const int count = std::clamp(SelectedNumber(_numberOfTargets), 0, kTargetRowCount);
    std::vector<SkillAssessmentTargetSetup> setups;
    for (int i = 0; i < count; ++i)
    {
        const auto row = static_cast<std::size_t>(i);
        const hud::DistanceSelectionDropdown* distance = _distanceRows[row].Get();
        const float shown = distance != nullptr ? distance->Value() : 0.0f;
        const hud::ClubSelectionDropdown* club = _clubRows[row].Get();
        setups.emplace_back(metric ? app::UnitsConverter::ConvertToYards(shown) : shown,
                            club != nullptr ? club->ClubInfo() : simulation::Club::UndefinedClubInfo());
    }
    return setups;
}

int SkillsAssessmentSetupView::SelectedNumber(const engine::Ref<engine::Dropdown>& list) const
{
    const engine::Dropdown* live = list.Get();
    if (live == nullptr || live->Value() < 0 || live->Value() >= static_cast<int>(live->options.size()))
        return 0;
    return ReadWholeNumber(live->options[static_cast<std::size_t>(live->Value())].text).value_or(0);
}

bool SkillsAssessmentSetupView::IsLeftySelected() const
{
    const engine::Slider* handedness = _handednessSlider.Get();
    return handedness != nullptr && handedness->Value() <= 0.0f;
}

bool SkillsAssessmentSetupView::IsGameRunning() const
{
    return _gameConfigured || (_gameImprovementModel != nullptr && _gameImprovementModel->SkillsAssessmentGameData &&
                               !_gameImprovementModel->SkillsAssessmentGameData->Targets.empty());
}

// ---- Rules ---------------------------------------------------------------------------------------

void SkillsAssessmentSetupView::ApplyNumberOfTargetsRule(int index)
{
    app::AppLog::Log("SkillsAssessmentSetupView OnNumberOfTargetsChanged(), idx = " + std::to_string(index));
    const engine::Dropdown* list = _numberOfTargets.Get();
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->options.size()))
        return;
    const std::optional<int> count = ReadWholeNumber(list->options[static_cast<std::size_t>(index)].text);
    if (!count)
        return;
    for (int i = 0; i < kTargetRowCount; ++i)
        SetRowInteractable(i, i < *count);
    _selectedTargets = *count;
}

void SkillsAssessmentSetupView::ApplyBestShotsRule(int index)
{
    const engine::Dropdown* shots = _shotsPerTarget.Get();
    engine::Dropdown* best = _bestShotsSelected.Get();
    if (shots == nullptr || best == nullptr || index < 0 || index >= static_cast<int>(shots->options.size()))
        return;
    const std::optional<int> count = ReadWholeNumber(shots->options[static_cast<std::size_t>(index)].text);
    if (!count)
        return;
    const std::vector<std::string> items = NumberTexts(SkillsAssessmentSetupPreset::kMinShots, *count);
    Fill(best, items, static_cast<int>(items.size()) - 1);
}

void SkillsAssessmentSetupView::SetRowInteractable(int index, bool interactable)
{
    const auto row = static_cast<std::size_t>(index);
    if (hud::DistanceSelectionDropdown* distance = _distanceRows[row].Get())
        distance->SetInteractable(interactable);
    if (hud::ClubSelectionDropdown* club = _clubRows[row].Get())
        club->SetInteractable(interactable);
}

void SkillsAssessmentSetupView::SetListsInteractable(bool interactable)
{
    for (const auto* list : {&_numberOfTargets, &_shotsPerTarget, &_bestShotsSelected})
        if (engine::Dropdown* live = list->Get())
            live->SetInteractable(interactable);
}

void SkillsAssessmentSetupView::LockForGame()
{
    if (engine::Button* reset = _resetButton.Get())
        reset->SetInteractable(false);
    SetListsInteractable(false);
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->BlockView(true);
}

void SkillsAssessmentSetupView::TakeSnapshot()
{
    if (hud::UISaversContainer* savers = _uiSaversContainer.Get())
        savers->SaveUISavers();
}

void SkillsAssessmentSetupView::RestoreSnapshot()
{
    hud::UISaversContainer* savers = _uiSaversContainer.Get();
    if (savers == nullptr)
        return;
    savers->ReturnUISavers();
    // The lists come back silently: the best-shots list and the rows follow the restored values.
    if (engine::Dropdown* best = _bestShotsSelected.Get(); best != nullptr && !IsGameRunning())
    {
        const int bestIndex = best->Value();
        if (const engine::Dropdown* shots = _shotsPerTarget.Get())
            ApplyBestShotsRule(shots->Value());
        Select(best, std::min(bestIndex, static_cast<int>(best->options.size()) - 1));
        if (const engine::Dropdown* number = _numberOfTargets.Get())
            ApplyNumberOfTargetsRule(number->Value());
    }
}

// ---- Buttons -------------------------------------------------------------------------------------

void SkillsAssessmentSetupView::OnApply()
{
    const std::vector<SkillAssessmentTargetSetup> targets = CurrentTargetSetups();
    const int shots = SelectedNumber(_shotsPerTarget);
    const int best = SelectedNumber(_bestShotsSelected);
    const bool lefty = IsLeftySelected();
    if (IsGameRunning())
    {
        OnSetupUpdated.Invoke(targets, lefty);
    }
    else
    {
        _gameConfigured = true;
        OnSetupCompleted.Invoke(shots, best, lefty, targets);
    }
    LockForGame();
    TakeSnapshot();
}

void SkillsAssessmentSetupView::OnReset()
{
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->SetDefaultOption();
    TakeSnapshot();
}

void SkillsAssessmentSetupView::OnGenerate(int minimum, int maximum)
{
    // A minimum above the maximum is read as the same range.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    minimum = std::clamp(minimum, MinYardageValue, MaxYardageValue);
    maximum = std::clamp(maximum, MinYardageValue, MaxYardageValue);
    const int count = std::clamp(SelectedNumber(_numberOfTargets), 0, kTargetRowCount);
    for (int i = 0; i < count; ++i)
    {
        hud::DistanceSelectionDropdown* row = _distanceRows[static_cast<std::size_t>(i)].Get();
        if (row == nullptr)
            continue;
        row->Setup(RandomDraw()(minimum, maximum), MinYardageValue, MaxYardageValue);
        row->SetInteractable(true);
    }
}

} // namespace games
