/*
 * Drives the greens and fairways settings panels through their sliders, toggles and buttons, then
 * checks what reaches the practice area and what is stored for next time. Distances are shown and
 * stored in the user's units but sent in yards, so the metric tests compare both values. The
 * fixture builds both panels in one scene and connects them to a recording area and to counters
 * for the callbacks. Units, stored values and language are shared between tests, so set-up resets
 * the first two and tests that change the language put it back.
 */
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/EngineTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/practice/PracticeTargetsTestSupport.h"
#include "games/practice/settings/FairwaysSettingsView.h"
#include "games/practice/settings/PracticeGreensSettingsView.h"

#include <stdexcept>

namespace games::practice
{
namespace
{

using F = PracticeAreaFieldType;
using Greens = PracticeGreensSettingsView;
using Fairways = FairwaysSettingsView;

/// Both settings panels built as the range builds them, with a fresh key-value store.
class SettingsPanels : public engine::testing::EngineTest
{
  protected:
    void SetUp() override
    {
        // Units and stored keys are reset before the scene loads, so the panels cannot be built on
        // values left by an earlier test.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        engine::KeyValueStore& store = engine::KeyValueStore::Instance();
        for (const std::string_view key :
             {Greens::kSelectedFieldKey, Greens::kFieldComplexityKey, Greens::kLastUsedDistanceKey,
              Greens::kLastUsedMinDistanceKey, Greens::kLastUsedMaxDistanceKey, Fairways::kSelectedFieldKey,
              Fairways::kFieldComplexityKey, Fairways::kDistanceKey})
            store.DeleteKey(key);
        // The panels are created inside the scene's builder, which runs during loading. Both
        // pointers stay null until then, so Setup and the callbacks have to come after LoadScene.
        GetEngine().Scenes().Register("Panels", 0,
                                      [this](engine::Scene&)
                                      {
                                          greens = Greens::Build(*engine::SceneObject::Create("Greens"));
                                          fairways = Fairways::Build(*engine::SceneObject::Create("Fairways"));
                                      });
        ASSERT_TRUE(GetEngine().Scenes().LoadScene("Panels"));
        greens->Setup(&area);
        fairways->Setup(&area);
        greens->BackAction = [this] { ++backs; };
        greens->RestoreUiValues = [this] { ++restores; };
        greens->SaveUiValues = [this] { ++saves; };
        Step();
    }

    // The unit setting belongs to a shared instance, and some tests turn metric on; switching it
    // off here keeps that from reaching later tests.
    void TearDown() override { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }

