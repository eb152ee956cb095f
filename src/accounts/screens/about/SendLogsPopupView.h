#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine
{
class Button;
class InputField;
class SceneObject;
} // namespace engine

namespace app
{
class NoteFieldValidation;
}

namespace accounts
{

class LogsSendingStatusToast;

/// The popup that sends this run's or the previous run's logs to support, with an optional note.
/// Each send button is usable exactly while the note is acceptable and its log file exists.
class SendLogsPopupView : public app::UIScreen
{
  public:
    engine::Ref<engine::Button> _previousLogsButton;
    engine::Ref<engine::Button> _currentLogsButton;
    engine::Ref<engine::SceneObject> _loadingPanel;
    engine::Ref<app::NoteFieldValidation> _noteValidation;
    engine::Ref<LogsSendingStatusToast> _toast;

    void Show() override;
    void Hide() override;
    void SendCurrentLogs();
    void SendPreviousLogs();
    /// The note validation's result.
    void OnNoteValidated(bool valid);

    /// Builds the popup (hidden) under `parent`, with its notice beside it.
    static SendLogsPopupView& Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Send(bool currentLog);
    void UpdateButtons();
    [[nodiscard]] LogsSendingStatusToast* ShowToast();

    bool _noteValid = true;
    engine::SubscriptionId _noteListener = 0;
    bool _started = false;
};

} // namespace accounts
