/*
 * Steers a registration through its pages, from the connection check to the created account.
 * screenIterator holds the current step: MoveForward, MoveBackward and OnClose change it, and
 * MoveScreen then shows the matching page. Page 1 goes on only after the server confirms a free
 * e-mail address, page 2 after its own check, and page 3 through CreateAccount, which asks for a
 * free profile name before CreateAccountProcess sends the collected form. The result comes back
 * through login and friend events, subscribed for one attempt at a time, and ends in
 * OnCreateAccountFinished or OnCreateAccountError.
 */
#include "accounts/screens/registration/RegistrationView.h"

#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "accounts/screens/registration/OnRegestrationReadLicense.h"
#include "accounts/screens/registration/RegistrationForm.h"
#include "accounts/screens/registration/RegistrationScreen1.h"
#include "accounts/screens/registration/RegistrationScreen2.h"
#include "accounts/screens/registration/RegistrationScreen3.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/network/NetworkInternetVerification.h"
#include "app/screens/ScreenController.h"
#include "app/screens/ShowHideSlideAnimationController.h"
#include "data/ApplicationDataManager.h"
#include "data/web/AccountApi.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace accounts
{

namespace
{

/// Opens the profile selection after the delay; runs on a component that outlives the registration.
engine::Routine OpenAfterDelay(std::function<void()> open, float seconds)
{
    // Both parameters are taken by value, so the suspended coroutine owns its copy of the action
    // and does not depend on the view that started it.
    co_await engine::WaitForSeconds(seconds);
    if (open)
        open();
}

} // namespace

void RegistrationView::Awake()
{
    ShowObject(NoConnectionScreen, false);
    // Collects the page objects that TurnOffAllScreens hides. Starting from an empty list avoids
    // duplicates, and pages that are not set are left out.
    allScreens.clear();
    for (engine::SceneObject* page :
         {_regScreen1.Get() ? &_regScreen1->Owner() : nullptr, _regScreen2.Get() ? &_regScreen2->Owner() : nullptr,
          _regScreen3.Get() ? &_regScreen3->Owner() : nullptr, NoConnectionScreen.Get()})
        if (page != nullptr)
            allScreens.emplace_back(page);
}

void RegistrationView::OnDestroy() { UnsubscribeFromCreation(); }

void RegistrationView::ShowObject(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(shown);
}

void RegistrationView::AccountRegistrationStart(CreateCallback onCreateCallback, eStartCreatingAccountFrom origin)
{
    // The callback and origin are stored before the screen opens, as they are needed only when the
    // account is created and when the finished registration closes.
    _onCreateCallback = std::move(onCreateCallback);
    _createAccountFromType = origin;
    if (app::ScreenController* controller = app::ScreenController::Instance())
    {
        if (controller->ShowScreen<RegistrationView>(false, app::ShowScreenMode::Push) != nullptr)
            return;
    }
    // Reached without a controller or when it could not show the screen; the view then shows
    // itself. LeaveScreen has the matching fallback for closing.
    Show();
}

void RegistrationView::Show()
{
    UIScreen::Show();
    // Opened from the user list or the profile selection too: drawn over them, not under them.
    Owner().SetAsLastSibling();
    // Left over from an earlier registration, a true value would make OnClose close the screen
    // from page 2 or 3 instead of stepping back.
    registrationFinished = false;
    if (app::ShowHideSlideAnimationController* slide = _slideAnimation.Get())
        slide->SlideFromRightShow(true, SlideSeconds);
    TurnOffAllScreens();
    const bool online = app::NetworkInternetVerification::instance().VerifyInternetAvailability() ==
                        app::NetworkInternetVerification::NET_STATES::VERIFIED_ONLINE;
    if (online || BypassConnectionScreens)
    {
        screenIterator = Page1Index;
        MoveScreen(Page1Index);
        return;
    }
    // MoveScreen has no case for index 0, so this page is shown directly. The index also lies
    // below Page1Index, which lets OnClose close the screen at once.
    screenIterator = NoConnectionPageIndex;
    ShowObject(NoConnectionScreen, true);
}

void RegistrationView::Hide()
{
    if (app::ShowHideSlideAnimationController* slide = _slideAnimation.Get())
        slide->SlideFromRightShow(false, SlideSeconds);
    UIScreen::Hide();
}

// Returns true when the screen may close and false when the request was used up by a step back. On
// page 3 the index goes from 5 to 4, page 2 appears and the result is false; on page 1 (3) or the
// no-connection page (0) it is true.
bool RegistrationView::OnClose()
{
    if (registrationFinished || screenIterator <= Page1Index)
        return true;
    screenIterator = std::max(screenIterator - 1, LeaveIndex);
    MoveScreen(screenIterator);
    return false;
}

void RegistrationView::TurnOffAllScreens()
{
    for (const auto& page : allScreens)
        ShowObject(page, false);
    // The popup is not one of the pages in allScreens, so it is hidden separately. The loading and
    // error objects are left as they are.
    ShowObject(EmailIsNotUniquePopup, false);
}

// Shows one page and hides the others. It does not update screenIterator, so callers set that
// themselves; an index without a case leaves every page hidden.
void RegistrationView::MoveScreen(int index)
{
    TurnOffAllScreens();
    switch (index)
    {
    case LeaveIndex:
        LeaveScreen();
        break;
    case Page1Index:
        if (RegistrationScreen1* page = _regScreen1.Get())
        {
            page->Owner().SetActive(true);
            page->ResetDropdown();
        }
        break;
    case Page2Index:
        if (RegistrationScreen2* page = _regScreen2.Get())
        {
            page->Owner().SetActive(true);
            page->ResetDropdown();
        }
        break;
    case Page3Index:
        if (RegistrationScreen3* page = _regScreen3.Get())
        {
            // The page is activated before focus is requested, because its input field belongs to
            // an inactive object until then.
            page->Owner().SetActive(true);
            page->FocusProfileName();
        }
        // Leftovers of an earlier creation attempt are hidden, since TurnOffAllScreens does not
        // touch them.
        ShowObject(CreateAccountError, false);
        ShowObject(Loading, false);
        break;
    default:
        break;
    }
}

void RegistrationView::LeaveScreen()
{
    app::ScreenController* controller = app::ScreenController::Instance();
    // Back is used only when this view is the controller's current screen; otherwise it would
    // close some other screen. A view that was shown without the controller just hides itself.
    if (controller != nullptr && controller->CurrentScreen() == this)
        (void)controller->Back();
    else
        Hide();
}

void RegistrationView::MoveForward()
{
    // Stops at page 3, so a further call shows that page again.
    screenIterator = std::min(screenIterator + 1, Page3Index);
    MoveScreen(screenIterator);
}

void RegistrationView::MoveBackward()
{
    // The lower limit turns a step back from the first page into leaving: 3 becomes 2, and 0 on
    // the no-connection page would become -1 but is raised to 2.
    screenIterator = std::max(screenIterator - 1, LeaveIndex);
    MoveScreen(screenIterator);
}

void RegistrationView::Registration1_Check()
{
    RegistrationScreen1* page = _regScreen1.Get();
    // CheckErrors returns true when something is wrong and has then already marked it on the page.
    if (page == nullptr || page->CheckErrors())
        return;
    // The page is locked until the answer arrives, so the address cannot be edited or submitted
    // twice in the meantime. Each outcome below has to unlock it again.
    page->SetActiveUIElements(false);
    RegistrationForm form;
    page->FillForm(form);
    // The answer may come after the view is gone, so the callbacks hold a Ref and look it up
    // before touching anything.
    const engine::Ref<RegistrationView> self(this);
    LoginManager::CheckEmailUniqueness(
        form.email,
        [self](bool unique)
        {
            RegistrationView* live = self.Get();
            if (live == nullptr)
                return;
            if (RegistrationScreen1* screen = live->_regScreen1.Get())
                screen->SetActiveUIElements(true);
            if (unique)
            {
                live->TurnOffAllScreens();
                live->MoveForward();
                return;
            }
            if (RegistrationScreen1* screen = live->_regScreen1.Get())
                screen->SetEmailError(true);
            live->ShowObject(live->EmailIsNotUniquePopup, true);
        },
        [self](const std::string& error)
        {
            // A failed request is only logged. The user stays on page 1 with the controls usable
            // and can try again.
            app::AppLog::LogError(EmailUniquenessErrorPrefix + error);
            if (RegistrationView* live = self.Get())
                if (RegistrationScreen1* screen = live->_regScreen1.Get())
                    screen->SetActiveUIElements(true);
        });
}

void RegistrationView::Registration2_Check()
{
    RegistrationScreen2* page = _regScreen2.Get();
    if (page == nullptr || page->CheckErrors())
        return;
    TurnOffAllScreens();
    MoveForward();
}

void RegistrationView::UICALL_ReturnToRegistration1()
{
    TurnOffAllScreens();
    screenIterator = Page1Index;
    MoveScreen(Page1Index);
    // Page 3 loses its errors and the acceptance of the terms, but the typed name and passwords
    // stay.
    if (RegistrationScreen3* page = _regScreen3.Get())
    {
        page->DisableErrors();
        if (page->TOS.Get() != nullptr)
            page->TOS->SetIsOn(false);
    }
}

void RegistrationView::UseDifferentEmail()
{
    ShowObject(EmailIsNotUniquePopup, false);
    if (RegistrationScreen1* page = _regScreen1.Get())
        page->UseDifferentEmail();
}

// First half of the submission: asks whether the profile name is free. Page 3 stays locked on
// success, because CreateAccountProcess continues from there; a taken name or failed request
// unlocks it and shows the message.
void RegistrationView::CreateAccount()
{
    RegistrationScreen3* page = _regScreen3.Get();
    if (page == nullptr)
        return;
    page->SetActiveUIElements(false);
    RegistrationForm form;
    page->FillForm(form);
    const engine::Ref<RegistrationView> self(this);
    LoginManager::CheckUserUniqueness(
        form.profileName,
        [self](bool unique)
        {
            RegistrationView* live = self.Get();
            if (live == nullptr)
                return;
            if (unique)
            {
                live->CreateAccountProcess();
                return;
            }
            if (RegistrationScreen3* screen = live->_regScreen3.Get())
            {
                screen->SetActiveUIElements(true);
                screen->SetEmailError(
                    app::LocalizationManager::GetLocalizedString("CreateAccount_ProfileNameAlreadyTaken"));
            }
        },
        [self](const std::string& error)
        {
            if (RegistrationView* live = self.Get())
                if (RegistrationScreen3* screen = live->_regScreen3.Get())
                {
                    screen->SetActiveUIElements(true);
                    screen->SetEmailError(error);
                }
        });
}

void RegistrationView::CreateAccountProcess()
{
    RegistrationScreen3* page3 = _regScreen3.Get();
    if (page3 == nullptr)
        return;
    // The terms are checked only now, after the name was found free. Page 3 is still locked by
    // CreateAccount, so it must be unlocked here or the user could not accept them.
    if (page3->CheckErrors())
    {
        page3->SetActiveUIElements(true);
        return;
    }
    const bool isLefty = _regScreen1.Get() != nullptr && _regScreen1->LeftHandToggle.Get() != nullptr &&
                         _regScreen1->LeftHandToggle->IsOn();
    // Passed on before the form is built, because GenerateParameters reads handedness from the
    // key-value store and not from the toggle.
    data::ApplicationDataManager::SetUserHandednessFromRegistration(isLefty);
    // Subscribing comes before the request, so a result raised during the call itself is heard
    // too.
    SubscribeToCreation();
    const auto form = GenerateParameters();
    // The name is kept for OnCreateAccountFinished, which clears the pages. at() throws if the
    // form lacks the key, so GenerateParameters must supply "nickname", and also "username" and
    // "password" when the callback is set.
    _createdProfileName = form.at("nickname");
    ShowObject(CreateAccountError, false);
    ShowObject(Loading, true);
    // With a master signed in, the account goes to FriendManager and the method ends, so the
    // create callback runs only for a new master account.
    if (LoginManager::MasterUser() != nullptr)
    {
        FriendManager::CreateFriendAccount(form);
        return;
    }
    if (_onCreateCallback)
        _onCreateCallback(form.at("username"), form.at("password"));
    LoginManager::CreateAccount(form);
}

std::map<std::string, std::string, std::less<>> RegistrationView::GenerateParameters() const
{
    // One form goes through the pages in turn and each adds its part. A missing page leaves its
    // values at their defaults, and without page 2 both code tables are empty.
    RegistrationForm form;
    CodeTable countries;
    CodeTable states;
    if (const RegistrationScreen1* page = _regScreen1.Get())
        page->FillForm(form);
    if (const RegistrationScreen2* page = _regScreen2.Get())
    {
        page->FillForm(form);
        countries = page->CountryCodes;
        states = page->StateCodes;
    }
    if (const RegistrationScreen3* page = _regScreen3.Get())
        page->FillForm(form);
    const bool isLefty =
        engine::KeyValueStore::Instance().GetInt(data::ApplicationDataManager::kOfflineModeIsLeftyKey, 0) != 0;
    return form.GenerateParameters(countries, states, isLefty);
}

void RegistrationView::SubscribeToCreation()
{
    // Ends an earlier attempt's subscriptions first; otherwise their ids would be overwritten and
    // could no longer be removed, and one result would be handled twice.
    UnsubscribeFromCreation();
    const engine::Ref<RegistrationView> self(this);
    _loginComplete = LoginManager::OnUserLogInComplete.Subscribe(
        [self]
        {
            if (RegistrationView* live = self.Get())
                live->OnCreateAccountFinished();
        });
    _friendAdded = FriendManager::OnAddFriend().Subscribe(
        [self](data::User*)
        {
            if (RegistrationView* live = self.Get())
                live->OnCreateAccountFinished();
        });
    _loginFail = LoginManager::OnUserLogInFail.Subscribe(
        [self](data::AuthErrorCode code, const std::string& message)
        {
            if (RegistrationView* live = self.Get())
                live->OnCreateAccountError(code, message);
        });
    _friendError = FriendManager::OnErrorAddFriend().Subscribe(
        [self](const std::string& message)
        {
            // This event carries no code, so a general one is supplied. It is shown only if the
            // message is empty.
            if (RegistrationView* live = self.Get())
                live->OnCreateAccountError(data::AuthErrorCode::AuthError, message);
        });
    _subscribed = true;
}

void RegistrationView::UnsubscribeFromCreation()
{
    // The ids mean something only while the flag is set, so this can be called at any time,
    // including from OnDestroy when nothing was submitted.
    if (!_subscribed)
        return;
    _subscribed = false;
    (void)LoginManager::OnUserLogInComplete.Unsubscribe(_loginComplete);
    (void)LoginManager::OnUserLogInFail.Unsubscribe(_loginFail);
    (void)FriendManager::OnAddFriend().Unsubscribe(_friendAdded);
    (void)FriendManager::OnErrorAddFriend().Unsubscribe(_friendError);
}

void RegistrationView::OnCreateAccountFinished()
{
    LoginManager::RememberUserForAutoSwitch(_createdProfileName, true);
    // Undoes the lock set by CreateAccount, so the page is usable for the next registration.
    // ClearScreen below resets the validity flags, which turns Continue off again.
    if (RegistrationScreen3* page = _regScreen3.Get())
        page->SetActiveUIElements(true);
    UnsubscribeFromCreation();
    ShowObject(CreateAccountError, false);
    if (RegistrationScreen1* page = _regScreen1.Get())
        page->ClearScreen();
    if (RegistrationScreen2* page = _regScreen2.Get())
        page->ClearScreen();
    if (RegistrationScreen3* page = _regScreen3.Get())
        page->ClearScreen();
    ShowObject(Loading, false);
    // Must be set before leaving: screenIterator is still 5, and without the flag OnClose would
    // step back to page 2 instead of letting the screen close.
    registrationFinished = true;
    app::ScreenController* controller = app::ScreenController::Instance();
    LeaveScreen();
    switch (_createAccountFromType)
    {
    // LeaveScreen has already closed the registration, so this Back goes one screen further and
    // closes the one it was opened from.
    case eStartCreatingAccountFrom::LoginScreen:
        if (controller != nullptr)
            (void)controller->Back();
        break;
    // Goes back past the selection as well, then opens it anew after 0.75 seconds. The routine is
    // started on the controller, since this view has just been closed.
    case eStartCreatingAccountFrom::ProfileSelectionPanel:
        if (controller != nullptr)
        {
            (void)controller->Back();
            (void)controller->StartRoutine(OpenAfterDelay(ShowProfileSelection, ProfileSelectionDelaySeconds));
        }
        break;
    // Nothing more to close: leaving the registration is enough.
    case eStartCreatingAccountFrom::UserList:
        break;
    }
}

void RegistrationView::OnCreateAccountError(data::AuthErrorCode code, const std::string& message)
{
    if (RegistrationScreen3* page = _regScreen3.Get())
        page->SetActiveUIElements(true);
    // This attempt is over, so later login or friend events must not reach the view. The pages
    // keep their entries, and a new CreateAccount subscribes again.
    UnsubscribeFromCreation();
    ShowObject(Loading, false);
    // An empty message is replaced by the name of the error code, because an empty error text
    // would be hidden.
    if (RegistrationScreen3* page = _regScreen3.Get())
        page->SetEmailError(message.empty() ? std::string(data::AuthErrorCodeName(code)) : message);
}

void RegistrationView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _regScreen1 = map.Remap(_regScreen1);
    _regScreen2 = map.Remap(_regScreen2);
    _regScreen3 = map.Remap(_regScreen3);
    EmailIsNotUniquePopup = map.Remap(EmailIsNotUniquePopup);
    Loading = map.Remap(Loading);
    CreateAccountError = map.Remap(CreateAccountError);
    NoConnectionScreen = map.Remap(NoConnectionScreen);
    _noConnectionCancelButton = map.Remap(_noConnectionCancelButton);
    for (auto& page : allScreens)
        page = map.Remap(page);
    _termsReader = map.Remap(_termsReader);
    _slideAnimation = map.Remap(_slideAnimation);
    // Copied subscription ids belong to the source view. With the flag cleared, this copy does not
    // unsubscribe them when it is destroyed or starts its own attempt.
    _subscribed = false;
}

} // namespace accounts
