/*
 * Checks how a text element that is given a localization key follows language switches, picks its
 * font size and is reset or copied. Each test makes an engine::Text, lets ExtensionsMethods attach
 * a LocalizedText to it, then changes the language or the size and reads the outcome back from the
 * text. The language belongs to the static LocalizationManager: tests that need German set it
 * first, while the others expect English to be current when they start. Letter spacing coming back
 * and a component going away are checked after a Step().
 */
#include "app/UiTextTestSupport.h"
#include "app/core/ExtensionsMethods.h"
#include "app/localization/LocalizedText.h"
#include "engine/ui/LetterSpacing.h"

#include <gtest/gtest.h>

namespace app::test
{
namespace
{

using Language = LocalizationManager::Localization;

class LocalizedToolkitTextTests : public UiTextTest
{
};

TEST_F(LocalizedToolkitTextTests, FollowsALiveLanguageSwitchOnTheToolkitText)
{
    engine::Text* title = MakeText("Title", "");
    title->fontSize = 24;
    auto* spacing = title->Owner().AddComponent<engine::LetterSpacing>();
    spacing->spacing = 2.0f;

    ExtensionsMethods::SetLocalizedText(*title, "Dashboard_Practice");
    auto* localized = title->GetComponent<LocalizedText>();
    ASSERT_NE(localized, nullptr);
    int changes = 0;
    // Subscribed after the key was set, so the count covers the language switch alone.
    localized->OnTextChanged.Subscribe([&changes] { ++changes; });
    EXPECT_EQ(title->text, "Practice");
    EXPECT_FALSE(title->resizeTextForBestFit);
    EXPECT_TRUE(spacing->IsEnabled());

    LocalizationManager::SetLanguage(Language::German, false);
    EXPECT_EQ(title->text, "Training");
    EXPECT_EQ(changes, 1);
    // Longer translations may shrink by up to ten points; spacing is for English only.
    EXPECT_TRUE(title->resizeTextForBestFit);
    EXPECT_EQ(title->resizeTextMaxSize, 24);
    EXPECT_EQ(title->resizeTextMinSize, 14);
    EXPECT_FALSE(spacing->IsEnabled());
    // No Step() has run since the switch, so disabling the spacing has to clear the applied value
    // at once.
    EXPECT_EQ(title->characterSpacing, 0.0f);

    LocalizationManager::SetLanguage(Language::English, false);
    EXPECT_EQ(title->text, "Practice");
    EXPECT_FALSE(title->resizeTextForBestFit);
    EXPECT_EQ(title->fontSize, 24);
    EXPECT_TRUE(spacing->IsEnabled());
    // The re-enabled component gets one step to write its 2.0 back into the text.
    Step();
    EXPECT_EQ(title->characterSpacing, 2.0f);
}

TEST_F(LocalizedToolkitTextTests, ASizeSetAfterTheKeyBecomesTheTextsOwnSize)
{
    LocalizationManager::SetLanguage(Language::German, false);
    engine::Text* caption = MakeText("Caption", "");
    caption->fontSize = 14;
    ExtensionsMethods::SetLocalizedText(*caption, "Dashboard_Practice");
    caption->fontSize = 18; // the screen sizes its caption after giving it the key
    // Turning the owner off and on makes the component read the size again. The range becomes 18
    // down to 8; with the 14 seen when the key was set it would be 14 down to 4.
    caption->Owner().SetActive(false);
    caption->Owner().SetActive(true);
    EXPECT_EQ(caption->resizeTextMaxSize, 18);
    EXPECT_EQ(caption->resizeTextMinSize, 8);

    caption->fontSize = 16;
    // The key is the one already set, so an early return for an unchanged key would break this: 16
    // has to give a range of 16 down to 6.
    ExtensionsMethods::SetLocalizedText(*caption, "Dashboard_Practice");
    EXPECT_EQ(caption->resizeTextMaxSize, 16) << "a new key re-reads the size too";
    EXPECT_EQ(caption->resizeTextMinSize, 6);

    // A round trip through English must neither lose the 16 nor start the next range from a
    // shrunken size.
    LocalizationManager::SetLanguage(Language::English, false);
    EXPECT_EQ(caption->fontSize, 16);
    EXPECT_FALSE(caption->resizeTextForBestFit);
    LocalizationManager::SetLanguage(Language::French, false);
    EXPECT_EQ(caption->resizeTextMaxSize, 16);
}

TEST_F(LocalizedToolkitTextTests, RecordsTheSizeBestFitChoseInANarrowRectangle)
{
    // Narrow letters measure half the size: 29 of them fit 150 px at 10 px (145 px), not at 11.
    LocalizationManager::SetLanguage(Language::German, false);
    engine::Text* label = MakeText("Label", "", {150.0f, 40.0f});
    label->fontSize = 20;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    ExtensionsMethods::SetLocalizedText(*label, "Dashboard_Practice"); // "Training": 8 letters fit at 20
    auto* localized = label->GetComponent<LocalizedText>();
    // Eight narrow letters at 20 px take 8 * 10 = 80 of the 150 px, so nothing has to shrink.
    EXPECT_EQ(localized->CurrentFontSize(), 20.0f);

    // An unknown key is shown as the text itself, which gives a 29-letter string. At 11 px it
    // needs 29 * 5.5 = 159.5 px, so best fit goes down to 10, which is also the lower end of the
    // range (20 - 10).
    ExtensionsMethods::SetLocalizedText(*localized, "Missing_Key_Of_Thirty_Letters");
    EXPECT_EQ(label->text, "Missing_Key_Of_Thirty_Letters");
    EXPECT_EQ(localized->CurrentFontSize(), 10.0f);
}

TEST_F(LocalizedToolkitTextTests, FormatsResetsAndAddsOnlyOneComponent)
{
    engine::Text* caption = MakeText("Caption", "");
    ExtensionsMethods::SetLocalizedTextFormat(*caption, "PracticeGreen_WidthText", {"YD"});
    EXPECT_EQ(caption->text, "Width (YD)");
    // The second call has to reuse the component and only replace its arguments.
    ExtensionsMethods::SetLocalizedTextFormat(*caption, "PracticeGreen_WidthText", {"M"});
    EXPECT_EQ(caption->Owner().GetComponents<LocalizedText>().size(), 1u);

    // The arguments stay with the key across a language switch.
    LocalizationManager::SetLanguage(Language::German, false);
    EXPECT_EQ(caption->text, "Breite (M)");

    ExtensionsMethods::ResetLocalization(*caption);
    Step();
    EXPECT_EQ(caption->GetComponent<LocalizedText>(), nullptr);
    LocalizationManager::SetLanguage(Language::English, false);
    EXPECT_EQ(caption->text, "Breite (M)") << "a reset element keeps its text and follows no language";

    engine::Text* plain = MakeText("Plain", "as set");
    // An element that never had a key must come through a reset unchanged.
    ExtensionsMethods::ResetLocalization(*plain);
    EXPECT_EQ(plain->text, "as set");
}

TEST_F(LocalizedToolkitTextTests, ACopyLocalisesItsOwnText)
{
    engine::Text* original = MakeText("Title", "");
    ExtensionsMethods::SetLocalizedText(*original, "Dashboard_Practice");
    engine::SceneObject* copy = engine::Instantiate(original->Owner(), &canvas->Owner());
    auto* copiedText = copy->GetComponent<engine::Text>();
    ASSERT_NE(copiedText, nullptr);

    // If the copied component still held the original's text, this would write "OK" into the
    // original.
    copy->GetComponent<LocalizedText>()->UpdateLocalization("Menu_Ok");
    EXPECT_EQ(copiedText->text, "OK");
    EXPECT_EQ(original->text, "Practice");

    // Both elements react to the switch, each by its own key; a copy that had kept the original's
    // key would now read "Training".
    LocalizationManager::SetLanguage(Language::German, false);
    EXPECT_EQ(original->text, "Training");
    EXPECT_EQ(copiedText->text, "OK");
}

} // namespace
} // namespace app::test
