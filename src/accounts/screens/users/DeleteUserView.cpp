/*
 * Asks for confirmation before a sub user is deleted and reports yes or no through a callback.
 * Initialization stores the callback and fills in the question, Show slides the card in, and the
 * buttons lead to DoAnswer, which closes the view before passing the answer on. The deletion
 * itself is left to the callback. The view also holds a reference to the edit dialog it was opened
 * for, whose canHideScreen it sets to true on closing.
 */
#include "accounts/screens/users/DeleteUserView.h"

#include "accounts/screens/users/AccountFormWidgets.h"
#include "accounts/screens/users/EditUserDialogView.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/format/Format.h"
#include "engine/format/FormatError.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace accounts
{

namespace
{

namespace ui = app::ShellWidgets;
namespace form = AccountFormWidgets;

constexpr float kSlideSeconds = 0.5f;

} // namespace

DeleteUserView& DeleteUserView::Build(engine::SceneObject& parent)
{
    engine::Image& scrim = ui::Panel("DeleteUserView", parent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    // Built switched off, so the component wakes once its references are set.
    scrim.Owner().SetActive(false);
    auto* view = scrim.Owner().AddComponent<DeleteUserView>();
    // The dimmed background is itself a button, so a click on it counts as "no".
    auto* outside = scrim.Owner().AddComponent<engine::Button>();
    outside->targetGraphic = &scrim;
    view->_outsideCloseButton = outside;
    engine::Image& card = form::Card(scrim.Owner(), "Card", {560.0f, 260.0f});
    form::Title(card.Owner(), "MAccounts_DeleteUser");
    engine::Button& close = ui::FlatButton("CloseButton", card.Owner(), "X", {48.0f, 48.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-20.0f, -18.0f}, {48.0f, 48.0f});
    view->_closeButton = &close;
    engine::Text& question = ui::Label("QuestionText", card.Owner(), "", 21, ui::TextPrimary());
    question.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(question.Owner(), {0.0f, 1.0f}, {32.0f, -80.0f}, {496.0f, 70.0f});
    view->_questionText = &question;
    engine::Button& no = ui::LocalizedButton("NoButton", card.Owner(), "MAccounts_No", {200.0f, 52.0f}, false);
    ui::Place(no.Owner(), {0.0f, 0.0f}, {32.0f, 28.0f}, {200.0f, 52.0f});
    view->_noButton = &no;
    engine::Button& yes = ui::LocalizedButton("YesButton", card.Owner(), "MAccounts_YesDelete", {200.0f, 52.0f}, true);
    ui::Place(yes.Owner(), {1.0f, 0.0f}, {-32.0f, 28.0f}, {200.0f, 52.0f});
    view->_yesButton = &yes;
    // The offset is one full reference width to the side, with no vertical movement.
    app::ShowHideSlideAnimationController::AddTo(scrim.Owner(), *card.Owner().GetComponent<engine::RectTransform>(),
                                                 {ui::kReferenceWidth, 0.0f});
    scrim.Owner().SetActive(false);
    return *view;
}

void DeleteUserView::Awake()
{
    const engine::Ref<DeleteUserView> self(this);
    // Makes a click handler for a fixed answer: answer(false) returns a function that calls
    // DoAnswer(false), provided the view still exists.
    const auto answer = [self](bool value)
    {
        return [self, value]
        {
            if (DeleteUserView* live = self.Get())
                live->DoAnswer(value);
        };
    };
    for (const auto& button : {_closeButton, _outsideCloseButton, _noButton})
        if (engine::Button* live = button.Get())
            live->onClick.AddListener(answer(false));
    if (engine::Button* yes = _yesButton.Get())
        yes->onClick.AddListener(answer(true));
}

// To be called before each showing, since DoAnswer uses the callback up. The callback and dialog
// are stored first, so an answer still works when the question label is missing.
void DeleteUserView::Initialization(const std::string& nickName, std::function<void(bool)> onAnswer,
                                    EditUserDialogView* dialog)
{
    _onAnswer = std::move(onAnswer);
    _userDialogView = dialog;
    engine::Text* question = _questionText.Get();
    if (question == nullptr)
        return;
    // The translated pattern takes the nickname as its argument; a malformed pattern raises
    // FormatError, and an English question is used instead.
    try
    {
        question->text = engine::Format(app::LocalizationManager::GetLocalizedString(_deleteText), nickName);
    }
    catch (const engine::FormatError& error)
    {
        // A broken translation still asks the question.
        app::AppLog::LogWarning(error.what());
        question->text = "Delete " + nickName + "?";
    }
}

// Answers at most once per Initialization: the callback is taken out of the member, so a second
// click finds it empty and reports nothing.
void DeleteUserView::DoAnswer(const bool answer)
{
    // Taken first: the answer may open the confirmation again.
    const auto onAnswer = std::exchange(_onAnswer, {});
    // As the current screen, the view is closed through the controller, which keeps the navigation
    // in step. Shown any other way, it hides itself.
    app::ScreenController* screens = app::ScreenController::Instance();
    if (screens != nullptr && screens->CurrentScreen() == this)
        screens->Back();
    else
        Hide();
    // Called after closing, so the callback may open another screen without this one closing it.
    if (onAnswer)
        onAnswer(answer);
}

void DeleteUserView::Show()
{
    app::UIScreen::Show();
    Owner().SetActive(true);
    // Without the slide component the view simply appears in place.
    if (auto* slide = Owner().GetComponent<app::ShowHideSlideAnimationController>())
        slide->SlideFromRightShow(true, kSlideSeconds);
}

void DeleteUserView::Hide()
{
    // Released here and not in DoAnswer, so the dialog is also freed when the view is hidden
    // without an answer.
    if (EditUserDialogView* dialog = _userDialogView.Get())
        dialog->canHideScreen = true;
    if (auto* slide = Owner().GetComponent<app::ShowHideSlideAnimationController>())
        slide->SlideFromRightShow(false, kSlideSeconds);
    app::UIScreen::Hide();
    Owner().SetActive(false);
}

} // namespace accounts
