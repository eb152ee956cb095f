/*
 * Shows the newest shot on the club data screen in two halves that refresh independently: the club
 * and launch values, and the distances with their graphs. The Init overload with arguments wires
 * models and listeners, and the first refresh runs the plain Init to zero the display.
 * UpdateClubData and UpdateFlightData each read the newest flight, check that a club is selected
 * and their data is complete, and start a count-up routine if the screen is active. Each half
 * clears the other when the other's data is still missing, so figures of two shots do not mix.
 * Deletion goes out through DeleteFlightCallback.
 */
#include "hud/clubdata/ClubDataView.h"

#include "accounts/LoginManager.h"
#include "app/core/DeviceTypeUtility.h"
#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/screens/SlideInAndOutPanel.h"
#include "app/settings/ClubData3pSettings.h"
#include "app/settings/UnitsConverter.h"
#include "data/SessionAndActivityManager.h"
#include "data/Shot.h"
#include "data/mapper/TableAccess.h"
#include "device/DervixBLEManager.h"
#include "device/DervixInstructionsView.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/clubdata/ClubDataGraphView.h"
#include "hud/clubdata/ClubDataGraphicBase.h"
#include "hud/clubdata/ClubDataPanelAnimation.h"
#include "hud/clubdata/ClubDataRules.h"
#include "hud/clubdata/OptimizerNumDetailPanel.h"
#include "hud/numeric/ArrowAnimation.h"
#include "hud/tiles/ClubFacePanelNewScript.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/tiles/NumericDisplayWideControl.h"
#include "simulation/clubs/Club.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/IClubModel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hud
{

namespace
{

/// Shows the key's text on the element from now on, in every language.
void SetKey(const engine::Ref<engine::Text>& text, std::string_view key)
{
    if (engine::Text* live = text.Get())
        app::ExtensionsMethods::SetLocalizedText(*live, key);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* live = text.Get())
        live->text = value;
}

void SetTextColor(const engine::Ref<engine::Text>& text, engine::Color color)
{
    if (engine::Text* live = text.Get())
        live->color = color;
}

// Takes a plain pointer, so callers resolve the reference right before the call; a missing text is
// skipped.
void SetAlpha(engine::Text* text, float alpha)
{
    if (text != nullptr)
        text->color.a = alpha;
}

engine::Color FromBytes(int r, int g, int b) { return engine::Color::FromBytes(r, g, b, 255); }

int HalfEven(float value) { return engine::rounding::RoundHalfEvenToInt(value); }

std::string OneDecimal(float value) { return engine::Format("{0:F1}", value); }

const engine::Color kArrowColor = engine::Color::FromBytes(50, 50, 50, 255);

} // namespace

// [SECTION] Construction and wiring

ClubDataView::ClubDataView()
    : _defaultTextColor(FromBytes(50, 50, 50)), _greyColor(FromBytes(169, 169, 169)),
      _greenColor(FromBytes(3, 172, 19)), _redColor(FromBytes(192, 0, 0)), _yellowColor(FromBytes(225, 148, 5))
{
}

// A copy is a fresh screen: it follows no club events and has no count-up running.
ClubDataView::ClubDataView(const ClubDataView& other)
    : Cloneable(other), _dataContent(other._dataContent), _contentObject(other._contentObject),
      _blockWindow(other._blockWindow), _spinner(other._spinner), _deleteShotButton(other._deleteShotButton),
      _clubButton(other._clubButton), _settingsButton(other._settingsButton), _dervixButton(other._dervixButton),
      _dervixButtonLabel(other._dervixButtonLabel), _instructionsView(other._instructionsView), _dataSourceDropdown(other._dataSourceDropdown),
      _leftGraphView(other._leftGraphView), _rightGraphView(other._rightGraphView),
      _graphView(other._graphView), _clubSpeed(other._clubSpeed), _dynamicLoftValue(other._dynamicLoftValue),
      _angleOfAttackValue(other._angleOfAttackValue), _swingPathValue(other._swingPathValue),
      _faceToPathValue(other._faceToPathValue), _attackOfAngleStringValue(other._attackOfAngleStringValue),
      _swingPathStringValue(other._swingPathStringValue), _faceToPathStringValue(other._faceToPathStringValue),
      _ballSpeed(other._ballSpeed), _launchAngle(other._launchAngle),
      _launchAngleOptimalRange(other._launchAngleOptimalRange), _backSpin(other._backSpin),
      _backSpinOptimalRange(other._backSpinOptimalRange), _descentAngle(other._descentAngle),
      _descentAngleOptimalRange(other._descentAngleOptimalRange), _sideAngle(other._sideAngle),
      _sideSpin(other._sideSpin), _sideSpinHeader(other._sideSpinHeader), _sideSpinUnits(other._sideSpinUnits),
      _launchAngleBg(other._launchAngleBg), _backSpinBg(other._backSpinBg), _descentAngleBg(other._descentAngleBg),
      _offline(other._offline), _carry(other._carry), _roll(other._roll), _total(other._total),
      _angleOfAttackArrow(other._angleOfAttackArrow), _sideAngleArrow(other._sideAngleArrow),
      _sideSpinArrow(other._sideSpinArrow), _offlineArrow(other._offlineArrow),
      _showHideSlideAnimationController(other._showHideSlideAnimationController),
      _bottomNumDetailPanelOptimizer(other._bottomNumDetailPanelOptimizer),
      clubDataViewWideControls(other.clubDataViewWideControls), _panelAnimations(other._panelAnimations),
      _defaultTextColor(other._defaultTextColor),
      _greyColor(other._greyColor), _greenColor(other._greenColor), _redColor(other._redColor),
      _yellowColor(other._yellowColor)
{
}

