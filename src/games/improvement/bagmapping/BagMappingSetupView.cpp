#include "games/improvement/bagmapping/BagMappingSetupView.h"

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
#include "simulation/clubs/Club.h"
#include "simulation/game/Controllers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

/// The entry of a listed whole number nearest to the value (the lists are consecutive numbers).
int NearestIndex(const engine::Dropdown& list, int value)
{
    int best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < list.options.size(); ++i)
    {
        const std::optional<int> listed = ReadWholeNumber(list.options[i].text);
        if (!listed)
            continue;
        const int distance = std::abs(*listed - value);
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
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

/// A distance held in yards as the whole number the lists show in the user's unit.
int ListedDistance(float yards)
{
    return static_cast<int>(engine::rounding::RoundHalfEven(app::UnitsConverter::Instance().GetDistance(yards)));
}

/// The model's Bag Mapping game data, where the model carries it.
template <typename Model> bool ModelHoldsBagMappingClubs(const Model& model)
{
    if constexpr (requires { model.BagMappingGameData; })
        return model.BagMappingGameData && !model.BagMappingGameData->Points.empty();
    else
        return false;
}

template <typename Handler> engine::SubscriptionId Listen(engine::Dropdown* list, Handler handler)
{
    return list != nullptr ? list->onValueChanged.AddListener(std::move(handler)) : 0;
}

} // namespace

const std::vector<std::string>& BagMappingSetupView::NumberOfPointsItems()
{
    static const std::vector<std::string> items = NumberTexts(2, 13);
    return items;
}

const std::vector<std::string>& BagMappingSetupView::ShotsPerTargetItems()
{
    static const std::vector<std::string> items = NumberTexts(3, 10);
    return items;
}

const std::vector<std::string>& BagMappingSetupView::BestShotsSelectedItems()
{
    static const std::vector<std::string> items = NumberTexts(3, 10);
    return items;
}

const std::vector<std::string>& BagMappingSetupView::IntendedGapItems()
{
    static const std::vector<std::string> items = NumberTexts(5, 20);
    return items;
}

const std::vector<std::string>& BagMappingSetupView::GapToleranceItems()
{
    static const std::vector<std::string> items = NumberTexts(0, 10);
    return items;
}

const std::vector<std::string>& BagMappingSetupView::ClubsItemsDefault()
{
    static const std::vector<std::string> items(kClubSlotCount, simulation::Club::UndefinedClubInfo().UniqueId());
    return items;
}

// ---- Life cycle ----------------------------------------------------------------------------------

void BagMappingSetupView::Start()
{
    if (_buttonsBound)
        return;
    _buttonsBound = true;
    const engine::Ref<BagMappingSetupView> self(this);
    if (engine::Button* reset = _resetButton.Get())
        reset->onClick.AddListener(
            [self]
            {
                if (BagMappingSetupView* live = self.Get())
                    live->OnReset();
            });
    if (engine::Button* apply = _applyButton.Get())
        apply->onClick.AddListener(
            [self]
            {
                if (BagMappingSetupView* live = self.Get())
                    live->OnApply();
            });
}

void BagMappingSetupView::OnDestroy() { RemoveListeners(); }

