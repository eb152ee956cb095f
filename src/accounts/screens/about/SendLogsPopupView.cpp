/*
 * Sends logs with the note text and reports the result through the notice screen. Start connects
 * the two send buttons and the note validation; a validation result goes to _noteValid, from which
 * UpdateButtons sets the buttons. Both buttons end in Send, which shows the loading panel and
 * passes two callbacks to AppLog::SendLogsToServer. Success closes the popup before the notice is
 * shown, while failure leaves it open for another try. The references must be filled before Start
 * runs, since it skips the empty ones.
 */
#include "accounts/screens/about/SendLogsPopupView.h"

#include "accounts/screens/about/LogsSendingStatusToast.h"
#include "accounts/screens/registration/RegistrationWidgets.h"
#include "app/log/AppLog.h"
#include "app/log/LogBundle.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/input/NoteFieldValidation.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;

// Calls the method through a Ref rather than a bare pointer, so a click after the target is gone
// does nothing.
template <typename T> void Wire(engine::Button& button, T* self, void (T::*action)())
{
    button.onClick.AddListener(
        [ref = engine::Ref<T>(self), action]
        {
            if (T* live = ref.Get())
                (live->*action)();
        });
}

} // namespace

void SendLogsPopupView::Start()
{
    // A second run would add the listeners again, and one click would then send twice.
    if (_started)
        return;
    _started = true;
    if (engine::Button* previous = _previousLogsButton.Get())
        Wire(*previous, this, &SendLogsPopupView::SendPreviousLogs);
    if (engine::Button* current = _currentLogsButton.Get())
        Wire(*current, this, &SendLogsPopupView::SendCurrentLogs);
    if (app::NoteFieldValidation* note = _noteValidation.Get())
        _noteListener = note->OnMessageValidated.Subscribe(
            [self = engine::Ref<SendLogsPopupView>(this)](bool valid)
            {
                if (SendLogsPopupView* live = self.Get())
                    live->OnNoteValidated(valid);
            });
}

void SendLogsPopupView::OnDestroy()
{
    // The subscription is held by the validation component, which may already be gone when the
    // popup is destroyed.
    if (app::NoteFieldValidation* note = _noteValidation.Get())
        (void)note->OnMessageValidated.Unsubscribe(_noteListener);
}

void SendLogsPopupView::Show()
{
    UIScreen::Show();
    if (engine::SceneObject* loading = _loadingPanel.Get())
        loading->SetActive(false);
    // The note counts as acceptable until the validation reports otherwise, and the log files are
    // looked for afresh at each showing.
    _noteValid = true;
    UpdateButtons();
}

void SendLogsPopupView::Hide()
{
    UIScreen::Hide();
    // A bundle that could not be sent holds a copy of the database: it goes with the popup.
    app::LogBundle::DiscardUnsentBundles();
}

void SendLogsPopupView::OnNoteValidated(bool valid)
{
    _noteValid = valid;
    UpdateButtons();
}

void SendLogsPopupView::UpdateButtons()
{
    if (engine::Button* previous = _previousLogsButton.Get())
        previous->SetInteractable(_noteValid && app::AppLog::IsPreviousLogExist());
    if (engine::Button* current = _currentLogsButton.Get())
        current->SetInteractable(_noteValid && app::AppLog::IsCurrentLogExist());
}

void SendLogsPopupView::SendCurrentLogs() { Send(true); }

void SendLogsPopupView::SendPreviousLogs() { Send(false); }

// Prefers the notice the controller shows, which is pushed on the history so that its Close can go
// back. Without a controller, or when that call gives nothing, the notice made by Build is used,
// and ShowNotification activates it itself.
LogsSendingStatusToast* SendLogsPopupView::ShowToast()
{
    if (app::ScreenController* controller = app::ScreenController::Instance())
        if (auto* toast = controller->ShowScreen<LogsSendingStatusToast>(false, app::ShowScreenMode::Push))
            return toast;
    return _toast.Get();
}