ClubDataView::~ClubDataView() = default;

void ClubDataView::RemapReferences(const engine::CloneMap& map)
{
    // After copying, the references still point at the source screen's objects. Each one has to be
    // remapped here, or the clone would write into the original's texts, images and panels; a new
    // reference member needs a line here and in the copy constructor.
    app::UIScreen::RemapReferences(map);
    _dataContent = map.Remap(_dataContent);
    for (auto* object : {&_contentObject, &_blockWindow, &_spinner})
        *object = map.Remap(*object);
    _deleteShotButton = map.Remap(_deleteShotButton);
    _clubButton = map.Remap(_clubButton);
    _settingsButton = map.Remap(_settingsButton);
    _dervixButton = map.Remap(_dervixButton);
    _dervixButtonLabel = map.Remap(_dervixButtonLabel);
    _instructionsView = map.Remap(_instructionsView);
    _dataSourceDropdown = map.Remap(_dataSourceDropdown);
    _leftGraphView = map.Remap(_leftGraphView);
    _rightGraphView = map.Remap(_rightGraphView);
    _graphView = map.Remap(_graphView);
    for (auto* text : {&_clubSpeed, &_dynamicLoftValue, &_angleOfAttackValue, &_swingPathValue, &_faceToPathValue,
                       &_attackOfAngleStringValue, &_swingPathStringValue, &_faceToPathStringValue, &_ballSpeed,
                       &_launchAngle, &_launchAngleOptimalRange, &_backSpin, &_backSpinOptimalRange, &_descentAngle,
                       &_descentAngleOptimalRange, &_sideAngle, &_sideSpin, &_sideSpinHeader, &_sideSpinUnits,
                       &_offline, &_carry, &_roll, &_total})
        *text = map.Remap(*text);
    for (auto* image : {&_launchAngleBg, &_backSpinBg, &_descentAngleBg})
        *image = map.Remap(*image);
    for (auto* arrow : {&_angleOfAttackArrow, &_sideAngleArrow, &_sideSpinArrow, &_offlineArrow})
        *arrow = map.Remap(*arrow);
    _showHideSlideAnimationController = map.Remap(_showHideSlideAnimationController);
    _bottomNumDetailPanelOptimizer = map.Remap(_bottomNumDetailPanelOptimizer);
    // The tile list is copied element by element, so its entries need remapping too, even though
    // Init may rebuild the list later.
    for (auto& tile : clubDataViewWideControls)
        tile = map.Remap(tile);
    for (auto& animation : _panelAnimations)
        animation = map.Remap(animation);
}

// Stores the collaborators and connects the buttons, the club events and the instructions view.
// Call it once per screen: button listeners and dropdown options are added on every call, and only
// the club subscription is guarded, by its handle. The pointers to the models and the holder are
// kept, so these must outlive their use by the screen.
void ClubDataView::Init(OptimizerNumDetailPanel* bottomNumDetailPanelOptimizer,
                        simulation::GameTypeModel* gameTypeModel, GameUIHolder* gameUiHolder,
                        simulation::FlightsModel* flightDataStorage, simulation::IClubModel* clubModel,
                        simulation::GameModel* gameModel)
{
    _bottomNumDetailPanelOptimizer = bottomNumDetailPanelOptimizer;
    _gameTypeModel = gameTypeModel;
    _gameUiHolder = gameUiHolder;
    _flightDataStorage = flightDataStorage;
    _clubModel = clubModel;
    _gameModel = gameModel;
    // These flags are static settings rather than members, so initialising either club data screen
    // switches both sources off for the other one as well.
    app::ClubData3pSettings::IsDervixActive = false;
    app::ClubData3pSettings::IsTirsksActive = false;
    if (engine::Button* button = _deleteShotButton.Get())
        button->onClick.AddListener(
            [self = engine::Ref<ClubDataView>(this)]
            {
                if (ClubDataView* live = self.Get())
                    live->OnDeleteShotButtonClick();
            });
    ToggleDeleteShotButton(false);
    if (engine::Button* button = _dervixButton.Get())
        button->onClick.AddListener(
            [self = engine::Ref<ClubDataView>(this)]
            {
                if (ClubDataView* live = self.Get())
                    live->OnDervixButtonClick();
            });
    if (engine::Button* button = _settingsButton.Get())
        button->onClick.AddListener(
            [screen = std::string(SelectionScreenName())]
            {
                if (app::ScreenController* controller = app::ScreenController::Instance())
                    controller->ShowScreen<app::UIScreen>(false, app::ShowScreenMode::Push, screen, true);
            });
    if (engine::Dropdown* dropdown = _dataSourceDropdown.Get())
    {
        dropdown->AddOptions(std::vector<std::string>{std::string(MorvaneSource)});
        dropdown->RefreshShownValue();
    }
    // A non-zero handle means the screen already follows the club model; the check keeps a
    // repeated call from receiving each club change twice.
    if (_clubModel != nullptr && _clubHandle == 0)
        _clubHandle = _clubModel->AddOnCurrentClubUpdated(
            [self = engine::Ref<ClubDataView>(this)](const simulation::ClubInfo& club)
            {
                if (ClubDataView* live = self.Get())
                    live->OnCurrentClubUpdated(club);
            });
    // Falls back to a search by name when the scene did not wire the instructions view. If that
    // finds nothing either, the reference stays empty until OnDervixButtonClick shows the view.
    if (_instructionsView.Get() == nullptr)
        if (engine::SceneObject* found = engine::SceneObject::Find(device::DervixInstructionsView::kScreenName))
            _instructionsView = found->GetComponent<device::DervixInstructionsView>();
    if (device::DervixInstructionsView* instructions = _instructionsView.Get())
        instructions->RegisterMorvaneEnablingCallback(
            [self = engine::Ref<ClubDataView>(this)](bool enabled)
            {
                if (ClubDataView* live = self.Get())
                    live->OnDervixEnableStatusChanged(enabled);
            });
    // Has to follow the steps above, because it reads both _gameModel and the instructions view
    // found by the search.
    UpdateReadyStatus();
    if (engine::Button* button = _dervixButton.Get())
        button->SetInteractable(true);
    if (ColorsWideTiles())
    {
        // Cleared before it is filled, so a repeated call does not list a tile twice.
        clubDataViewWideControls.clear();
        for (NumericDisplayWideControl* tile : Owner().GetComponentsInChildren<NumericDisplayWideControl>(true))
        {
            clubDataViewWideControls.emplace_back(tile);
            tile->InitControl();
        }
    }
}

