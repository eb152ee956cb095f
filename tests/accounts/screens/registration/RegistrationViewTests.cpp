#include "accounts/screens/registration/OnRegestrationReadLicense.h"
#include "accounts/screens/login/PasswordRules.h"
#include "accounts/screens/registration/RegistrationScreen1.h"
#include "accounts/screens/registration/RegistrationScreen2.h"
#include "accounts/screens/registration/RegistrationScreen3.h"
#include "accounts/screens/registration/RegistrationView.h"
#include "engine/EngineTestSupport.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using accounts::RegistrationView;

/// The registration built headless with the shipped tables, shown without the internet check.
class RegistrationViewTest : public engine::testing::EngineTest
{
  protected:
    RegistrationViewTest()
    {
        _previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(MORVANE_TEST_RESOURCES));
        engine::SceneObject* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        view = &RegistrationView::Build(*canvas);
        view->BypassConnectionScreens = true;
        view->Show();
        Steps(2);
    }

    ~RegistrationViewTest() override { engine::Resources::SetRoot(_previousRoot); }

    [[nodiscard]] accounts::RegistrationScreen3& Page3() const { return *view->_regScreen3.Get(); }

    RegistrationView* view = nullptr;

  private:
    std::filesystem::path _previousRoot;
};

TEST_F(RegistrationViewTest, BackStepsThroughThePagesAndLeavesFromTheFirst)
{
    EXPECT_EQ(view->ScreenIterator(), RegistrationView::Page1Index);
    view->MoveForward();
    view->MoveForward();
    view->MoveForward();
    EXPECT_EQ(view->ScreenIterator(), RegistrationView::Page3Index) << "never beyond page 3";
    EXPECT_TRUE(Page3().Owner().ActiveSelf());
    EXPECT_FALSE(view->OnClose());
    EXPECT_EQ(view->ScreenIterator(), RegistrationView::Page2Index);
    EXPECT_TRUE(view->_regScreen2->Owner().ActiveSelf());
    EXPECT_FALSE(view->OnClose());
    EXPECT_EQ(view->ScreenIterator(), RegistrationView::Page1Index);
    EXPECT_TRUE(view->OnClose()) << "page 1 lets the screen close";
    view->MoveBackward();
    EXPECT_FALSE(view->Owner().ActiveSelf()) << "stepping back from page 1 leaves the screen";
}

TEST_F(RegistrationViewTest, PasswordRulesColourWhileTypingAndContinueWaitsForAllThreeFields)
{
    view->MoveScreen(RegistrationView::Page3Index);
    accounts::RegistrationScreen3& page = Page3();
    page.ProfileNameInput.input->SetText("maryann");
    page.RegistrationPassword.input->SetText("abcdefg1");
    EXPECT_TRUE(page._passwordCheckBlock->ActiveSelf());
    const engine::Color held = accounts::PasswordRules::RuleColor(true);
    const engine::Color failed = accounts::PasswordRules::RuleColor(false);
    EXPECT_EQ(page._ruleTexts[0]->color, failed);
    EXPECT_EQ(page._ruleTexts[1]->color, held);
    EXPECT_EQ(page._ruleTexts[2]->color, failed);
    EXPECT_EQ(page._ruleTexts[3]->color, held);
    EXPECT_FALSE(page._continueButton->Interactable());

    page.RegistrationPassword.input->SetText("Abcdefg1!");
    page.RegistrationPasswordRetype.input->SetText("Abcdefg1?");
    EXPECT_EQ(page._errorText->text, "The passwords do not match.") << "even with a valid password";
    EXPECT_FALSE(page._continueButton->Interactable());
    page.RegistrationPasswordRetype.input->SetText("Abcdefg1!");
    EXPECT_TRUE(page._continueButton->Interactable());

    page.ProfileNameInput.input->SetText("ann@x");
    EXPECT_EQ(page._errorText->text, "The profile name cannot contain \"@\".");
    EXPECT_FALSE(page._continueButton->Interactable());
    page.ProfileNameInput.input->SetText("maryann");
    EXPECT_TRUE(page._continueButton->Interactable()) << "a valid name again re-enables continue";
}

TEST_F(RegistrationViewTest, EveryTextFieldTakesLongControlAndNonLatinText)
{
    const std::string hostile = std::string(10000, 'x') + " \x01\x07\t\x1b[0m\xe5\xb1\xb1\xe7\x94\xb0 <b>&";
    for (int page : {RegistrationView::Page1Index, RegistrationView::Page2Index, RegistrationView::Page3Index})
    {
        view->MoveScreen(page);
        for (engine::InputField* field : view->Owner().GetComponentsInChildren<engine::InputField>(false))
            field->SetText(hostile);
        Steps(2);
    }
    EXPECT_TRUE(view->_regScreen1->CheckErrors()) << "the address is no e-mail address";
    EXPECT_TRUE(view->_regScreen2->CheckErrors()) << "no country chosen";
    EXPECT_FALSE(Page3().ProfileNameValid());
    const auto form = view->GenerateParameters();
    // The fields drop control characters; the rest goes as typed, blanks written as "%20".
    EXPECT_EQ(form.at("firstname"), std::string(10000, 'x') + "%20[0m\xe5\xb1\xb1\xe7\x94\xb0%20<b>&");
    EXPECT_FALSE(form.contains("shipping_postal_code")) << "the zip is not offered without a country";
}

TEST_F(RegistrationViewTest, TermsReaderPagesThroughAndAcceptingSwitchesTheTermsOn)
{
    accounts::OnRegestrationReadLicense& reader = *view->_termsReader.Get();
    reader.OpenTerms();
    ASSERT_EQ(reader.pages.size(), 3u);
    EXPECT_TRUE(reader.nextButton->Owner().ActiveSelf());
    EXPECT_FALSE(reader.backButton->Owner().ActiveSelf());
    EXPECT_FALSE(reader.acceptButton->Owner().ActiveSelf());
    reader.BackPage();
    EXPECT_EQ(reader.CurrentPage(), 0) << "nothing before the first page";
    reader.NextPage();
    reader.NextPage();
    reader.NextPage();
    EXPECT_EQ(reader.CurrentPage(), 2);
    EXPECT_TRUE(reader.pages[2]->ActiveSelf());
    EXPECT_FALSE(reader.pages[1]->ActiveSelf());
    EXPECT_FALSE(reader.nextButton->Owner().ActiveSelf());
    EXPECT_TRUE(reader.acceptButton->Owner().ActiveSelf());
    EXPECT_FALSE(reader.OnClose()) << "the back action turns back a page first";
    EXPECT_EQ(reader.CurrentPage(), 1);
    EXPECT_TRUE(reader.nextButton->Owner().ActiveSelf());
    EXPECT_FALSE(reader.acceptButton->Owner().ActiveSelf());

    reader.NextPage();
    reader.AcceptTerms();
    EXPECT_TRUE(Page3().TOS->IsOn());
    EXPECT_FALSE(reader.Owner().ActiveSelf());
    EXPECT_EQ(reader.CurrentPage(), 0) << "a closed reader starts again on its first page";
    reader.OpenTerms();
    reader.CloseTerms();
    EXPECT_FALSE(Page3().TOS->IsOn());
}

} // namespace