// The callbacks hold a Ref, since the popup may be gone when the send ends. Both resolve it first
// and then take the loading panel away, whatever the result.
void SendLogsPopupView::Send(bool currentLog)
{
    if (engine::SceneObject* loading = _loadingPanel.Get())
        loading->SetActive(true);
    const std::string note = _noteValidation.Get() != nullptr ? _noteValidation->GetMessage() : std::string();
    const engine::Ref<SendLogsPopupView> self(this);
    app::AppLog::SendLogsToServer(
        currentLog, note,
        [self]
        {
            SendLogsPopupView* live = self.Get();
            if (live == nullptr)
                return;
            if (engine::SceneObject* loading = live->_loadingPanel.Get())
                loading->SetActive(false);
            app::ScreenController* controller = app::ScreenController::Instance();
            // The popup leaves before the notice is pushed: afterwards it would no longer be the
            // current screen, and Back would not be used to close it.
            if (controller != nullptr && controller->CurrentScreen() == live)
                (void)controller->Back();
            else
                live->Hide();
            if (LogsSendingStatusToast* toast = live->ShowToast())
                toast->ShowSuccessMessage();
        },
        [self]
        {
            SendLogsPopupView* live = self.Get();
            if (live == nullptr)
                return;
            if (engine::SceneObject* loading = live->_loadingPanel.Get())
                loading->SetActive(false);
            // The argument true makes the failure notice close by itself; the popup was not closed
            // and can be used again.
            if (LogsSendingStatusToast* toast = live->ShowToast())
                toast->ShowFailureMessage(true);
        });
}

void SendLogsPopupView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _previousLogsButton = map.Remap(_previousLogsButton);
    _currentLogsButton = map.Remap(_currentLogsButton);
    _loadingPanel = map.Remap(_loadingPanel);
    _noteValidation = map.Remap(_noteValidation);
    _toast = map.Remap(_toast);
    // A clone copied from a popup that has started would otherwise return early from its own Start
    // and leave its buttons unconnected.
    _started = false;
}

SendLogsPopupView& SendLogsPopupView::Build(engine::SceneObject& parent)
{
    namespace w = RegistrationWidgets;
    engine::Image& root = ui::Panel("SendLogsPopupView", parent, engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    ui::Stretch(root.Owner());
    auto* popup = root.Owner().AddComponent<SendLogsPopupView>();
    engine::Image& card = ui::Panel("Card", root.Owner(), ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 470.0f});
    engine::Text& title =
        ui::LocalizedLabel("Title", card.Owner(), "ProfileAbout_SendLogsHeader", 30, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {40.0f, -28.0f}, {680.0f, 44.0f});
    w::Label(card.Owner(), "Body", "ProfileAbout_SendLogsText", 19, {40.0f, -80.0f}, {680.0f, 50.0f});

    FormField note = w::TextField(card.Owner(), "NoteInput", "ProfileAbout_Note", {40.0f, -140.0f}, {680.0f, 120.0f});
    note.input->lineType = engine::InputField::LineType::MultiLineNewline;
    // Count and alert share one row: the count is right-aligned over the full 680 units, the alert
    // takes 500 from the left.
    engine::Text& count = w::Label(card.Owner(), "CharacterCount", "", 15, {40.0f, -266.0f}, {680.0f, 22.0f});
    count.alignment = engine::TextAnchor::MiddleRight;
    engine::Text& alert =
        w::Label(card.Owner(), "NoteAlert", "ProfileAbout_NoteAlert", 16, {40.0f, -266.0f}, {500.0f, 22.0f});
    alert.color = ui::Warning();
    alert.Owner().SetActive(false);
    auto* validation = note.input->Owner().AddComponent<app::NoteFieldValidation>();
    validation->_inputField = note.input;
    validation->_characterCountText = &count;
    validation->_mainText = note.input->textComponent;
    validation->_alertEventNameMessage = &alert.Owner();
    popup->_noteValidation = validation;

    // The two buttons fill the 680 units of the content width: 40 to 360 and 400 to 720, with a
    // gap of 40.
    engine::Button& previous = w::Button(card.Owner(), "PreviousLogsButton", "ProfileAbout_SendPreviousRun",
                                         {40.0f, -310.0f}, false, {320.0f, 56.0f});
    engine::Button& current = w::Button(card.Owner(), "CurrentLogsButton", "ProfileAbout_SendThisRun",
                                        {400.0f, -310.0f}, true, {320.0f, 56.0f});
    popup->_previousLogsButton = &previous;
    popup->_currentLogsButton = &current;
    engine::Button& close =
        w::Button(card.Owner(), "CloseButton", "ProfileAbout_Close", {40.0f, -390.0f}, false, {180.0f, 56.0f});
    popup->AddBackButton(&close.Owner());

    engine::Image& loading = ui::Panel("Loading", card.Owner(), engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
    ui::Stretch(loading.Owner());
    engine::Text& sending = ui::LocalizedLabel("Text", loading.Owner(), "ProfileAbout_Sending", 26, ui::TextPrimary());
    sending.alignment = engine::TextAnchor::MiddleCenter;
    ui::Stretch(sending.Owner());
    loading.Owner().SetActive(false);
    popup->_loadingPanel = &loading.Owner();

    // Built under the parent rather than under the popup's root: as a child it would vanish with
    // the popup, just when a success is to be shown.
    popup->_toast = &LogsSendingStatusToast::Build(parent);
    root.Owner().SetActive(false);
    return *popup;
}

} // namespace accounts