// Puts both halves into their zero state and marks the screen as ready. UpdateClubData and
// UpdateFlightData call it on their first run, so no caller has to do so beforehand.
void ClubDataView::Init()
{
    ResetTopData();
    ResetBottomData(false);
    _inited = true;
}

void ClubDataView::OnDestroy()
{
    // Without this the club model would keep a callback for a screen that is gone. Zeroing the
    // handle makes a second call harmless and matches the check in Init.
    if (_clubModel != nullptr && _clubHandle != 0)
        _clubModel->RemoveOnCurrentClubUpdated(_clubHandle);
    _clubHandle = 0;
}

void ClubDataView::ResetView()
{
    ResetTopData();
    ResetBottomData(false);
}

void ClubDataView::SetClubButtonListener(std::function<void()> action)
{
    // An empty action is ignored rather than added, as calling an empty std::function throws. The
    // action joins earlier listeners and does not replace them.
    if (engine::Button* button = _clubButton.Get(); button != nullptr && action)
        button->onClick.AddListener(std::move(action));
}

void ClubDataView::Show()
{
    app::UIScreen::Show();
    if (auto* slide = _showHideSlideAnimationController.Get())
        slide->SlideFromRightShow(true, kSlideSeconds);
    // The panels start low and clear, and rise into place once the slide is done.
    for (const auto& panel : _panelAnimations)
        if (ClubDataPanelAnimation* animation = panel.Get())
        {
            // StopAnimation comes first because StartAnimation does not cancel an earlier run; it
            // also sets the panel to its state at time 0. The start delay equals the slide time,
            // so the panels wait until the slide has ended.
            animation->StopAnimation();
            animation->StartAnimation(kSlideSeconds);
        }
    // Comes last because the count-ups start only on an object that is active in the hierarchy; a
    // refresh made while the screen was hidden started none.
    UpdateView();
}

void ClubDataView::Hide()
{
    if (auto* slide = _showHideSlideAnimationController.Get())
        slide->SlideFromRightShow(false, kSlideSeconds);
    app::UIScreen::Hide();
}

// Hides as the base screen does, then, outside the original edition, updates the target distance
// for the club that is current now, which may differ from the club of the last shot.
void ClubDataViewDARudi::Hide()
{
    ClubDataView::Hide();
    if (app::DeviceTypeUtility::IsOriginalMorvane() || _clubModel == nullptr)
        return;
    simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(_clubModel->CurrentClub().ClubId, false);
}

// [SECTION] State queries

bool ClubDataView::IsClubSelected() const { return !(_currentClubInfo == simulation::ClubInfo{}); }

bool ClubDataView::IsTirskSource() const
{
    const engine::Dropdown* dropdown = _dataSourceDropdown.Get();
    // The selected index is checked against both ends of the list before use, so an empty or unset
    // dropdown counts as a different source. The comparison goes by the option's text, so it does
    // not depend on the order of the options.
    if (dropdown == nullptr || dropdown->Value() < 0 ||
        static_cast<std::size_t>(dropdown->Value()) >= dropdown->options.size())
        return false;
    return dropdown->options[static_cast<std::size_t>(dropdown->Value())].text == TirsksSource;
}

void ClubDataView::OnCloseButtonClick() { app::SlideInAndOutPanel::HideAll(); }

void ClubDataView::OnDervixButtonClick()
{
    if (device::DervixBLEManager::IsRunning)
        return;
    app::ScreenController* controller = app::ScreenController::Instance();
    if (controller == nullptr)
        return;
    if (auto* shown = controller->ShowScreen<device::DervixInstructionsView>(
            false, app::ShowScreenMode::Push, device::DervixInstructionsView::kScreenName, true))
    {
        // The view just shown replaces whatever Init found, and its status is set at once so that
        // it does not open with an outdated one.
        _instructionsView = shown;
        UpdateReadyStatus();
    }
}

bool ClubDataView::IsDervixInstructionsActive() const
{
    const device::DervixInstructionsView* instructions = _instructionsView.Get();
    return instructions != nullptr && instructions->Owner().ActiveSelf();
}

