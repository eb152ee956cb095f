/*
 * Runs the export dialog from waking to closing. StartExport locks the buttons, starts the
 * progress timetable and passes the shown texts and the shot groups to the CSV or PDF exporter;
 * both ways report to ExportEnded. After a success the timetable routine unlocks and closes the
 * dialog, after a failure ExportEnded stops that routine and unlocks at once. Meanwhile
 * _isExporting bars a second start, a flip of the switch and closing.
 */
#include "history/export/dialog/ShotsHistoryExportScreen.h"

#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/overlays/MenuPopupData.h"
#include "app/overlays/UIData.h"
#include "app/screens/ScreenController.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "history/export/csv/ShotsHistoryCsvExport.h"
#include "history/export/dialog/ExportTypeTapTrigger.h"
#include "history/export/shots/ShotsHistoryPdfExportController.h"

#include <exception>

namespace exports
{

namespace
{

// The progress timetable: half at the start, full after 0.5 s, empty 1 s later, gone 0.1 s later.
constexpr float kStartProgress = 0.5f;
constexpr float kFullAfterSeconds = 0.5f;
constexpr float kEmptyAfterSeconds = 1.0f;
constexpr float kCloseAfterSeconds = 0.1f;

} // namespace

// Of this class's own members it copies the part references alone; the flags, the routine handle
// and the last path start at their defaults, so a clone does not inherit a running export. Until
// RemapReferences runs, the references still point at the original's parts.
ShotsHistoryExportScreen::ShotsHistoryExportScreen(const ShotsHistoryExportScreen& other)
    : app::UIScreen(other), _activityType(other._activityType), _activityDate(other._activityDate),
      _playerNameInput(other._playerNameInput), _notesInput(other._notesInput),
      _exportTypeToggle(other._exportTypeToggle), _exportTypeTrigger(other._exportTypeTrigger),
      _exportProgress(other._exportProgress), _closeButton(other._closeButton), _exportButton(other._exportButton)
{
}

void ShotsHistoryExportScreen::RemapReferences(const engine::CloneMap& map)
{
    app::UIScreen::RemapReferences(map);
    _activityType = map.Remap(_activityType);
    _activityDate = map.Remap(_activityDate);
    _playerNameInput = map.Remap(_playerNameInput);
    _notesInput = map.Remap(_notesInput);
    _exportTypeToggle = map.Remap(_exportTypeToggle);
    _exportTypeTrigger = map.Remap(_exportTypeTrigger);
    _exportProgress = map.Remap(_exportProgress);
    _closeButton = map.Remap(_closeButton);
    _exportButton = map.Remap(_exportButton);
    // Lets the clone's Awake attach handlers to its own parts.
    _handlersAttached = false;
}

void ShotsHistoryExportScreen::Awake()
{
    if (_handlersAttached)
        return;
    _handlersAttached = true;
    // The handlers hold a reference they check on each call, so a click after the screen is gone
    // does nothing.
    const auto self = engine::Ref<ShotsHistoryExportScreen>(this);
    if (ExportTypeTapTrigger* trigger = _exportTypeTrigger.Get())
        trigger->onTap = [self]
        {
            if (ShotsHistoryExportScreen* live = self.Get())
                live->FlipExportType();
        };
    const float stored = engine::KeyValueStore::Instance().GetFloat(IsCsvKey, 0.0f);
    if (engine::Slider* toggle = _exportTypeToggle.Get())
    {
        toggle->SetValueWithoutNotify(stored);
        // Read back from the slider, so the choice agrees with the position shown even if the
        // slider limits the stored value.
        _isCsvEnabled = toggle->Value() >= 1.0f;
    }
    else
    {
        _isCsvEnabled = stored >= 1.0f;
    }
    if (engine::Button* close = _closeButton.Get())
        close->onClick.AddListener(
            [self]
            {
                if (ShotsHistoryExportScreen* live = self.Get())
                    live->OnCloseButtonClicked();
            });
    if (engine::Button* exportButton = _exportButton.Get())
        exportButton->onClick.AddListener(
            [self]
            {
                if (ShotsHistoryExportScreen* live = self.Get())
                    live->StartExport();
            });
}

void ShotsHistoryExportScreen::SetShownTexts(std::string_view activityType, std::string_view activityDate,
                                             std::string_view playerName)
{
    if (engine::Text* type = _activityType.Get())
    {
        // Removed before the text is set, so localisation does not replace the given type.
        app::ExtensionsMethods::ResetLocalization(*type);
        type->text = std::string(activityType);
    }
    if (engine::Text* date = _activityDate.Get())
        date->text = std::string(activityDate);
    if (engine::InputField* player = _playerNameInput.Get())
        player->SetText(playerName);
}

void ShotsHistoryExportScreen::FlipExportType()
{
    if (_isExporting)
        return;
    engine::Slider* toggle = _exportTypeToggle.Get();
    if (toggle == nullptr)
        return;
    // From 0 a tap gives 1 and CSV, the next gives 0 and PDF; 0.6 also goes to 1. The change
    // handler is called directly, as no listener is attached to the slider here.
    toggle->SetValue(toggle->Value() >= 1.0f ? 0.0f : 1.0f);
    ExportTypeToggleChanged();
}

void ShotsHistoryExportScreen::ExportTypeToggleChanged()
{
    const engine::Slider* toggle = _exportTypeToggle.Get();
    if (toggle == nullptr)
        return;
    const float value = toggle->Value();
    _isCsvEnabled = value >= 1.0f;
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetFloat(IsCsvKey, value);
    (void)store.Save();
}

void ShotsHistoryExportScreen::UpdateProgress(float progress)
{
    if (engine::Slider* bar = _exportProgress.Get())
        bar->SetValue(progress);
}

float ShotsHistoryExportScreen::Progress() const
{
    const engine::Slider* bar = _exportProgress.Get();
    return bar != nullptr ? bar->Value() : 0.0f;
}

void ShotsHistoryExportScreen::OnCloseButtonClicked()
{
    if (_isExporting)
        return;
    CloseDialog();
}

std::string ShotsHistoryExportScreen::FieldText(const engine::Ref<engine::InputField>& field) const
{
    const engine::InputField* input = field.Get();
    return input != nullptr ? input->GetText() : std::string();
}

void ShotsHistoryExportScreen::StartExport()
{
    if (_isExporting)
        return;
    // Taken before any state changes, so missing groups leave the dialog usable.
    const std::shared_ptr<const history::SessionGroups> groups = ExportGroups();
    if (groups == nullptr)
    {
        app::AppLog::LogError("Shot history export without shot groups");
        return;
    }
    _isExporting = true;
    // Cleared before the timetable starts: a true left from the last export would let the dialog
    // close without waiting for this one.
    _exportEnded = false;
    SetControlsInteractable(false);
    UpdateProgress(kStartProgress);
    _progressRoutine = StartRoutine(ExportProgressBarUpdate());

    const std::string activityType = _activityType.Get() != nullptr ? _activityType->text : std::string();
    const std::string date = _activityDate.Get() != nullptr ? _activityDate->text : std::string();
    const std::string playerName = FieldText(_playerNameInput);
    const std::string notes = FieldText(_notesInput);
    // The CSV is written within this call, so _exportEnded is already set when the timetable
    // resumes. The edition's step sits inside the try so that a standard exception from it also
    // unlocks the dialog.
    if (_isCsvEnabled)
    {
        std::filesystem::path path;
        try
        {
            BeforeCsvExport();
            ShotsHistoryCsvExport exporter;
            path = exporter.Export(activityType, date, playerName, notes, *groups);
        }
        catch (const std::exception& error)
        {
            app::AppLog::LogError(std::string("Shot history CSV export failed: ") + error.what());
            ExportEnded(false, {});
            return;
        }
        ExportEnded(true, std::move(path));
        return;
    }
    StartRoutine(ExportPdf(activityType, date, playerName, notes, groups, IncludeShotScoreForPdf()));
}

// Takes its texts and the groups by value because the routine can outlive StartExport: references
// to that method's strings would dangle once it returns, while the shared pointer keeps the groups
// alive.
engine::Routine ShotsHistoryExportScreen::ExportPdf(std::string activityType, std::string date, std::string playerName,
                                                    std::string notes,
                                                    std::shared_ptr<const history::SessionGroups> groups,
                                                    bool includeShotScore)
{
    ShotsHistoryPdfExportController controller;
    std::string failure;
    try
    {
        co_await controller.ExportShotsHistory(activityType, date, playerName, notes, *groups, includeShotScore);
    }
    catch (const std::exception& error)
    {
        failure = error.what();
    }
    catch (...)
    {
        failure = "unknown failure";
    }
    // An empty path counts as a failure even when nothing was thrown.
    if (!failure.empty() || controller.ExportedPath().empty())
    {
        app::AppLog::LogError("Shot history PDF export failed: " + failure);
        ExportEnded(false, {});
        co_return;
    }
    ExportEnded(true, controller.ExportedPath());
}

// Each wait starts after the one before, so the earliest close comes 0.5 + 1.0 + 0.1 = 1.6 s after
// the start. A PDF export that takes 4 s keeps the dialog open, with an empty bar, until it ends.
engine::Routine ShotsHistoryExportScreen::ExportProgressBarUpdate()
{
    // Real time: the range pauses game time while its menus are open.
    co_await engine::WaitForSecondsRealtime(kFullAfterSeconds);
    UpdateProgress(1.0f);
    co_await engine::WaitForSecondsRealtime(kEmptyAfterSeconds);
    UpdateProgress(0.0f);
    co_await engine::WaitForSecondsRealtime(kCloseAfterSeconds);
    // The dialog goes only once the export has really ended.
    co_await engine::WaitUntil([this] { return _exportEnded; });
    // Cleared before CloseDialog, since OnClose refuses while it is set.
    _isExporting = false;
    SetControlsInteractable(true);
    CloseDialog();
}

// Both export types end here. Success only stores the path and leaves closing to the timetable;
// failure must stop that routine, because _exportEnded is already set and would let it close the
// dialog.
void ShotsHistoryExportScreen::ExportEnded(bool succeeded, std::filesystem::path path)
{
    _exportEnded = true;
    if (succeeded)
    {
        _lastExportPath = std::move(path);
        return;
    }
    // The dialog stays, with what the user typed, so the export can be tried again.
    StopRoutine(_progressRoutine);
    _progressRoutine = {};
    _isExporting = false;
    UpdateProgress(0.0f);
    SetControlsInteractable(true);
    app::MenuPopupData::MenuPopupParams popup;
    popup.Header = app::LocalizationManager::GetLocalizedString(kErrorHeaderKey);
    popup.Content = app::LocalizationManager::GetLocalizedString(kErrorTextKey);
    popup.DefaultOkButton = true;
    app::UIData::menuPopupData.Show(std::move(popup));
}

// Covers the two buttons only. The switch is refused in FlipExportType, and edits to the text
// fields do not reach a running export, which works on copies.
void ShotsHistoryExportScreen::SetControlsInteractable(bool interactable)
{
    if (engine::Button* exportButton = _exportButton.Get())
        exportButton->SetInteractable(interactable);
    if (engine::Button* close = _closeButton.Get())
        close->SetInteractable(interactable);
}

// Goes back through the controller only when this is the current screen, as Back would otherwise
// act on another one; if not, the dialog just hides.
void ShotsHistoryExportScreen::CloseDialog()
{
    app::ScreenController* controller = app::ScreenController::Instance();
    if (controller != nullptr && controller->CurrentScreen() == this)
        controller->Back();
    else
        Hide();
}

} // namespace exports