    Greens* greens = nullptr;
    Fairways* fairways = nullptr;
    // Holds the settings the panels send. Its greens and fairways entries are empty until
    // something is applied, so testing them shows whether an apply took place.
    testing::RecordingPracticeArea area;
    int backs = 0;
    int restores = 0;
    int saves = 0;
};

// Metric is turned on before the panel is shown, so the slider's 150 means metres. Sent to the
// area it becomes 150 / 0.9144 = 164.04 yards, while the store keeps 150. Standard mode has a
// single target, so minimum and maximum are the same.
TEST_F(SettingsPanels, GreensApplyInStandardModeStoresTheChoiceAndSendsYards)
{
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    greens->Show();
    greens->SelectField(F::Med3);
    greens->_distanceSlider->SetValue(150.0f);
    greens->ApplyButton()->OnSubmit();

    ASSERT_TRUE(area.greens);
    EXPECT_EQ(area.greens->FieldType, F::Med3);
    EXPECT_NEAR(area.greens->MinDistance, 164.04f, 0.01f) << "150 m";
    EXPECT_FLOAT_EQ(area.greens->MinDistance, area.greens->MaxDistance);
    EXPECT_FALSE(area.greens->IsRandomizerActive);
    EXPECT_EQ(saves, 1);
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    EXPECT_EQ(store.GetString(Greens::kSelectedFieldKey), "Med3");
    EXPECT_EQ(store.GetString(Greens::kFieldComplexityKey), "Medium");
    EXPECT_FLOAT_EQ(store.GetFloat(Greens::kLastUsedDistanceKey), 150.0f) << "stored in display units";
}

TEST_F(SettingsPanels, GreensRandomizerSwapsCrossedSelectors)
{
    greens->Show();
    greens->OnSwitchModeButtonClick();
    EXPECT_TRUE(greens->IsRandomizerActive());
    EXPECT_TRUE(greens->_randomizerContent->ActiveSelf());
    EXPECT_FALSE(greens->_sliderContent->ActiveSelf());
    // The selectors are crossed on purpose, with 220 as the minimum and 60 as the maximum. Apply
    // must send them in rising order, 60 to 220; metric is off, so the numbers are not converted.
    greens->_minDistanceSelector->SetValue(220.0f);
    greens->_maxDistanceSelector->SetValue(60.0f);
    greens->Apply();
    ASSERT_TRUE(area.greens);
    EXPECT_FLOAT_EQ(area.greens->MinDistance, 60.0f);
    EXPECT_FLOAT_EQ(area.greens->MaxDistance, 220.0f);
    EXPECT_TRUE(area.greens->IsRandomizerActive);
    EXPECT_EQ(area.greens->FieldType, F::Easy1) << "the default field";
}

// The maximum distance is the one key left unset, so the test covers stored values and a default
// in the same load. Tab index 2 is the hard group, and only the chosen tab's fields should be
// visible.
TEST_F(SettingsPanels, GreensShowLoadsTheLastUsedChoice)
{
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetString(Greens::kSelectedFieldKey, "Hard2");
    store.SetString(Greens::kFieldComplexityKey, "Hard");
    store.SetFloat(Greens::kLastUsedDistanceKey, 95.0f);
    store.SetFloat(Greens::kLastUsedMinDistanceKey, 70.0f);
    greens->Show();
    EXPECT_TRUE(greens->_complexityToggles[2]->IsOn());
    EXPECT_TRUE(greens->_fieldGroups[2]->ActiveSelf());
    EXPECT_FALSE(greens->_fieldGroups[0]->ActiveSelf());
    EXPECT_TRUE(greens->_fieldToggles[ToIndex(F::Hard2)]->IsOn());
    EXPECT_FLOAT_EQ(greens->_distanceSlider->Value(), 95.0f);
    EXPECT_FLOAT_EQ(greens->_minDistanceSelector->Value(), 70.0f);
    EXPECT_FLOAT_EQ(greens->_maxDistanceSelector->Value(), 220.0f) << "the default";
    EXPECT_EQ(greens->ReadSettings().FieldType, F::Hard2);
}

// One unreadable name gives up the whole load. The field Hard2 and the distance 95 are valid here,
// yet the bad complexity alone sends the panel to the easy tab and leaves the slider at its
// default. The error is raised only after the easy tab has been chosen, so a caller that catches
// it still has a usable panel.
TEST_F(SettingsPanels, UnreadableStoredNamesSelectTheEasyTabAndRaise)
{
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetString(Greens::kSelectedFieldKey, "Hard2");
    store.SetString(Greens::kFieldComplexityKey, "Impossible");
    store.SetFloat(Greens::kLastUsedDistanceKey, 95.0f);
    EXPECT_THROW(greens->LoadLastUsedField(), std::runtime_error);
    EXPECT_TRUE(greens->_complexityToggles[0]->IsOn());
    EXPECT_FLOAT_EQ(greens->_distanceSlider->Value(), Greens::kDefaultDistance) << "distances are not loaded";

    // Here the field name is the bad one, and the fairways panel must fall back in the same way.
    store.SetString(Fairways::kSelectedFieldKey, "Med9");
    EXPECT_THROW(fairways->LoadLastUsedField(), std::runtime_error);
    EXPECT_TRUE(fairways->_complexityToggles[0]->IsOn());

    // Showing the panel logs the damage and leaves it usable on the easy tab.
    EXPECT_NO_THROW(greens->Show());
    EXPECT_TRUE(greens->Owner().ActiveSelf());
    EXPECT_TRUE(greens->_complexityToggles[0]->IsOn());
}

// Back has to call both callbacks, each exactly once. The dialog's No button only has to close the
// dialog.
TEST_F(SettingsPanels, GreensBackRunsTheScreensBackActionThenRestoresItsValues)
{
    greens->Show();
    greens->_backButton->OnSubmit();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(restores, 1);
    greens->EnableDialogPanel(true);
    greens->_dialogNoButton->OnSubmit();
    EXPECT_FALSE(greens->_dialogPanel->ActiveSelf());
}

TEST_F(SettingsPanels, FairwaysBendSliderShowsOnlyForBentFairways)
{
    // Stored to show that it is ignored: unlike greens, the fairways slider does not return to the
    // last used distance when shown.
    engine::KeyValueStore::Instance().SetFloat(Fairways::kDistanceKey, 123.0f);
    fairways->Show();
    // The slider's parent is what gets hidden, so visibility is checked there and not on the
    // slider itself.
    const engine::SceneObject* sliderParent = fairways->_distanceSlider->Owner().Parent();
    EXPECT_FLOAT_EQ(fairways->_distanceSlider->Value(), Fairways::kDefaultDistance) << "starts at 200 each time";
    EXPECT_TRUE(sliderParent->ActiveSelf()) << "Easy1 bends";
    fairways->SelectField(F::Med2);
    EXPECT_FALSE(sliderParent->ActiveSelf());
    // This change goes through the toggle instead of SelectField, so both ways of choosing a field
    // must update the slider's visibility.
    fairways->_fieldToggles[ToIndex(F::Med3)]->SetIsOn(true);
    EXPECT_TRUE(sliderParent->ActiveSelf());
}

// The conversion matches the greens panel: 150 m is sent as 164.04 yards and stored as 150. Hard2
// is straight, so its slider value is sent although no bend uses it.
TEST_F(SettingsPanels, FairwaysApplyStoresTheChoiceAndSendsTheBendInYards)
{
    app::UnitsConverter::Instance().SetIsMetricsEnabled(true);
    fairways->Show();
    fairways->SelectField(F::Hard2);
    fairways->_distanceSlider->SetValue(150.0f);
    fairways->ApplyButton()->OnSubmit();
    ASSERT_TRUE(area.fairways);
    EXPECT_EQ(area.fairways->FieldType, F::Hard2);
    EXPECT_NEAR(area.fairways->Distance, 164.04f, 0.01f) << "a straight fairway still carries the slider";
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    EXPECT_EQ(store.GetString(Fairways::kSelectedFieldKey), "Hard2");
    EXPECT_EQ(store.GetString(Fairways::kFieldComplexityKey), "Hard");
    EXPECT_FLOAT_EQ(store.GetFloat(Fairways::kDistanceKey), 150.0f);

    // Clearing the recorded settings first means that any later entry could only come from
    // GetSettings, which must read the panel without sending anything.
    area.fairways.reset();
    EXPECT_EQ(fairways->GetSettings().FieldType, F::Hard2);
    EXPECT_FALSE(area.fairways) << "GetSettings applies nothing";
}

// The language is switched before the panel becomes active, and the step lets the captions settle
// before their maximum size is read.
TEST_F(SettingsPanels, ToggleCaptionsKeepTheirSizeOutsideEnglish)
{
    app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::German, false);
    greens->Owner().SetActive(true);
    Step();
    // Counts the toggles that have a label; without the check at the end, the loop would also pass
    // if it found none.
    int captions = 0;
    for (auto* toggle : greens->Owner().GetComponentsInChildren<engine::Toggle>(true))
        if (engine::SceneObject* label = toggle->Owner().FindChild("Label"))
        {
            ++captions;
            const auto* text = label->GetComponent<engine::Text>();
            EXPECT_EQ(text->resizeTextMaxSize, 18) << toggle->Owner().Name();
        }
    // Language is shared state, so English is restored for the tests that follow. The size check
    // inside the loop is not fatal, so this line is reached even when a caption fails.
    app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
    EXPECT_GT(captions, 3);
}

} // namespace
} // namespace games::practice