// Brings the instructions view and the button label in line with the device manager. Ready needs
// the manager to be both running and ready, while the label depends on running alone, so a device
// that is still starting already shows the disable text.
void ClubDataView::UpdateReadyStatus()
{
    if (device::DervixInstructionsView* instructions = _instructionsView.Get())
    {
        instructions->SetReadyStatus(device::DervixBLEManager::IsRunning && device::DervixBLEManager::IsReady);
        instructions->SetReplayStatus(_gameModel != nullptr && _gameModel->IsReplay);
    }
    SetKey(_dervixButtonLabel,
           device::DervixBLEManager::IsRunning ? "ClubSelection_DisableDervix" : "ClubSelection_EnableDervix");
}

// Attaches the second device's reading to the newest shot. During a replay, without a shot or with
// the source inactive, nothing is changed and the values are only logged.
void ClubDataView::OnDervixDataReady(const device::DervixClubData& clubData)
{
    if (_gameModel == nullptr || !_gameModel->IsReplay)
    {
        const auto shot = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
        if (shot && app::ClubData3pSettings::IsDervixActive)
        {
            // A logged-in user's stored shot gets the same values as the one in memory. If the
            // update fails, a warning is logged and the shot on screen still takes the reading.
            if (accounts::LoginManager::IsUserLoggedIn())
                if (data::Shot* stored = data::SessionAndActivityManager::Instance().GetLastShotFromCurrentActivity())
                {
                    stored->RemoteId3p = app::ClubData3pSettings::DervixRemoteId;
                    stored->PartnerId3p = app::ClubData3pSettings::DervixPartnerId;
                    stored->AttackAngle3p = clubData.AngleOfAttack;
                    stored->ClubHeadSpeed3p = clubData.ClubSpeed;
                    stored->DynamicLoft3p = clubData.DynamicLoft;
                    if (!data::TableAccess::Update(*stored).Ok)
                        app::AppLog::LogWarning("The second device's club data could not be stored with the shot");
                }
            shot->remoteId3p = app::ClubData3pSettings::DervixRemoteId;
            shot->partnerId3p = app::ClubData3pSettings::DervixPartnerId;
            shot->attackAngle3p = clubData.AngleOfAttack;
            shot->clubHeadSpeed3p = clubData.ClubSpeed;
            shot->dynamicLoft3p = clubData.DynamicLoft;
            // Set before the refresh, because UpdateClubData returns early for a shot whose club
            // data is not complete.
            shot->IsClubDataComplete = true;
            UpdateClubData();
        }
    }
    app::AppLog::Log("+++++++ DERVIX CLUB DATA ++++++++");
    app::AppLog::Log(engine::Format("Angle of Attack: {0:F2}", clubData.AngleOfAttack));
    app::AppLog::Log(engine::Format("Clubhead Speed: {0:F2}", clubData.ClubSpeed));
    app::AppLog::Log(engine::Format("Dynamic Loft: {0:F2}", clubData.DynamicLoft));
    app::AppLog::Log("+++++++ END ++++++++");
}

engine::Routine ClubDataView::WaitForDervixData(float windowDuration)
{
    (void)windowDuration;
    if (engine::SceneObject* spinner = _spinner.Get())
        spinner->SetActive(true);
    // Checks twice a second until the read is over; if none is in progress, the loop is skipped
    // and the screen refreshes straight away.
    while (device::DervixBLEManager::IsReadInProgress)
        co_await engine::WaitForSeconds(0.5f);
    // Looked up again, since the spinner may have been destroyed while the routine waited.
    if (engine::SceneObject* spinner = _spinner.Get())
        spinner->SetActive(false);
    UpdateView();
}

bool ClubDataView::IsContentActive() const
{
    const engine::SceneObject* content = _contentObject.Get();
    // A screen without a content object counts as active, so its count-ups still run.
    return content == nullptr || content->ActiveSelf();
}

bool ClubDataView::IsDeleteButtonShown() const
{
    const engine::Button* button = _deleteShotButton.Get();
    return button != nullptr && button->Owner().ActiveSelf();
}

// Shows or hides the delete button, with the game type having the last word: in the three types
// listed below it stays hidden even when isActive is true. Without a game type model no type is
// excluded.
void ClubDataView::ToggleDeleteShotButton(bool isActive)
{
    engine::Button* button = _deleteShotButton.Get();
    if (button == nullptr)
        return;
    bool allowed = true;
    if (_gameTypeModel != nullptr)
    {
        const auto type = _gameTypeModel->CurrentGameType();
        allowed = type != simulation::GAME_RULES_TYPE::LongDrive && type != simulation::GAME_RULES_TYPE::ClosestToPin &&
                  type != simulation::GAME_RULES_TYPE::Bullseye;
    }
    button->Owner().SetActive(isActive && allowed);
}

void ClubDataView::LateUpdate()
{
    // Unscaled time keeps the check going at the same pace whatever the game's time scale is.
    const float now = engine::Time::UnscaledTime();
    if (now - _lastUpdateTime <= kUpdateFrequency)
        return;
    const auto newest = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    // The button needs an undeleted newest shot, an available replay and a last flight that is in
    // order. This check repeats, so a state set elsewhere, such as by OnShotDeleted, holds only
    // until the next one.
    if (newest && newest->dataIsNotDeleted)
        ToggleDeleteShotButton(_gameModel != nullptr && _gameModel->IsReplayAvailable &&
                               _flightDataStorage->IsLastFlightOk());
    else
        ToggleDeleteShotButton(false);
    _lastUpdateTime = now;
}

// [SECTION] Updates