void BagMappingSetupView::Init(const std::optional<BagMappingSetupPreset>& savedSetup,
                               GameImprovementModel* gameImprovementModel, simulation::GameTypeModel* gameTypeModel)
{
    if (_inited)
        return;
    _gameImprovementModel = gameImprovementModel;
    _gameTypeModel = gameTypeModel;
    _gameConfigured = false;
    RemoveListeners();
    const engine::Ref<BagMappingSetupView> self(this);
    _numberOfPointsListener = Listen(_numberOfPoints.Get(),
                                     [self](int index)
                                     {
                                         if (BagMappingSetupView* live = self.Get())
                                             live->ApplyNumberOfClubsRule(index);
                                     });
    _shotsListener = Listen(_shotsPerTarget.Get(),
                            [self](int index)
                            {
                                if (BagMappingSetupView* live = self.Get())
                                    live->ApplyBestShotsRule(index);
                            });
    _clubChangedListener = hud::ClubSelectionDropdown::OnValueChanged().Subscribe(
        [self]
        {
            if (BagMappingSetupView* live = self.Get())
                live->RefreshApplyButton();
        });

    Fill(_numberOfPoints.Get(), NumberOfPointsItems(), NumberOfPointsDefault);
    Fill(_shotsPerTarget.Get(), ShotsPerTargetItems(), ShotsPerPointDefault);
    Fill(_bestShotsSelected.Get(), BestShotsSelectedItems(), BestShotsSelectedDefault);
    Fill(_intendedGap.Get(), IntendedGapItems(), IndexOf(IntendedGapItems(), std::to_string(IntendedGapDefault)));
    Fill(_gapTolerance.Get(), GapToleranceItems(), IndexOf(GapToleranceItems(), std::to_string(GapToleranceDefault)));

    SetupPresetsView* bar = _setupPresetsView.Get();
    if (bar != nullptr && !bar->IsInited())
        SetupPresetsBar();

    // Showing the saved setup is no choice of the user: nothing is recorded or stored on the way,
    // so a last setup that is no bar entry survives and opening the screen sends no update.
    _quietSelection = true;
    if (bar != nullptr)
        bar->SetDefaultOption();
    if (savedSetup && (bar == nullptr || !bar->SetPreset(savedSetup->PresetName())))
    {
        if (bar != nullptr)
            bar->ResetView();
        ApplyPreset(*savedSetup);
    }
    _quietSelection = false;

    for (const auto& slot : _clubSlots)
        if (hud::ClubSelectionDropdown* live = slot.Get())
            live->Init(gameTypeModel);
    TakeSnapshot();
    HookBackButtons(true);
    _inited = true;
    RefreshApplyButton();
}

void BagMappingSetupView::Reinit()
{
    if (engine::Button* reset = _resetButton.Get())
        reset->SetInteractable(true);
    SetListsInteractable(true);
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->BlockView(false);
    _gameConfigured = false;
    _inited = false;
}

void BagMappingSetupView::Deinit()
{
    for (const auto& slot : _clubSlots)
        if (hud::ClubSelectionDropdown* live = slot.Get())
            live->SetInteractable(true);
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->BlockView(false);
    ApplyNumberOfClubsRule(0);
    RemoveListeners();
    HookBackButtons(false);
    _gameConfigured = false;
    _inited = false;
}

void BagMappingSetupView::BlockTarget(int index, bool block)
{
    if (index < 0 || index >= kClubSlotCount)
        return;
    if (hud::ClubSelectionDropdown* slot = _clubSlots[static_cast<std::size_t>(index)].Get())
        slot->SetInteractable(!block);
}

void BagMappingSetupView::Show() { UIScreen::Show(); }

void BagMappingSetupView::Hide() { UIScreen::Hide(); }

bool BagMappingSetupView::OnClose()
{
    if (_inited)
        RestoreSnapshot();
    return true;
}

void BagMappingSetupView::RemoveListeners()
{
    if (engine::Dropdown* list = _numberOfPoints.Get(); list != nullptr && _numberOfPointsListener != 0)
        list->onValueChanged.RemoveListener(_numberOfPointsListener);
    if (engine::Dropdown* list = _shotsPerTarget.Get(); list != nullptr && _shotsListener != 0)
        list->onValueChanged.RemoveListener(_shotsListener);
    if (_clubChangedListener != 0)
        hud::ClubSelectionDropdown::OnValueChanged().Unsubscribe(_clubChangedListener);
    _numberOfPointsListener = 0;
    _shotsListener = 0;
    _clubChangedListener = 0;
}

void BagMappingSetupView::HookBackButtons(bool restoreSnapshot)
{
    const engine::Ref<BagMappingSetupView> self(this);
    SetBackButtonListener(
        [self, restoreSnapshot]
        {
            if (BagMappingSetupView* live = self.Get(); live != nullptr && restoreSnapshot)
                live->RestoreSnapshot();
            if (app::ScreenController* controller = app::ScreenController::Instance())
                controller->Back();
        });
}

void BagMappingSetupView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _resetButton = map.Remap(_resetButton);
    _applyButton = map.Remap(_applyButton);
    for (auto& slot : _clubSlots)
        slot = map.Remap(slot);
    _numberOfPoints = map.Remap(_numberOfPoints);
    _shotsPerTarget = map.Remap(_shotsPerTarget);
    _bestShotsSelected = map.Remap(_bestShotsSelected);
    _intendedGap = map.Remap(_intendedGap);
    _gapTolerance = map.Remap(_gapTolerance);
    _handednessSlider = map.Remap(_handednessSlider);
    _setupPresetsView = map.Remap(_setupPresetsView);
    _uiSaversContainer = map.Remap(_uiSaversContainer);
    _numberOfPointsListener = 0;
    _shotsListener = 0;
    _clubChangedListener = 0;
    _buttonsBound = false;
}

