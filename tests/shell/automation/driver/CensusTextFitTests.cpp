/*
 * Checks CensusCommands::TextFaults, which goes through a canvas and reports button captions that
 * do not fit. Each test builds a button through Caption, changes the caption's font, wrapping,
 * best fit or rectangle, and then looks at the reported faults. The expected sizes follow from the
 * headless text measure and the default button's margins, so they hold only for those.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "shell/automation/driver/CensusCommands.h"

#include <gtest/gtest.h>

namespace app::automation
{
namespace
{

using engine::testing::UiTest;

// Headless runs measure half the font size per Latin character: at size 14 "Start" is 35 wide,
// "Start the long drive" 140. A default button's caption has the button's rectangle less 10 on
// each side and 2 above and below.
class CensusTextFit : public UiTest
{
  protected:
    // The default 100 x 30 button leaves the caption a box of 80 x 26.
    engine::Text* Caption(const std::string& text, engine::Vector2 buttonSize = {100.0f, 30.0f})
    {
        engine::Button* button =
            engine::DefaultControls::CreateButton("Button", &_canvas->Owner(), text, buttonSize);
        return button->Owner().FindChild("Text")->GetComponent<engine::Text>();
    }

    std::vector<std::string> Faults() { return CensusCommands::TextFaults(_canvas->Owner()); }

    engine::Canvas* _canvas = MakeCanvas();
};

TEST_F(CensusTextFit, ALongCaptionInANarrowButtonIsNamedWithItsSizeAndBox)
{
    Caption("Start the long drive")->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    const auto faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "caption runs past its control: Canvas/Button/Text \"Start the long drive\" "
                         "(140 x 14 in a 80 x 26 box)");
}

TEST_F(CensusTextFit, AWrappedCaptionWhoseLinesAreCutFails)
{
    // At 6 per character, "Start the long" is 84 wide and breaks after "the"; "long drive now"
    // breaks before "now". Three lines need 36 of height and the box has 26.
    Caption("Start the long drive now")->fontSize = 12; // 144 wide: three lines of 12 in 26
    const auto faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("lines cut"), std::string::npos) << faults[0];
}

TEST_F(CensusTextFit, FittingCaptionsAndBestFitShrinkPass)
{
    (void)Caption("Start");
    engine::Text* shrunk = Caption("Start the long drive");
    shrunk->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    shrunk->resizeTextForBestFit = true;
    shrunk->resizeTextMinSize = 4;
    shrunk->resizeTextMaxSize = 14; // size 8 makes it 80 wide
    // Blank text has nothing to print, so it passes although its button is far too small for size
    // 40.
    engine::Text* blank = Caption("   ", {10.0f, 10.0f});
    blank->fontSize = 40;
    EXPECT_TRUE(Faults().empty()) << Faults()[0];
}

TEST_F(CensusTextFit, BestFitThatCannotShrinkFarEnoughFails)
{
    engine::Text* text = Caption("Start the long drive");
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10; // 100 wide at its smallest
    text->resizeTextMaxSize = 14;
    EXPECT_EQ(Faults().size(), 1u);
}

TEST_F(CensusTextFit, ATextWiderThanTheButtonItLabelsFailsThoughItsOwnBoxHoldsIt)
{
    engine::Text* text = Caption("Start the long drive");
    auto* rect = text->GetComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the whole size: a 300 wide box that holds the
    // 140 of text. The fault must therefore name the button's 100 x 30.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {300.0f, 26.0f};
    const auto faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("(140 x 14 in a 100 x 30 box)"), std::string::npos) << faults[0];
}

TEST_F(CensusTextFit, ACaptionPrintedBesideAButtonLabelsNoButton)
{
    engine::Text* text = Caption("Start the long drive");
    auto* rect = text->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
    rect->anchoredPosition = {0.0f, -40.0f}; // under the button, as under an icon
    // With a centred pivot the box lies 27 to 53 below the button's lower edge and does not
    // overlap it.
    rect->sizeDelta = {300.0f, 26.0f};
    EXPECT_TRUE(Faults().empty()) << Faults()[0];
}

} // namespace
} // namespace app::automation
