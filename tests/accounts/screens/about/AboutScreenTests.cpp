/*
 * These tests cover the about screen, the popup that sends logs and the notice that reports the
 * outcome. The fixture builds all three on one canvas, and the tests call the views directly, then
 * step the engine to advance fades and layout. The log and the language are static state shared
 * beyond one test, so the fixture prepares the first and restores the second.
 */
#include "accounts/screens/about/AboutScreenView.h"
#include "accounts/screens/about/LogsSendingStatusToast.h"
#include "accounts/screens/about/SendLogsPopupView.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace
{

/// The about screen with its popup and notice, built headless (no device service, nobody signed in).
class AboutScreenTest : public engine::testing::EngineTest
{
  protected:
    // The entry is written and flushed before the screen is built, so that a current log exists
    // and its send button can be enabled.
    AboutScreenTest()
    {
        app::AppLog::Log("an entry of this start");
        app::AppLog::Flush();
        engine::SceneObject* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        about = &accounts::AboutScreenView::Build(*canvas);
        popup = canvas->GetComponentInChildren<accounts::SendLogsPopupView>(true);
        toast = canvas->GetComponentInChildren<accounts::LogsSendingStatusToast>(true);
    }

    // Choosing from the dropdown changes the language for the whole process, so it is set back to
    // English for the tests that follow.
    ~AboutScreenTest() override
    {
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
    }

    accounts::AboutScreenView* about = nullptr;
    accounts::SendLogsPopupView* popup = nullptr;
    accounts::LogsSendingStatusToast* toast = nullptr;
};

TEST_F(AboutScreenTest, OffersTheEightLanguagesInItsOwnOrderAndSwitchesOnlyTheLanguageForAGuest)
{
    about->Show();
    Steps(2);
    std::vector<std::string> shown;
    for (const auto& option : about->_languageDropdown->options)
        shown.push_back(option.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"ENGLISH", "GERMAN", "FRENCH", "ITALIAN", "SPANISH", "JAPANESE",
                                               "KOREAN", "SIMPLIFIED CHINESE"}));
    // Values are positions in the list above: 0 is English, 1 German and 2 French.
    about->_languageDropdown->SetValue(2);
    EXPECT_EQ(app::LocalizationManager::CurrentLocalization(), app::LocalizationManager::Localization::French);
    // Showing the screen a second time must select French again and must not append the eight
    // options once more.
    about->Hide();
    about->Show();
    Steps(2);
    EXPECT_EQ(about->_languageDropdown->Value(), 2) << "the current language is selected again";
    EXPECT_EQ(about->_languageDropdown->options.size(), 8u) << "the options are added once";
}

TEST_F(AboutScreenTest, NoteOutsideTheAllowedCharactersDisablesBothSendButtons)
{
    popup->Show();
    Steps(2);
    ASSERT_TRUE(app::AppLog::IsCurrentLogExist());
    EXPECT_TRUE(popup->_currentLogsButton->Interactable());
    engine::InputField* note = popup->Owner().GetComponentInChildren<engine::InputField>();
    ASSERT_NE(note, nullptr);
    // UTF-8 letters outside ASCII, which the note does not accept.
    note->SetText("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
    EXPECT_FALSE(popup->_currentLogsButton->Interactable());
    EXPECT_FALSE(popup->_previousLogsButton->Interactable());
    note->SetText("");
    EXPECT_TRUE(popup->_currentLogsButton->Interactable());
    // Whether a log of an earlier start exists depends on the machine, so the button is compared
    // with that fact instead of a fixed value.
    EXPECT_EQ(popup->_previousLogsButton->Interactable(), app::AppLog::IsPreviousLogExist());
}

// The times add up across the calls. Half visible at 0.25 s fits a fade of half a second; the
// checks then fall at 0.55 s, 1.45 s, 1.80 s and 2.10 s.
TEST_F(AboutScreenTest, NoticeFadesInStaysOneSecondAndFadesOut)
{
    toast->ShowSuccessMessage();
    EXPECT_TRUE(toast->_successLocalizedText->Owner().ActiveSelf());
    EXPECT_FALSE(toast->_failureLocalizedText->Owner().ActiveSelf());
    // Advances by steps of 0.01 s and returns the opacity. Adding 0.5 rounds the number of steps,
    // so 0.35 s gives 35 even if the product falls just below it.
    const auto alphaAfter = [this](double seconds)
    {
        Steps(static_cast<int>(seconds * 100.0 + 0.5), 0.01);
        return toast->_canvasGroup->alpha;
    };
    EXPECT_NEAR(alphaAfter(0.25), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(alphaAfter(0.3), 1.0f);
    EXPECT_FLOAT_EQ(alphaAfter(0.9), 1.0f) << "fully visible until 1.5 s";
    EXPECT_LT(alphaAfter(0.35), 0.8f);
    alphaAfter(0.3);
    EXPECT_FALSE(toast->Owner().ActiveSelf()) << "gone after 2 s";

    toast->ShowFailureMessage(false);
    EXPECT_TRUE(toast->_failureLocalizedText->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(alphaAfter(3.0), 1.0f) << "without auto-close the notice stays";
    toast->DismissNotification();
    // Without auto-close the fade out starts at the dismissal, and 1.6 s is ample time for it to
    // finish.
    alphaAfter(1.6);
    EXPECT_FALSE(toast->Owner().ActiveSelf());
}

} // namespace
