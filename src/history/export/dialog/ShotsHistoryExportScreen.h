#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "history/shots/SessionGroupsFwd.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Button;
class InputField;
class Slider;
class Text;
} // namespace engine

namespace exports
{

class ExportTypeTapTrigger;

/// The dialog on which the user exports the shot history shown by the history view: activity type
/// and date, an editable player name and notes, a remembered PDF/CSV switch and the export button.
/// The progress bar runs on a fixed timetable; the dialog closes itself once the timetable has run
/// and the export has really ended. A failed export keeps the dialog open with what the user typed
/// and shows a localised error popup. The two device editions are twin classes.
class ShotsHistoryExportScreen : public app::UIScreen
{
  public:
    /// Key-value store key of the remembered switch value (a float; 0 PDF, 1 CSV).
    static constexpr const char* IsCsvKey = "IsCsvEnabled";
    static constexpr const char* kErrorHeaderKey = "ProfileHistory_ExportFailedHeader";
    static constexpr const char* kErrorTextKey = "ProfileHistory_ExportFailed";

    engine::Ref<engine::Text> _activityType;
    engine::Ref<engine::Text> _activityDate;
    engine::Ref<engine::InputField> _playerNameInput;
    engine::Ref<engine::InputField> _notesInput;
    /// 0 = PDF, 1 = CSV.
    engine::Ref<engine::Slider> _exportTypeToggle;
    engine::Ref<ExportTypeTapTrigger> _exportTypeTrigger;
    engine::Ref<engine::Slider> _exportProgress;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _exportButton;

    /// Bound to the export button: starts the progress timetable and the export of the chosen type.
    void StartExport();
    /// What a tap on the switch does: a value of 1 or more becomes 0, anything else 1.
    void FlipExportType();
    /// Reads the switch, sets the CSV choice and remembers the value.
    void ExportTypeToggleChanged();
    void UpdateProgress(float progress);
    /// Hides the dialog (not while an export runs).
    void OnCloseButtonClicked();

    /// The back key does not close the dialog while an export runs.
    [[nodiscard]] bool OnClose() override { return !_isExporting; }

    [[nodiscard]] bool IsCsvEnabled() const { return _isCsvEnabled; }
    [[nodiscard]] bool IsExporting() const { return _isExporting; }
    [[nodiscard]] float Progress() const;
    /// The file of the last export that was handed on; empty before one.
    [[nodiscard]] const std::filesystem::path& LastExportPath() const { return _lastExportPath; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    ShotsHistoryExportScreen() = default;
    ShotsHistoryExportScreen(const ShotsHistoryExportScreen& other);

    void Awake() override;

    /// Shows the given activity type (its automatic localisation removed), date and player name.
    void SetShownTexts(std::string_view activityType, std::string_view activityDate, std::string_view playerName);

    /// The groups of the last initialisation (null before one).
    [[nodiscard]] virtual std::shared_ptr<const history::SessionGroups> ExportGroups() const = 0;
    /// The include-shot-score flag handed to the PDF report.
    [[nodiscard]] virtual bool IncludeShotScoreForPdf() const = 0;
    /// The edition's step before a CSV export.
    virtual void BeforeCsvExport() {}

  private:
    engine::Routine ExportProgressBarUpdate();
    engine::Routine ExportPdf(std::string activityType, std::string date, std::string playerName, std::string notes,
                              std::shared_ptr<const history::SessionGroups> groups, bool includeShotScore);
    void ExportEnded(bool succeeded, std::filesystem::path path);
    void SetControlsInteractable(bool interactable);
    void CloseDialog();
    [[nodiscard]] std::string FieldText(const engine::Ref<engine::InputField>& field) const;

    bool _isCsvEnabled = false;
    bool _isExporting = false;
    bool _exportEnded = false;
    bool _handlersAttached = false;
    engine::RoutineHandle _progressRoutine;
    std::filesystem::path _lastExportPath;
};

} // namespace exports