// ---- Presets -------------------------------------------------------------------------------------

app::UserGameImprovementsSettings<BagMappingSetupPreset>* BagMappingSetupView::UserPresets()
{
    if (!_barSetUp)
        return nullptr;
    if (_userLoggedIn)
    {
        data::User* user = accounts::LoginManager::CurrentUserData();
        return user != nullptr ? &user->Settings().BMSettings() : nullptr;
    }
    return &_guestPresets;
}

app::UserGameImprovementsSettings<BagMappingSetupPreset> BagMappingSetupView::ReadGuestPresets()
{
    app::UserGameImprovementsSettings<BagMappingSetupPreset> presets;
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

void BagMappingSetupView::SetupPresetsBar()
{
    BagMappingSetupPreset official{std::string(kOfficialPresetKey)};
    official.ShotsPerPoint = *ReadWholeNumber(ShotsPerTargetItems()[ShotsPerPointDefault]);
    official.BestShotsSelected = *ReadWholeNumber(BestShotsSelectedItems()[BestShotsSelectedDefault]);
    official.IsLefty = PlayerIsLefty();
    official.IntendedGap = static_cast<float>(IntendedGapDefault);
    official.GapTolerance = static_cast<float>(GapToleranceDefault);
    official.Clubs = ClubsItemsDefault();
    _officialPresets = {official};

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
    bar->Init(officialNames, userNames, false);

    BindPresetBar(*bar, this,
                  PresetBarHandlers<BagMappingSetupView>{
                      &BagMappingSetupView::OnPresetAdded, &BagMappingSetupView::OnPresetChanged,
                      &BagMappingSetupView::OnPresetDeleted, &BagMappingSetupView::OnPresetSelected,
                      &BagMappingSetupView::CanDelete, &BagMappingSetupView::CanUseName});
}

const BagMappingSetupPreset* BagMappingSetupView::FindPreset(const std::string& key) const
{
    return FindPresetByName(std::span(std::as_const(_officialPresets)),
                            const_cast<BagMappingSetupView*>(this)->UserPresets(), key);
}

void BagMappingSetupView::OnPresetSelected(const std::string& key)
{
    const BagMappingSetupPreset* found = FindPreset(key);
    if (found == nullptr)
        return;
    const BagMappingSetupPreset preset = *found;
    ApplyPreset(preset);
    if (_quietSelection)
        return;
    if (_userLoggedIn)
        if (auto* collection = UserPresets())
            collection->LastGameSettings = preset;
    StorePresets();
}

bool BagMappingSetupView::OnPresetAdded(const std::string& name)
{
    auto* collection = UserPresets();
    if (collection == nullptr || !collection->AddPreset(PresetFromScreen(name)))
        return false;
    StorePresets();
    return true;
}

bool BagMappingSetupView::OnPresetChanged(const std::string& name)
{
    auto* collection = UserPresets();
    if (collection == nullptr || !collection->GetPreset(name))
        return true;
    const BagMappingSetupPreset preset = PresetFromScreen(name);
    // Checked before the store sees it: the store drops the namesake of a refused preset, and the
    // stored one must survive a refused change.
    if (!preset.IsCorrect())
    {
        app::AppLog::LogError(
            engine::FormatInvariant("Preset {0} with name {1} is not correct", "BagMappingSetupPreset", name));
        return false;
    }
    (void)collection->AddPreset(preset);
    StorePresets();
    return true;
}

void BagMappingSetupView::OnPresetDeleted(const std::string& name)
{
    if (auto* collection = UserPresets())
        collection->RemovePreset(name);
    StorePresets();
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->SetDefaultOption();
}

bool BagMappingSetupView::CanDelete(const std::string& key) const
{
    auto* collection = const_cast<BagMappingSetupView*>(this)->UserPresets();
    return collection != nullptr && collection->GetPreset(key).has_value();
}

bool BagMappingSetupView::CanUseName(const std::string& key) const
{
    if (key.empty())
        return false;
    return std::none_of(_officialPresets.begin(), _officialPresets.end(),
                        [&](const BagMappingSetupPreset& preset) { return preset.PresetName() == key; });
}

void BagMappingSetupView::StorePresets() { StoreSetupPresets(_userLoggedIn, _guestPresets, kGuestPresetsKey); }

// ---- Screen values -------------------------------------------------------------------------------

void BagMappingSetupView::ApplyPreset(const BagMappingSetupPreset& preset)
{
    try
    {
        if (preset.Clubs.size() > _clubSlots.size())
            throw std::out_of_range(engine::FormatInvariant("the preset {0} holds {1} clubs for {2} slots",
                                                            preset.PresetName(), preset.Clubs.size(),
                                                            _clubSlots.size()));
        for (std::size_t i = 0; i < preset.Clubs.size(); ++i)
        {
            const simulation::ClubInfo club = simulation::Club::GetClubInfoFromUniqueId(preset.Clubs[i]);
            if (app::ClubExtensions::IsPutterClub(club))
                continue;
            if (hud::ClubSelectionDropdown* slot = _clubSlots[i].Get())
            {
                slot->OnClubSelected(club);
                slot->SetInteractable(true);
            }
        }
        Select(_numberOfPoints.Get(), IndexOf(NumberOfPointsItems(), std::to_string(preset.Clubs.size())));
        const int shotsIndex = IndexOf(ShotsPerTargetItems(), std::to_string(preset.ShotsPerPoint));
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
        if (engine::Dropdown* gap = _intendedGap.Get())
            Select(gap, NearestIndex(*gap, ListedDistance(preset.IntendedGap)));
        if (engine::Dropdown* tolerance = _gapTolerance.Get())
            Select(tolerance, NearestIndex(*tolerance, ListedDistance(preset.GapTolerance)));
        if (engine::Slider* handedness = _handednessSlider.Get())
            handedness->SetValue(preset.IsLefty ? 0.0f : 1.0f);
        if (const engine::Dropdown* number = _numberOfPoints.Get())
            ApplyNumberOfClubsRule(number->Value());
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogException(error);
        OnReset();
    }
    RefreshApplyButton();
}

BagMappingSetupPreset BagMappingSetupView::PresetFromScreen(const std::string& name) const
{
    const bool metric = app::UnitsConverter::Instance().IsMetricsEnabled();
    const auto yards = [metric](int listed)
    { return metric ? static_cast<float>(listed) * kYardsPerMetre : static_cast<float>(listed); };
    BagMappingSetupPreset preset(name);
    preset.ShotsPerPoint = SelectedNumber(_shotsPerTarget);
    preset.BestShotsSelected = SelectedNumber(_bestShotsSelected);
    preset.IntendedGap = yards(SelectedNumber(_intendedGap));
    preset.GapTolerance = yards(SelectedNumber(_gapTolerance));
    preset.IsLefty = IsLeftySelected();
    for (const auto& setup : CurrentClubSetups())
        preset.Clubs.push_back(setup.ClubInfo.UniqueId());
    return preset;
}

std::vector<BagMappingPointSetup> BagMappingSetupView::CurrentClubSetups() const
{
    const int count = std::clamp(SelectedNumber(_numberOfPoints), 0, kClubSlotCount);
    std::vector<BagMappingPointSetup> setups;
    for (int i = 0; i < count; ++i)
    {
        const hud::ClubSelectionDropdown* slot = _clubSlots[static_cast<std::size_t>(i)].Get();
        setups.emplace_back(slot != nullptr ? slot->ClubInfo() : simulation::ClubInfo{});
    }
    return setups;
}

int BagMappingSetupView::SelectedNumber(const engine::Ref<engine::Dropdown>& list) const
{
    const engine::Dropdown* live = list.Get();
    if (live == nullptr || live->Value() < 0 || live->Value() >= static_cast<int>(live->options.size()))
        return 0;
    return ReadWholeNumber(live->options[static_cast<std::size_t>(live->Value())].text).value_or(0);
}

bool BagMappingSetupView::IsLeftySelected() const
{
    const engine::Slider* handedness = _handednessSlider.Get();
    return handedness != nullptr && handedness->Value() <= 0.0f;
}

bool BagMappingSetupView::SlotsHoldClubs() const
{
    const simulation::ClubInfo& undefined = simulation::Club::UndefinedClubInfo();
    const std::vector<BagMappingPointSetup> setups = CurrentClubSetups();
    return !setups.empty() && std::none_of(setups.begin(), setups.end(),
                                           [&](const BagMappingPointSetup& setup)
                                           { return setup.ClubInfo == undefined || setup.ClubInfo == simulation::ClubInfo{}; });
}

bool BagMappingSetupView::IsGameRunning() const
{
    return _gameConfigured || (_gameImprovementModel != nullptr && ModelHoldsBagMappingClubs(*_gameImprovementModel));
}

// ---- Rules ---------------------------------------------------------------------------------------

void BagMappingSetupView::ApplyNumberOfClubsRule(int index)
{
    const engine::Dropdown* list = _numberOfPoints.Get();
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->options.size()))
        return;
    const std::optional<int> count = ReadWholeNumber(list->options[static_cast<std::size_t>(index)].text);
    if (!count)
        return;
    for (int i = 0; i < kClubSlotCount; ++i)
        if (hud::ClubSelectionDropdown* slot = _clubSlots[static_cast<std::size_t>(i)].Get())
            slot->SetInteractable(i < *count);
    RefreshApplyButton();
}

