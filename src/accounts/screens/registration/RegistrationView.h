#pragma once

#include "app/screens/UIScreen.h"
#include "data/web/AuthenticateCallback.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace app
{
class ShowHideSlideAnimationController;
}

namespace accounts
{

class OnRegestrationReadLicense;
class RegistrationScreen1;
class RegistrationScreen2;
class RegistrationScreen3;

/// Where a registration was started; it decides where the finished registration leads.
enum class eStartCreatingAccountFrom
{
    LoginScreen = 0,
    ProfileSelectionPanel = 1,
    UserList = 2,
};

/// The registration screen: three form pages (personal data, postal address, credentials) and a
/// no-connection page. With no master account signed in the new account becomes the master and is
/// signed in; with a master signed in it is added as a sub user.
class RegistrationView : public app::UIScreen
{
  public:
    using CreateCallback = std::function<void(const std::string& userName, const std::string& password)>;

    /// The pages by `screenIterator`: 2 means leaving the screen.
    static constexpr int NoConnectionPageIndex = 0;
    static constexpr int LeaveIndex = 2;
    static constexpr int Page1Index = 3;
    static constexpr int Page2Index = 4;
    static constexpr int Page3Index = 5;
    static constexpr float SlideSeconds = 0.5f;
    /// Game time between a registration started from the profile selection closing and that
    /// selection opening again.
    static constexpr float ProfileSelectionDelaySeconds = 0.75f;
    static constexpr const char* EmailUniquenessErrorPrefix = "Error during check email address uniqueness - ";

    engine::Ref<RegistrationScreen1> _regScreen1;
    engine::Ref<RegistrationScreen2> _regScreen2;
    engine::Ref<RegistrationScreen3> _regScreen3;
    engine::Ref<engine::SceneObject> EmailIsNotUniquePopup;
    engine::Ref<engine::SceneObject> Loading;
    engine::Ref<engine::SceneObject> CreateAccountError;
    engine::Ref<engine::SceneObject> NoConnectionScreen;
    engine::Ref<engine::Button> _noConnectionCancelButton;
    std::vector<engine::Ref<engine::SceneObject>> allScreens;
    engine::Ref<OnRegestrationReadLicense> _termsReader;
    engine::Ref<app::ShowHideSlideAnimationController> _slideAnimation;
    /// The no-connection page is never shown.
    bool BypassConnectionScreens = false;
    /// Opens the profile selection screen unless it is already active (set by the menu's composition).
    std::function<void()> ShowProfileSelection;

    [[nodiscard]] int ScreenIterator() const { return screenIterator; }
    [[nodiscard]] bool RegistrationFinished() const { return registrationFinished; }
    [[nodiscard]] eStartCreatingAccountFrom Origin() const { return _createAccountFromType; }

    /// Keeps the callback and the origin and opens the screen over the current one.
    void AccountRegistrationStart(CreateCallback onCreateCallback, eStartCreatingAccountFrom origin);
    void Show() override;
    void Hide() override;
    [[nodiscard]] bool OnClose() override;
    void MoveForward();
    void MoveBackward();
    void MoveScreen(int index);
    void Registration1_Check();
    void Registration2_Check();
    void UICALL_ReturnToRegistration1();
    /// Empties the e-mail field after a taken address and closes the popup.
    void UseDifferentEmail();
    void CreateAccount();
    void CreateAccountProcess();
    /// The account creation form from the three pages.
    [[nodiscard]] std::map<std::string, std::string, std::less<>> GenerateParameters() const;
    void OnCreateAccountFinished();
    void OnCreateAccountError(data::AuthErrorCode code, const std::string& message);
    void TurnOffAllScreens();

    /// Builds the screen and its terms reader (both hidden) under `parent`.
    static RegistrationView& Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowObject(const engine::Ref<engine::SceneObject>& object, bool shown);
    void SubscribeToCreation();
    void UnsubscribeFromCreation();
    void LeaveScreen();

    CreateCallback _onCreateCallback;
    eStartCreatingAccountFrom _createAccountFromType = eStartCreatingAccountFrom::LoginScreen;
    int screenIterator = Page1Index;
    bool registrationFinished = false;
    std::string _createdProfileName;
    engine::SubscriptionId _loginComplete = 0;
    engine::SubscriptionId _loginFail = 0;
    engine::SubscriptionId _friendAdded = 0;
    engine::SubscriptionId _friendError = 0;
    bool _subscribed = false;
};

} // namespace accounts
