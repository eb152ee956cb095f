/*
 * Checks the components that rewrite text labels when the units change. They take a unit word or a
 * size from the label they are given, listen to UnitsConverter and write the label again in the
 * current unit and language; the view instead fills format texts for a list of labels and follows
 * language changes too. The tests therefore create the label with its text, attach the component,
 * and only then switch units and read the label.
 */
#include "app/UiTextTestSupport.h"
#include "app/log/LogCapture.h"
#include "app/settings/UnitsConverter.h"
#include "app/settings/UnitsConverterView.h"
#include "app/settings/UnitsFairwaySizeLabelConverter.h"
#include "app/settings/UnitsLabelConverter.h"
#include "app/settings/UnitsTargetSizeLabelConverter.h"

#include <gtest/gtest.h>

namespace app::test
{
namespace
{

using Language = LocalizationManager::Localization;

class UnitsLabelTests : public UiTextTest
{
  protected:
    UnitsConverter& units = UnitsConverter::Instance();
};

struct UnitWordCase
{
    // The label's text before the component is attached. The unit word in it is recognised in
    // English, whatever language the result is shown in.
    const char* shown;
    Language language;
    bool metric;
    const char* expected;
};

class UnitWordTests : public UnitsLabelTests, public ::testing::WithParamInterface<UnitWordCase>
{
};

TEST_P(UnitWordTests, SwapsTheUnitWordAndKeepsWhatSurroundsIt)
{
    const UnitWordCase c = GetParam();
    // The language comes first, so that the rewriting set off by the flags below already uses it.
    LocalizationManager::SetLanguage(c.language, false);
    engine::Text* label = MakeText("Unit", c.shown);
    label->Owner().AddComponent<UnitsLabelConverter>();
    // Both flags are switched because a row may show a distance or a speed.
    units.SetIsMetricsEnabled(c.metric);
    units.SetIsKPHEnabled(c.metric);
    EXPECT_EQ(label->text, c.expected);
}

// In "(MPH)" the brackets are kept and only the word changes: MPH leads to Units_MPH, with metric
// speeds on to Units_KPH, and its English text is KPH. "METERS" with yards in force gives the
// Japanese word for yards.
INSTANTIATE_TEST_SUITE_P(SpeedsAndDistances, UnitWordTests,
                         ::testing::Values(UnitWordCase{"(MPH)", Language::English, true, "(KPH)"},
                                           // Japanese shows metric speeds in metres per second.
                                           UnitWordCase{"(MPH)", Language::Japanese, true, "(M/S)"},
                                           UnitWordCase{"(MPH)", Language::Japanese, false, "(MPH)"},
                                           UnitWordCase{"+ YD", Language::English, true, "+ M"},
                                           UnitWordCase{"YARDS", Language::English, true, "METERS"},
                                           UnitWordCase{"METERS", Language::Japanese, false, "ヤード"},
                                           // Not a unit word of the table: looked up as it stands, so it stays.
                                           UnitWordCase{"OFFLINE (yd)", Language::English, true, "OFFLINE (yd)"}));

TEST_F(UnitsLabelTests, FollowsEveryChangeOfUnitsBackAndForth)
{
    engine::Text* label = MakeText("Unit", "-(YD)");
    auto* converter = label->Owner().AddComponent<UnitsLabelConverter>();
    EXPECT_EQ(converter->LocalizationKey(), "Units_YardsAbbr");
    // Going back and forth shows that the text around the unit is neither lost nor doubled when
    // the label is rewritten repeatedly.
    for (const auto& [metric, expected] : {std::pair{true, "-(M)"}, {false, "-(YD)"}, {true, "-(M)"}})
    {
        units.SetIsMetricsEnabled(metric);
        EXPECT_EQ(label->text, expected) << metric;
    }

    // While switched off it still follows (it listens from creation to destruction).
    converter->SetEnabled(false);
    units.SetIsMetricsEnabled(false);
    EXPECT_EQ(label->text, "-(YD)");

    // Destruction has to end the subscription; otherwise the next change of units would call into
    // a component that no longer exists.
    engine::DestroyImmediate(&label->Owner());
    units.SetIsMetricsEnabled(true); // nobody left to call
}

TEST_F(UnitsLabelTests, ShowsTheFairwayWidthInTheCurrentUnit)
{
    engine::Text* value = MakeText("Width", "45");
    engine::Text* caption = MakeText("Caption", "");
    engine::SceneObject* holder = engine::SceneObject::Create("Fairway", &canvas->Owner());
    // Kept inactive until both labels are assigned, because activation is what makes the component
    // read the width and write the labels for the first time.
    holder->SetActive(false);
    auto* converter = holder->AddComponent<UnitsFairwaySizeLabelConverter>();
    converter->_widthValue = value;
    converter->_widthText = caption;
    holder->SetActive(true);
    // The yards are read from the label as a number and kept, so later conversions do not start
    // from a rounded figure: 45 * 0.9144 = 41.148 is shown as 41, and 45 is still there for the
    // way back.
    EXPECT_EQ(converter->OriginalSize(), 45);
    EXPECT_EQ(value->text, "45");
    EXPECT_EQ(caption->text, "Width (YD)");

    units.SetIsMetricsEnabled(true);
    EXPECT_EQ(value->text, "41") << "45 yd = 41.148 m";
    EXPECT_EQ(caption->text, "Width (M)");
    units.SetIsMetricsEnabled(false);
    EXPECT_EQ(value->text, "45") << "always converted from the yards first read";
}

TEST_F(UnitsLabelTests, ShowsTheTargetSizeInTheCurrentUnit)
{
    engine::Text* label = MakeText("Target", "10x20");
    label->Owner().AddComponent<UnitsTargetSizeLabelConverter>();
    // Rewritten as soon as the component is added, with blanks around the x and the unit behind,
    // before any change of units.
    EXPECT_EQ(label->text, "10 x 20 YD");
    units.SetIsMetricsEnabled(true);
    EXPECT_EQ(label->text, "9 x 18 M") << "9.144 and 18.288 rounded";

    // Set while metres are in force; the switch back to yards below then writes the label with the
    // Japanese abbreviation.
    LocalizationManager::SetLanguage(Language::Japanese, false);
    units.SetIsMetricsEnabled(false);
    EXPECT_EQ(label->text, "10 x 20 Y");
}

TEST_F(UnitsLabelTests, ATargetLabelThatIsNotTwoNumbersIsLeftAsItIs)
{
    test::LogCapture log;
    // These fail in different ways: no x at all, nothing after the x, a letter in place of the
    // first number, and a word where the x should be.
    for (const char* shown : {"wide", "10x", "ax20", "10 by 20"})
    {
        engine::Text* label = MakeText("Target", shown);
        label->Owner().AddComponent<UnitsTargetSizeLabelConverter>();
        // Units go to metres to provoke a rewrite and back to yards afterwards, so the next label
        // starts from the same state.
        units.SetIsMetricsEnabled(true);
        EXPECT_EQ(label->text, shown);
        units.SetIsMetricsEnabled(false);
    }
    EXPECT_TRUE(log.Contains("not two whole numbers of yards"));

    engine::Text* spaced = MakeText("Target", " 10 x 20 x 5");
    spaced->Owner().AddComponent<UnitsTargetSizeLabelConverter>();
    EXPECT_EQ(spaced->text, "10 x 20 YD") << "blanks around the numbers are allowed, later parts ignored";
}

TEST_F(UnitsLabelTests, TheViewRefreshesItsLabelsOnUnitsAndLanguage)
{
    engine::Text* first = MakeText("First", "");
    engine::Text* second = MakeText("Second", "");
    engine::SceneObject* holder = engine::SceneObject::Create("Units", &canvas->Owner());
    // Inactive while the list is filled in, since the labels get their first text on activation.
    holder->SetActive(false);
    auto* view = holder->AddComponent<UnitsConverterView>();
    // The first entry names a translated text with a place for the unit, and the null in its label
    // list must be skipped. The second has no translation, so the key itself serves as the format
    // and {0} is replaced by the unit.
    view->_templateList = {UnitsConvertTemplate{"PracticeGreen_WidthText", {first, nullptr}},
                           UnitsConvertTemplate{"Missing_Format {0}", {second}}};
    holder->SetActive(true);
    EXPECT_EQ(first->text, "Width (YD)");
    EXPECT_EQ(second->text, "Missing_Format YD");

    units.SetIsMetricsEnabled(true);
    EXPECT_EQ(first->text, "Width (M)");
    EXPECT_EQ(second->text, "Missing_Format M");

    units.SetIsMetricsEnabled(false);
    // The last step is the language change alone, so the Japanese texts show that the view listens
    // to it and not just to the units.
    LocalizationManager::SetLanguage(Language::Japanese, false);
    EXPECT_EQ(first->text, "幅（Y）");
    EXPECT_EQ(second->text, "Missing_Format Y");
}

} // namespace
} // namespace app::test