void BagMappingSetupView::ApplyBestShotsRule(int index)
{
    const engine::Dropdown* shots = _shotsPerTarget.Get();
    engine::Dropdown* best = _bestShotsSelected.Get();
    if (shots == nullptr || best == nullptr || index < 0 || index >= static_cast<int>(shots->options.size()))
        return;
    const std::optional<int> count = ReadWholeNumber(shots->options[static_cast<std::size_t>(index)].text);
    if (!count)
        return;
    const std::vector<std::string> items = NumberTexts(BagMappingSetupPreset::kMinShots, *count);
    Fill(best, items, static_cast<int>(items.size()) - 1);
}

void BagMappingSetupView::RefreshApplyButton()
{
    if (engine::Button* apply = _applyButton.Get())
        apply->SetInteractable(SlotsHoldClubs());
}

void BagMappingSetupView::SetListsInteractable(bool interactable)
{
    for (const auto* list : {&_numberOfPoints, &_shotsPerTarget, &_bestShotsSelected, &_intendedGap, &_gapTolerance})
        if (engine::Dropdown* live = list->Get())
            live->SetInteractable(interactable);
}

void BagMappingSetupView::TakeSnapshot()
{
    if (hud::UISaversContainer* savers = _uiSaversContainer.Get())
        savers->SaveUISavers();
}

