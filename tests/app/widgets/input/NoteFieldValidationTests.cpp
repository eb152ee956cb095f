/*
 * Exercises a note field with a limit of 200 UTF-16 units and a panel whose buttons open a
 * configured web page. Text set on the input field is cut if needed, counted down on a label and
 * judged, and the verdict reaches the tests through an event that fills `results`. The panel tests
 * replace the system browser with a recorder. Both components are wired while their object is
 * inactive, because they set themselves up when enabled.
 */
#include "app/network/SystemBrowser.h"
#include "app/screens/PrivacyPolicyPanel.h"
#include "app/widgets/input/NoteFieldValidation.h"
#include "engine/EngineTestSupport.h"
#include "engine/config/Config.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace note_tests
{

class NoteFieldValidationTest : public engine::testing::EngineTest
{
  protected:
    NoteFieldValidationTest()
    {
        auto* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        input = engine::DefaultControls::CreateInputField("Note", canvas, "Your note");
        counter = engine::DefaultControls::CreateText("Counter", canvas, "");
        alert = engine::SceneObject::Create("Alert", canvas);
        auto* object = engine::SceneObject::Create("Validation", canvas);
        // Keeps the component from being enabled until its fields and the listener are in place.
        // Activating it reports no verdict, which the tests rely on when they expect exactly one
        // result after one SetText.
        object->SetActive(false);
        note = object->AddComponent<NoteFieldValidation>();
        note->_inputField = input;
        note->_characterCountText = counter;
        note->_mainText = input->textComponent;
        note->_alertEventNameMessage = alert;
        note->OnMessageValidated.Subscribe([this](bool ok) { results.push_back(ok); });
        object->SetActive(true);
        Step();
    }

    using NoteFieldValidation = app::NoteFieldValidation;
    engine::InputField* input = nullptr;
    engine::Text* counter = nullptr;
    engine::SceneObject* alert = nullptr;
    NoteFieldValidation* note = nullptr;
    std::vector<bool> results;
};

TEST_F(NoteFieldValidationTest, PastedTextIsCutToTheLimitAndTheCounterShowsZero)
{
    EXPECT_EQ(counter->text, "200");
    // 50 characters too many are dropped from the field itself, not just from the message. Writing
    // the shortened text back does not produce a second verdict, so `results` holds a single
    // entry.
    input->SetText(std::string(250, 'a'));
    EXPECT_EQ(input->GetText(), std::string(200, 'a'));
    EXPECT_EQ(note->GetMessage(), std::string(200, 'a'));
    EXPECT_EQ(counter->text, "0");
    EXPECT_EQ(counter->color, note->_textColorLimitReached);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(alert->ActiveSelf());
}

TEST_F(NoteFieldValidationTest, EmptyNoteIsAcceptable)
{
    input->SetText("x");
    input->SetText("");
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_FALSE(alert->ActiveSelf());
    EXPECT_EQ(counter->color, note->_textColorOriginal);
}

TEST_F(NoteFieldValidationTest, NoteOutsideTheAllowedCharactersIsKeptButFlagged)
{
    // Six letters take twelve bytes in UTF-8 but six units here, so the counter shows 200 - 6 =
    // 194. A refused text stays in the message; only the verdict and the alert tell that it
    // failed.
    input->SetText("Привет");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(alert->ActiveSelf());
    EXPECT_EQ(note->GetMessage(), "Привет");
    EXPECT_EQ(counter->text, "194"); // six UTF-16 units
}

TEST_F(NoteFieldValidationTest, EnablingAgainClearsTheNote)
{
    input->SetText("Swing felt late");
    // Disabling and enabling again is enough to reset the note, the visible field and the counter
    // together.
    note->SetEnabled(false);
    note->SetEnabled(true);
    EXPECT_EQ(note->GetMessage(), "");
    EXPECT_EQ(input->GetText(), "");
    EXPECT_EQ(counter->text, "200");
}

TEST(NoteFieldUtf16, CountsAndCutsWholeCharacters)
{
    const std::string golfer = "\xF0\x9F\x8F\x8C"; // one character outside the basic plane: two units
    // The units are 2 for "ab", 2 for the golfer and 1 for the accented letter. A cut at 3 would
    // fall inside the golfer's pair, so the whole character goes and only 2 units remain.
    EXPECT_EQ(app::NoteFieldValidation::Utf16Length("ab" + golfer + "é"), 5);
    EXPECT_EQ(app::NoteFieldValidation::CutToUtf16Units("ab" + golfer, 3), "ab");
    EXPECT_EQ(app::NoteFieldValidation::CutToUtf16Units("ab" + golfer, 4), "ab" + golfer);
}

class PrivacyPolicyPanelTest : public engine::testing::EngineTest
{
  protected:
    PrivacyPolicyPanelTest()
    {
        // The launcher is shared by the whole process and this one captures the fixture, so the
        // destructor must replace it before `opened` is gone. Returning true reports the page as
        // opened.
        app::SystemBrowser::SetLauncher(
            [this](const std::string& url)
            {
                opened.push_back(url);
                return true;
            });
        engine::Config::Instance().Set(app::PrivacyPolicyPanel::kPrivacyPolicyUrlKey, "https://example.org/privacy");
    }
    ~PrivacyPolicyPanelTest() override
    {
        app::SystemBrowser::SetLauncher({});
        engine::Config::Instance().Unset(app::PrivacyPolicyPanel::kPrivacyPolicyUrlKey);
    }
    std::vector<std::string> opened;
};

TEST_F(PrivacyPolicyPanelTest, ButtonsOpenTheConfiguredPageWhileThePanelIsEnabled)
{
    auto* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
    auto* button = engine::DefaultControls::CreateButton("Privacy", canvas, "Privacy policy");
    auto* object = engine::SceneObject::Create("Panel", canvas);
    // The button list has to be filled before activation, since enabling is what attaches the
    // click listeners.
    object->SetActive(false);
    auto* panel = object->AddComponent<app::PrivacyPolicyPanel>();
    panel->_privacyPolicyButton = {button};
    object->SetActive(true);
    button->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    object->SetActive(false);
    button->onClick.Invoke();
    EXPECT_EQ(opened.size(), 1u);
    object->SetActive(true);
    // Activating an object that is already active must not attach a second listener. The click
    // below therefore raises the count from 1 to 2, not to 3.
    object->SetActive(true);
    button->onClick.Invoke();
    EXPECT_EQ(opened.size(), 2u) << "one listener per enable";
}

} // namespace note_tests