bool ClubDataView::IsSpinAxisActive() const
{
    const GameSettings* settings = _gameUiHolder != nullptr ? _gameUiHolder->GameSettings_.Get() : nullptr;
    return settings != nullptr && settings->IsSpinAxisActive();
}

// Refreshes both halves. Each makes its own completeness check, so this can be called at any stage
// of a shot; with only club data complete, the first half counts up and the second leaves the
// zeros in place.
void ClubDataView::UpdateView()
{
    if (engine::CanvasGroup* group = _dataContent.Get())
        group->alpha = 1.0f;
    UpdateClubData();
    UpdateFlightData();
}

// Refreshes the upper half from the newest shot. No shot resets the values, while a shot with
// incomplete club data, or no selected club, leaves the present ones standing.
void ClubDataView::UpdateClubData()
{
    if (!_inited)
        Init();
    // The labels are set before the early returns, so a changed spin setting shows even when there
    // is no shot to count up.
    SetKey(_sideSpinHeader, IsSpinAxisActive() ? "ClubSelection_Axis" : "ClubSelection_Side");
    SetKey(_sideSpinUnits, IsSpinAxisActive() ? "ClubSelection_DEG" : "ClubSelection_RPM");
    const auto shot = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    if (!shot)
    {
        ResetTopData();
        return;
    }
    if (!IsClubSelected() || !shot->IsClubDataComplete)
        return;
    // Club data can arrive before the flight is complete; the distances still on show would then
    // belong to the previous shot. The reset also clears the optimizer tiles, so it must come
    // before they are filled below.
    if (!shot->IsFlightDataComplete)
        ResetBottomData(false);
    // An earlier count-up is stopped first, or two routines would write different values into the
    // same texts.
    StopRoutine(_clubDataRoutine);
    _clubDataRoutine = {};
    if (OptimizerNumDetailPanel* panel = _bottomNumDetailPanelOptimizer.Get())
        panel->UpdateControlDataForOptimizer();
    // A hidden screen counts up when it is shown (`Show` refreshes it).
    if (Owner().ActiveInHierarchy())
        _clubDataRoutine = StartRoutine(ClubDataCountUp());
}

// The counterpart of UpdateClubData for the distances and graphs, with the same rule: no shot
// resets them, an incomplete flight or a missing club leaves them as they are.
void ClubDataView::UpdateFlightData()
{
    if (!_inited)
        Init();
    const auto shot = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    if (!shot)
    {
        ResetBottomData(false);
        return;
    }
    if (!IsClubSelected() || !shot->IsFlightDataComplete)
        return;
    // The flight is complete but the club data is not, so the upper half would still describe an
    // older shot.
    if (!shot->IsClubDataComplete)
        ResetTopData();
    StopRoutine(_flightDataRoutine);
    _flightDataRoutine = {};
    if (Owner().ActiveInHierarchy())
        _flightDataRoutine = StartRoutine(FlightDataCountUp());
    // The tiles are coloured directly and not by the routine, so they are up to date even while
    // the screen is hidden.
    if (ColorsWideTiles())
        for (const auto& tile : clubDataViewWideControls)
            if (NumericDisplayWideControl* live = tile.Get())
                live->UpdateValueBackgroundColorFromConfig(*shot);
}

