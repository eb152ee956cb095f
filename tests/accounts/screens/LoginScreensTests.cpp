/*
 * Checks the account screens from the plain rules up to the built views. The first tests need no
 * screen: they cover the password rules, the registration address and the choice between website
 * and in-app registration. The later ones build a view on a canvas, type into its fields and read
 * back button states, colours and messages. Login state is shared by the whole process, so
 * LoginScreensTest clears it before and after each test. PolicyScreenTest builds on that fixture
 * and opens the policy view with its flag already set.
 */
#include "accounts/LoginManager.h"
#include "accounts/screens/login/AccountRegisterHandler.h"
#include "accounts/screens/login/ForgotPasswordScreen1.h"
#include "accounts/screens/login/LoginScreenView.h"
#include "accounts/screens/login/NewPolicyAndPasswordView.h"
#include "accounts/screens/login/PasswordRules.h"
#include "engine/config/Config.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace accounts
{
namespace
{

// The four flags are the expected firstRule to forthRule, in that order.
struct RuleCase
{
    const char* password;
    bool upper, digit, special, length;
};

TEST(PasswordRuleFieldsTest, EachRuleHoldsOnItsOwn)
{
    // The length rule needs eight characters. "Aé1-ééé" has seven and fails although it takes
    // eleven bytes in UTF-8. In "Ab1_+=~." none of the last five characters counts as special. The
    // last literal is split because "\x03A" would otherwise be read as one longer hex escape; its
    // three control characters count towards the length, making nine.
    const RuleCase cases[] = {
        {"Abcdefg1!", true, true, true, true},
        {"abcdefg1!", false, true, true, true},
        {"Abcdefgh-", true, false, true, true},
        {"Abcdefg12", true, true, false, true},
        {"Ab1#", true, true, true, false},
        {"", false, false, false, false},
        // Characters count once however many bytes they take; non-Latin capitals are no A-Z.
        {"Aé1-éééé", true, true, true, true},
        {"Aé1-ééé", true, true, true, false},
        {"ÄÖÜ1-ßßß", false, true, true, true},
        {"Ab1_+=~.", true, true, false, true},
        {"Ab1#?!@$", true, true, true, true},
        {"\x01\x02\x03" "Ab1%^&", true, true, true, true},
    };
    for (const RuleCase& c : cases)
    {
        const PasswordRules rules = PasswordRules::Check(c.password);
        EXPECT_EQ(rules.firstRule, c.upper) << c.password;
        EXPECT_EQ(rules.secondRule, c.digit) << c.password;
        EXPECT_EQ(rules.thirdRule, c.special) << c.password;
        EXPECT_EQ(rules.forthRule, c.length) << c.password;
        // AllHold must agree with the four single results, so a rule left out of it shows up here.
        EXPECT_EQ(rules.AllHold(), c.upper && c.digit && c.special && c.length) << c.password;
    }
}

TEST(AccountRegisterHandlerTest, TheRegisterAddressFollowsTheUnitsSerialNumber)
{
    // The configuration is one shared instance, so both addresses are unset at the end to keep
    // them out of other tests.
    auto& config = engine::Config::Instance();
    config.Set("account.portal_url", "https://members.example");
    config.Set("account.portal_url_jp", "https://members-jp.example");
    // An empty serial leads to the plain sign-up page, any other to the register page with the
    // serial as its query. The Japanese portal is chosen by a "JP" at the end in either case; at
    // the start, as in "JPMV1900", it has no effect.
    const std::pair<const char*, const char*> cases[] = {
        {"", "https://members.example/sign-up"},
        {"MV19004A21", "https://members.example/register?MV19004A21"},
        {"MV19004AJP", "https://members-jp.example/register?MV19004AJP"},
        {"mv19004ajp", "https://members-jp.example/register?mv19004ajp"},
        {"JPMV1900", "https://members.example/register?JPMV1900"},
        // A serial cannot add query fields, a fragment or a line break to the address.
        {"A&b=c#d\nJP", "https://members-jp.example/register?A%26b%3Dc%23d%0AJP"},
    };
    for (const auto& [serial, address] : cases)
        EXPECT_EQ(AccountRegisterHandler::RegisterUrlFor(serial), address) << serial;
    config.Unset("account.portal_url");
    config.Unset("account.portal_url_jp");
}

TEST(AccountRegisterHandlerTest, TheWebsiteIsOnlyForOnlineRequestsThatAskForIt)
{
    int inApp = 0;
    // The handler asks for the state on each call through a lambda that captures this variable by
    // reference, so changing it later switches the same handler from offline (-1) to online (1).
    int state = -1;
    AccountRegisterHandler handler([&inApp] { ++inApp; }, [&state] { return state; });
    handler.Execute(true);
    handler.Execute(false);
    handler.Execute();
    EXPECT_EQ(inApp, 3) << "offline, the in-app registration runs";
    state = 1;
    // Online, but the website is not asked for, so the in-app count rises from 3 to 4.
    handler.Execute(false);
    EXPECT_EQ(inApp, 4);
}

class LoginScreensTest : public engine::testing::UiTest
{
  protected:
    LoginScreensTest()
    {
        // A test that ran earlier in the process may have left a user or a flag behind.
        LoginManager::ClearLoginState();
        canvas = MakeCanvas();
    }
    ~LoginScreensTest() override { LoginManager::ClearLoginState(); }

    engine::Canvas* canvas = nullptr;
};

TEST_F(LoginScreensTest, SubmittingOfflineOrWithAnEmptyFieldNeverStartsALogin)
{
    LoginScreenView& view = LoginScreenView::Build(canvas->Owner());
    view.Init();
    view.Show();
    Step();
    // The blanks around the name are there for the trimming check further down.
    view._userNameInput->SetText("  ann  ");
    view._passwordInput->SetText("secret");

    // The offline check comes before the form is read, so the password is still in its field after
    // the refusal.
    LoginManager::SetInternetAvailable(false);
    view.Submit();
    EXPECT_FALSE(LoginManager::IsLoggingIn());
    EXPECT_TRUE(view._feedbackText->Owner().ActiveSelf());
    EXPECT_EQ(view._passwordInput->GetText(), "secret") << "nothing was taken from the form";

    LoginManager::SetInternetAvailable(true);
    // Blanks alone count as an empty password. This time the form is read, so the field is cleared
    // and the name trimmed even though no login starts.
    view._passwordInput->SetText("   ");
    view.Submit();
    EXPECT_FALSE(LoginManager::IsLoggingIn());
    EXPECT_EQ(view.UserName(), "ann") << "the name is kept trimmed";
    EXPECT_EQ(view._passwordInput->GetText(), "") << "the password field is emptied at each submission";
    EXPECT_TRUE(view._feedbackText->Owner().ActiveSelf());
    // With no error to report, the call hides the message left by the refused submission.
    view.AuthenticationError(false, "");
    EXPECT_FALSE(view._feedbackText->Owner().ActiveSelf());
}

TEST_F(LoginScreensTest, EnterOnAnEmptyPasswordChangesNothing)
{
    LoginScreenView& view = LoginScreenView::Build(canvas->Owner());
    view.Init();
    view.Show();
    // Offline, a submission starts no login but does show the feedback text, which lets the test
    // tell whether Enter submitted.
    LoginManager::SetInternetAvailable(false);
    Step();
    engine::InputField& password = *view._passwordInput;
    password.ActivateInputField();
    password.OnEditKey(engine::EditKey::Enter);
    EXPECT_TRUE(password.IsFocused()) << "the field keeps the focus";
    EXPECT_FALSE(view._feedbackText->Owner().ActiveSelf()) << "no submission";
    // One character is enough for Enter to submit; the password rules are not applied at sign-in.
    password.ProcessTextInput("x");
    password.OnEditKey(engine::EditKey::Enter);
    EXPECT_TRUE(view._feedbackText->Owner().ActiveSelf()) << "submitted (and refused offline)";
}

class PolicyScreenTest : public LoginScreensTest
{
  protected:
    void SetUp() override
    {
        view = &NewPolicyAndPasswordView::Build(canvas->Owner());
        // The flag decides which group of items the view shows, so it must be set before Show.
        LoginManager::SetIsUserChangingPasswordWithESN(true);
        view->Show();
        // As the login gives it: without the change handler.
        view->_profileNameInputField->SetTextWithoutNotify("ann");
        Step();
    }

    [[nodiscard]] bool SubmitUsable() const { return view->_submitCredentialsButton->Interactable(); }
    // The index follows the order of the rules: 0 is the capital letter, 2 the special character.
    [[nodiscard]] engine::Color RuleColor(std::size_t rule) const { return view->_ruleTexts[rule]->color; }

    NewPolicyAndPasswordView* view = nullptr;
};

TEST_F(PolicyScreenTest, NextIsUsableExactlyWhileTheAgreeToggleIsOn)
{
    // With the flag set, the view opens on the policy page, and its Next button is locked until
    // the toggle is on.
    EXPECT_TRUE(view->_privacyPolicyItems->ActiveSelf());
    EXPECT_FALSE(view->_noESNItems->ActiveSelf());
    EXPECT_FALSE(view->_privacyNextButton->Interactable());
    view->_agreeToggle->SetIsOn(true);
    EXPECT_TRUE(view->_privacyNextButton->Interactable());
    view->_agreeToggle->SetIsOn(false);
    EXPECT_FALSE(view->_privacyNextButton->Interactable());
}

TEST_F(PolicyScreenTest, SubmitNeedsEveryRuleAndAnEqualRetype)
{
    // "Secret12" meets every rule but the special character. An equal retype therefore does not
    // unlock the button.
    view->_passwordInputField->SetText("Secret12");
    EXPECT_EQ(RuleColor(2), PasswordRules::ErrorPasswordRuleColor) << "no special character";
    EXPECT_EQ(RuleColor(0), PasswordRules::CorrectPasswordRuleColor);
    view->_retypePasswordInputField->SetText("Secret12");
    EXPECT_FALSE(SubmitUsable());

    // Now the password is good, but the retype still holds "Secret12". Changing the first field
    // must run the comparison again, or the old result would stand.
    view->_passwordInputField->SetText("Secret1!");
    EXPECT_EQ(RuleColor(2), PasswordRules::CorrectPasswordRuleColor);
    EXPECT_FALSE(SubmitUsable()) << "the retype still differs";
    EXPECT_TRUE(view->_passwordRetypeError->ActiveSelf());

    // The name came in without its handler; the retype check runs the name check, which sets it.
    view->_retypePasswordInputField->SetText("Secret1!");
    EXPECT_TRUE(view->ProfileNameValid());
    EXPECT_TRUE(SubmitUsable());

    // "Secret1?" would pass all the rules itself, so just the difference from "Secret1!" can lock
    // the button.
    view->_retypePasswordInputField->SetText("Secret1?");
    EXPECT_FALSE(SubmitUsable());
    EXPECT_FALSE(view->_credentialsErrorText->text.empty()) << "the mismatch is told";
}

TEST_F(PolicyScreenTest, ASecondOpeningStartsFromEmptyFields)
{
    // Fills everything a first visit can leave behind, so that leftovers would show after the
    // second opening.
    view->_agreeToggle->SetIsOn(true);
    view->_passwordInputField->SetText("Secret1!");
    view->_retypePasswordInputField->SetText("Secret1!");
    view->Hide();
    // Changed while the view is hidden, so the second Show picks the other group of items.
    LoginManager::SetIsUserChangingPasswordWithESN(false);
    view->Show();
    EXPECT_FALSE(view->_agreeToggle->IsOn());
    EXPECT_EQ(view->_passwordInputField->GetText(), "");
    EXPECT_EQ(view->_retypePasswordInputField->GetText(), "");
    // The stored verdict has to be reset with the text; otherwise an empty form would still count
    // as having a valid password.
    EXPECT_FALSE(view->PasswordValid());
    EXPECT_FALSE(SubmitUsable());
    EXPECT_TRUE(view->_noESNItems->ActiveSelf()) << "a refused sign-in only points to the web";
    EXPECT_FALSE(view->_privacyPolicyItems->ActiveSelf());
}

TEST_F(LoginScreensTest, TheResetFormRefusesBlankAndMalformedAddresses)
{
    // The page is put together by hand, so each object that CheckErrors and ResetScreen use must
    // be assigned before the first call.
    auto* page = canvas->Owner().AddComponent<ForgotPasswordScreen1>();
    page->ResetPasswordEmail = engine::DefaultControls::CreateInputField("Email", &canvas->Owner(), "E-mail");
    engine::Image* frame = engine::DefaultControls::CreateImage("Error", &canvas->Owner());
    page->_resetPasswordError = &frame->Owner();
    page->_errorLabel = engine::DefaultControls::CreateText("ErrorLabel", &canvas->Owner(), "");
    // The refused addresses come first, so the accepted ones also show that an earlier error is
    // hidden again. Blanks around a valid address do not make it wrong.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"   ", true}, {"ann", true}, {"ann@", true}, {"a..b@example.org", true},
        {"ann@example.org", false}, {"  ann@example.org  ", false},
    };
    for (const auto& [address, refused] : cases)
    {
        // Set without notifying, so that CheckErrors alone decides what is shown.
        page->ResetPasswordEmail->SetTextWithoutNotify(address);
        EXPECT_EQ(page->CheckErrors(), refused) << address;
        EXPECT_EQ(frame->Owner().ActiveSelf(), refused) << address;
        EXPECT_EQ(page->_errorLabel->Owner().ActiveSelf(), refused) << address;
        if (refused)
            EXPECT_EQ(frame->color, PasswordRules::ErrorFillColor) << address;
    }
    // The last accepted address is still in the field, so the reset has text to clear.
    page->ResetScreen();
    EXPECT_EQ(page->ResetPasswordEmail->GetText(), "");
    EXPECT_FALSE(frame->Owner().ActiveSelf());
}

} // namespace
} // namespace accounts