void BagMappingSetupView::RestoreSnapshot()
{
    hud::UISaversContainer* savers = _uiSaversContainer.Get();
    if (savers == nullptr)
        return;
    savers->ReturnUISavers();
    // The lists come back silently: the best-shots list and the slots follow the restored values.
    if (engine::Dropdown* best = _bestShotsSelected.Get(); best != nullptr && !IsGameRunning())
    {
        const int bestIndex = best->Value();
        if (const engine::Dropdown* shots = _shotsPerTarget.Get())
            ApplyBestShotsRule(shots->Value());
        Select(best, std::min(bestIndex, static_cast<int>(best->options.size()) - 1));
        if (const engine::Dropdown* number = _numberOfPoints.Get())
            ApplyNumberOfClubsRule(number->Value());
    }
    RefreshApplyButton();
}

// ---- Buttons -------------------------------------------------------------------------------------

void BagMappingSetupView::OnApply()
{
    // The button is disabled then; a direct call must not start a game with an empty slot either.
    if (!SlotsHoldClubs())
    {
        app::AppLog::LogError("Bag Mapping setup not applied: a club slot in use holds no club");
        return;
    }
    const bool metric = app::UnitsConverter::Instance().IsMetricsEnabled();
    const int shots = SelectedNumber(_shotsPerTarget);
    const int best = SelectedNumber(_bestShotsSelected);
    float gap = static_cast<float>(SelectedNumber(_intendedGap));
    float tolerance = static_cast<float>(SelectedNumber(_gapTolerance));
    if (metric)
    {
        gap *= kYardsPerMetre;
        tolerance *= kYardsPerMetre;
    }
    const bool lefty = IsLeftySelected();
    const std::vector<BagMappingPointSetup> clubs = CurrentClubSetups();
    if (IsGameRunning())
    {
        OnSetupUpdated.Invoke(clubs, lefty);
    }
    else
    {
        _gameConfigured = true;
        OnSetupCompleted.Invoke(shots, best, gap, tolerance, lefty, clubs);
    }
    if (engine::Button* reset = _resetButton.Get())
        reset->SetInteractable(false);
    SetListsInteractable(false);
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->BlockView(true);
    TakeSnapshot();
}

void BagMappingSetupView::OnReset()
{
    if (SetupPresetsView* bar = _setupPresetsView.Get())
        bar->SetDefaultOption();
    TakeSnapshot();
}

} // namespace games