// Raises the opacity of the texts evenly from 0 to 1. The list is taken by value, so the routine
// owns it across its waits, and each text is resolved again every frame. With a duration of 2 s,
// the alpha at 0.5 s is 0.25.
engine::Routine ClubDataView::FadeTexts(std::vector<engine::Ref<engine::Text>> texts, float seconds)
{
    float elapsed = 0.0f;
    while (elapsed < seconds)
    {
        for (const auto& text : texts)
            SetAlpha(text.Get(), std::min(elapsed / seconds, 1.0f));
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    // The loop ends without having written full opacity, so it is set here. With a duration of 0
    // or less this is the only step, and no division takes place.
    for (const auto& text : texts)
        SetAlpha(text.Get(), 1.0f);
}

void ClubDataView::UpdateOptimalRanges(int slot, engine::Text* rangeText, engine::Image* background, float value,
                                       const std::optional<simulation::OptimalShotRanges>& ranges, RangeValue which)
{
    const RangeColor color = ClubDataRules::ColorFor(value, ranges, which);
    _colors[slot] = color;
    if (rangeText != nullptr)
    {
        if (ranges)
        {
            const RangeBand band = ClubDataRules::BandOf(*ranges, which);
            rangeText->text = engine::Format("{0}-{1}", HalfEven(band.greenLow), HalfEven(band.greenHigh));
        }
        else
        {
            // No row for this club speed: the value stays uncoloured and the range unknown.
            rangeText->text = "-";
        }
    }
    if (background == nullptr)
        return;
    // Uses the screen's own colour members, whose constructor defaults match
    // ClubDataRules::ColorValue; a change of one palette does not reach the other.
    switch (color)
    {
    case RangeColor::Green:
        background->color = _greenColor;
        break;
    case RangeColor::Yellow:
        background->color = _yellowColor;
        break;
    case RangeColor::Red:
        background->color = _redColor;
        break;
    case RangeColor::Grey:
        background->color = _greyColor;
        break;
    }
}

// Counts the upper half up from zero. It reads the shot after a short wait, sets what does not
// count (colours, club pictures, words, ranges, arrows), then scales every number by one common
// factor per frame, so texts and graphics arrive together.
engine::Routine ClubDataView::ClubDataCountUp()
{
    co_await engine::WaitForSeconds(0.5f);
    if (!IsContentActive())
        co_return;
    // Read only after the wait, as the shot may have been deleted or followed by a newer one in
    // the meantime.
    const auto shot = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    if (!shot)
    {
        _clubDataRoutine = {};
        co_return;
    }
    // A copy, so a deletion or a late reading during the count-up cannot change the target values
    // half way.
    const simulation::TFlightData flight = *shot;
    // Each value prefers the partner device's reading and falls back to the launch monitor's on
    // its own, so one shot can mix both sources.
    const float clubSpeed = flight.clubHeadSpeed3p.value_or(flight.clubSpeed);
    const float loft = flight.dynamicLoft3p.value_or(flight.dynamicLoft);
    const float attack = flight.attackAngle3p.value_or(flight.attackAngle);
    const float swing = flight.swingPath3p.value_or(flight.swingPath);
    const float faceToPath = ClubDataRules::FaceToPathOf(flight);
    const simulation::Color32 partner = app::ClubData3pSettings::GetTextColorByPartnerId(flight.partnerId3p);
    const engine::Color partnerColor = engine::Color::FromBytes(partner.r, partner.g, partner.b, partner.a);
    // Only a value that came from the partner takes the partner's colour; the default is written
    // explicitly, because the text may still carry the colour of the last shot.
    SetTextColor(_clubSpeed, flight.clubHeadSpeed3p ? partnerColor : _defaultTextColor);
    SetTextColor(_dynamicLoftValue, flight.dynamicLoft3p ? partnerColor : _defaultTextColor);
    SetTextColor(_angleOfAttackValue, flight.attackAngle3p ? partnerColor : _defaultTextColor);
    SetTextColor(_swingPathValue, flight.swingPath3p ? partnerColor : _defaultTextColor);
    SetTextColor(_faceToPathValue, flight.faceToPath3p ? partnerColor : _defaultTextColor);
    const bool lefty = flight.isLefty;
    if (ClubDataLeftGraphicView* left = _leftGraphView.Get())
        left->SetClubImage(flight.ClubInfo, lefty);
    if (ClubDataRightGraphicView* right = _rightGraphView.Get())
        right->SetClubImage(flight.ClubInfo, lefty);

    std::vector<engine::Ref<engine::Text>> faded{_attackOfAngleStringValue, _swingPathStringValue,
                                                 _faceToPathStringValue, _launchAngleOptimalRange,
                                                 _backSpinOptimalRange, _descentAngleOptimalRange};
    // Made transparent before their contents change, so the new words and ranges appear with the
    // fade instead of jumping in.
    for (const auto& text : faded)
        SetAlpha(text.Get(), 0.0f);
    // The sign picks the word, and zero falls on the positive side: an attack angle of -3.2 reads
    // as downward, 0.0 as upward. The two lines below follow the same pattern.
    SetKey(_attackOfAngleStringValue, attack < 0.0f ? "ClubSelection_Downward" : "ClubSelection_Upward");
    SetKey(_swingPathStringValue, swing < 0.0f ? "ClubSelection_OutsideIn" : "ClubSelection_InsideOut");
    SetKey(_faceToPathStringValue, faceToPath < 0.0f ? "ClubSelection_Closed" : "ClubSelection_Open");
    // Runs beside this routine and for the same time, so the words reach full opacity at about the
    // moment the numbers reach their final values.
    StartRoutine(FadeTexts(faded, AnimateTime()));

    const std::string name = flight.ClubInfo.ClubName.value_or("");
    app::AppLog::Log("Start getting optimal ranges for club " + name);
    app::AppLog::Log("Club ID for club " + name + " - " + flight.ClubInfo.ClubId);
    // The range row is chosen by the shot's own clubSpeed, also when the screen shows the
    // partner's club speed. No row gives an empty result, which turns the backgrounds grey.
    const auto ranges = simulation::Club::GetClubOptimalShotRangesByClubSpeed(flight.ClubInfo.ClubId, flight.clubSpeed);
    app::AppLog::Log(engine::Format("Optimal ranges for clubID {0} and " + std::string(SpeedWord()) + " {1}:\n {2}",
                                    flight.ClubInfo.ClubId, flight.clubSpeed,
                                    ranges ? engine::Format("LA {0}-{1} BS {2}-{3} DA {4}-{5}", ranges->LowGreenLA,
                                                            ranges->HighGreenLA, ranges->LowGreenBS,
                                                            ranges->HighGreenBS, ranges->LowGreenDA,
                                                            ranges->HighGreenDA)
                                           : std::string("none")));
    UpdateOptimalRanges(0, _launchAngleOptimalRange.Get(), _launchAngleBg.Get(), flight.launchAngle, ranges,
                        RangeValue::LaunchAngle);
    UpdateOptimalRanges(1, _backSpinOptimalRange.Get(), _backSpinBg.Get(), flight.backSpin, ranges,
                        RangeValue::BackSpin);
    UpdateOptimalRanges(2, _descentAngleOptimalRange.Get(), _descentAngleBg.Get(), flight.descentAngle, ranges,
                        RangeValue::DescentAngle);

    // Decided once before the loop: if the value text is missing or hidden, neither its arrow nor
    // its number is driven during this run.
    const bool attackShown = _angleOfAttackValue.Get() != nullptr && _angleOfAttackValue->Owner().ActiveInHierarchy();
    // The spin setting is read once, so a change during the count-up does not switch from side
    // spin to axis half way.
    const float spin = IsSpinAxisActive() ? flight.spinAxis : flight.sideSpin;
    if (ArrowAnimation* arrow = _angleOfAttackArrow.Get(); arrow != nullptr && attackShown)
        arrow->AnimateArrow(attack, kArrowColor, 0.01f, true);
    if (ArrowAnimation* arrow = _sideAngleArrow.Get())
        arrow->AnimateArrow(flight.side, kArrowColor, 0.01f, true);
    if (ArrowAnimation* arrow = _sideSpinArrow.Get())
        arrow->AnimateArrow(spin, kArrowColor, 0.01f, true);

    float elapsed = 0.0f;
    while (true)
    {
        elapsed += engine::Time::DeltaTime();
        // The factor is capped at 1 so the last frame lands exactly on the target. With an
        // AnimateTime of 1 s, 0.25 s gives 0.25, and a loft of 20 reads 5.0.
        const float f = std::min(elapsed / AnimateTime(), 1.0f);
        SetText(_dynamicLoftValue, OneDecimal(f * loft));
        if (attackShown)
            SetText(_angleOfAttackValue, OneDecimal(f * std::fabs(attack)));
        SetText(_swingPathValue, OneDecimal(f * swing));
        SetText(_faceToPathValue, OneDecimal(f * faceToPath));
        SetText(_launchAngle, engine::Format("{0}°", HalfEven(f * flight.launchAngle)));
        SetText(_backSpin, std::to_string(HalfEven(f * flight.backSpin)));
        SetText(_descentAngle, engine::Format("{0}°", HalfEven(f * flight.descentAngle)));
        // Converted to the user's unit before rounding, so the rounding happens once and on the
        // number that is shown.
        SetText(_clubSpeed, std::to_string(HalfEven(app::ExtensionsMethods::GetSpeed(f * clubSpeed))));
        SetText(_ballSpeed, std::to_string(HalfEven(app::ExtensionsMethods::GetSpeed(f * flight.totalSpeedMPH))));
        SetText(_sideSpin, std::to_string(HalfEven(std::fabs(f * spin))));
        SetText(_sideAngle, std::to_string(HalfEven(std::fabs(f * flight.side))));
        // The graphics get the signed values scaled by the same factor, so they move in step with
        // the numbers beside them.
        if (ClubDataLeftGraphicView* left = _leftGraphView.Get())
            left->UpdateView(f * loft, f * attack, lefty);
        if (ClubDataRightGraphicView* right = _rightGraphView.Get())
            right->UpdateView(f * swing, f * faceToPath, lefty);
        co_await engine::WaitForNextFrame();
        // Tested after the drawing, so the loop cannot end before a frame with the full factor of
        // 1 has been written.
        if (elapsed > AnimateTime())
            break;
    }
    _clubDataRoutine = {};
}

// Counts the distances up in the same way as ClubDataCountUp: a short wait, a fresh read of the
// newest shot, a private copy, then one factor per frame. The graphs are set up once and not
// scaled.
engine::Routine ClubDataView::FlightDataCountUp()
{
    co_await engine::WaitForSeconds(0.5f);
    if (!IsContentActive())
        co_return;
    const auto shot = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    if (!shot)
    {
        _flightDataRoutine = {};
        co_return;
    }
    const simulation::TFlightData flight = *shot;
    if (ClubDataGraphView* graphs = _graphView.Get())
        graphs->Setup(flight);
    const app::UnitsConverter& units = app::UnitsConverter::Instance();
    // Rounded to a whole number before counting and stripped of its sign: a converted -12.6
    // becomes 13. The direction is left to the arrow, which gets the signed value.
    const float offline = static_cast<float>(std::abs(HalfEven(units.GetDistance(flight.offline))));
    const float carry = units.GetDistance(flight.carry);
    const float roll = units.GetDistance(flight.roll);
    if (ArrowAnimation* arrow = _offlineArrow.Get())
        arrow->AnimateArrow(flight.offline, kArrowColor, 0.01f, true);
    float elapsed = 0.0f;
    while (true)
    {
        elapsed += engine::Time::DeltaTime();
        const float f = std::min(elapsed / AnimateTime(), 1.0f);
        SetText(_offline, std::to_string(HalfEven(f * offline)));
        SetText(_carry, std::to_string(HalfEven(f * carry)));
        SetText(_roll, std::to_string(HalfEven(f * roll)));
        // Adds the rounded parts, so the total always agrees with the two numbers beside it: a
        // carry of 150.4 and a roll of 10.4 show 150, 10 and 160, where rounding the sum would
        // give 161.
        SetText(_total, std::to_string(HalfEven(f * carry) + HalfEven(f * roll)));
        co_await engine::WaitForNextFrame();
        if (elapsed > AnimateTime())
            break;
    }
    _flightDataRoutine = {};
}

// [SECTION] Resets

void ClubDataView::ResetTopData()
{
    for (const auto* text : {&_faceToPathValue, &_swingPathValue, &_dynamicLoftValue, &_angleOfAttackValue})
        SetText(*text, "0.0");
    const simulation::ClubInfo& undefined = simulation::Club::UndefinedClubInfo();
    if (ClubDataLeftGraphicView* left = _leftGraphView.Get())
    {
        left->SetClubImage(undefined, false);
        left->UpdateView(0.0f, 0.0f, false);
    }
    if (ClubDataRightGraphicView* right = _rightGraphView.Get())
    {
        right->SetClubImage(undefined, false);
        right->UpdateView(0.0f, 0.0f, false);
    }
    for (const auto* text : {&_attackOfAngleStringValue, &_swingPathStringValue, &_faceToPathStringValue})
        SetKey(*text, "");
    for (const auto* text : {&_launchAngleOptimalRange, &_backSpinOptimalRange, &_descentAngleOptimalRange})
        SetText(*text, engine::Format("{0:F0}-{1:F0}", 0.0f, 0.0f));
    for (const auto* image : {&_launchAngleBg, &_backSpinBg, &_descentAngleBg})
        if (engine::Image* live = image->Get())
            live->color = _greyColor;
    // Reset together with the backgrounds, so the recorded colours and the visible ones agree.
    for (RangeColor& color : _colors)
        color = RangeColor::Grey;
    SetText(_launchAngle, engine::Format("{0:F0}°", 0.0f));
    SetText(_descentAngle, engine::Format("{0:F0}°", 0.0f));
    for (const auto* text : {&_backSpin, &_sideAngle, &_sideSpin, &_ballSpeed, &_clubSpeed})
        SetText(*text, "0");
    for (const auto* arrow : {&_sideAngleArrow, &_sideSpinArrow, &_angleOfAttackArrow})
        if (ArrowAnimation* live = arrow->Get())
            live->ResetArrow();
}

// Clears the distances, the graphs and the offline arrow, and also the optimizer tiles; a caller
// that wants the tiles filled must do so afterwards, as UpdateClubData does.
void ClubDataView::ResetBottomData(bool hide)
{
    for (const auto* text : {&_total, &_roll, &_carry, &_offline})
        SetText(*text, hide ? "" : "0");
    if (ClubDataGraphView* graphs = _graphView.Get())
        graphs->ResetView();
    if (OptimizerNumDetailPanel* panel = _bottomNumDetailPanelOptimizer.Get())
        panel->ResetControl();
    if (ArrowAnimation* arrow = _offlineArrow.Get())
        arrow->ResetArrow();
}

// [SECTION] Club change and deletion

void ClubDataView::OnCurrentClubUpdated(const simulation::ClubInfo& clubInfo)
{
    // Stored first, because IsClubSelected below compares this member with an empty ClubInfo. The
    // block window is shown for as long as no club is chosen.
    _currentClubInfo = clubInfo;
    if (engine::SceneObject* block = _blockWindow.Get())
        block->SetActive(!IsClubSelected());
    // With a shot on record the pictures show the club of that shot, so a new selection leaves
    // them alone until the next refresh.
    if (_flightDataStorage != nullptr && _flightDataStorage->GetMostRecentFlight())
        return;
    if (clubInfo == simulation::ClubInfo{})
        return;
    if (ClubDataLeftGraphicView* left = _leftGraphView.Get())
        left->SetClubImage(clubInfo, false);
    if (ClubDataRightGraphicView* right = _rightGraphView.Get())
        right->SetClubImage(clubInfo, false);
}

void ClubDataView::OnDeleteShotButtonClick() { DeleteShot(); }

void ClubDataView::DeleteShot()
{
    // The shared pointer keeps the record alive while the callbacks run, even if they remove it
    // from the storage.
    const auto newest = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    if (!newest)
        return;
    DeleteFlightCallback.Invoke(*newest);
    OptimizerNumDetailPanel* panel = _bottomNumDetailPanelOptimizer.Get();
    if (panel == nullptr)
        return;
    // Asked again after the callbacks: the tiles move on to the shot that is newest now, or reset
    // if the last one has gone.
    if (_flightDataStorage->GetMostRecentFlight())
        panel->UpdateControlDataForOptimizer();
    else
        panel->ResetControl();
}

// Deletes the newest shot and also brings the heat map, target distance, bottom tiles and club
// face in line with what remains. The heat map is emptied before the callbacks run; on the
// original edition nothing more happens after them.
void ClubDataViewDARudi::DeleteShot()
{
    const auto newest = _flightDataStorage != nullptr ? _flightDataStorage->GetMostRecentFlight() : nullptr;
    if (!newest)
        return;
    // Copied before the callbacks run, so the target distance update does not depend on what they
    // do to the record.
    const std::string clubId = newest->ClubInfo.ClubId;
    HeatMapPanelScript* heatMap = _gameUiHolder != nullptr ? _gameUiHolder->HeatMapPanel.Get() : nullptr;
    if (heatMap != nullptr)
    {
        heatMap->DisableHeatMap();
        heatMap->ClearHeatMapView();
    }
    DeleteFlightCallback.Invoke(*newest);
    if (app::DeviceTypeUtility::IsOriginalMorvane())
        return;
    simulation::ShotsDataLoad::GetInstance().UpdateTargetDistance(clubId, true);
    OptimizerNumDetailPanel* panel = _bottomNumDetailPanelOptimizer.Get();
    const auto left = _flightDataStorage->GetMostRecentFlight();
    // With no shots left, the tiles and the club face go back to their empty state and the heat
    // map stays disabled.
    if (!left)
    {
        if (BottomNumDetailPanel* bottom = BottomNumDetailPanel::Instance())
            bottom->ResetControl();
        if (panel != nullptr)
            panel->ResetControl();
        if (ClubFacePanelNewScript* face = ClubFacePanelNewScript::Instance())
            face->ResetData();
        return;
    }
    // Enabled for the club of the remaining newest shot, which need not be the club of the deleted
    // one.
    if (heatMap != nullptr)
        heatMap->EnableHeatMap(left->ClubInfo);
    if (panel != nullptr)
        panel->UpdateControlDataForOptimizer();
}

} // namespace hud
