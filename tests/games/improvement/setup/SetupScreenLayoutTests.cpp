/*
 * Checks that the setup screens of three game modes are laid out properly, and that small captions
 * keep their size in German. Each screen is built on a canvas, shown and run for a frame; then the
 * on-screen rectangles of its controls are compared with the window and with each other. The same
 * check is repeated for the preset bar's name field and for the selection lists that open over the
 * setup. Login, stored values, window size and language are shared by the whole test program, so
 * the fixtures set what they need first and put the size or language back afterwards.
 */
#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/EngineTestSupport.h"
#include "engine/assets/Rect.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "games/improvement/GameImprovementModel.h"
#include "games/improvement/bagmapping/BagMappingSetupView.h"
#include "games/improvement/setup/SetupPresetsView.h"
#include "games/improvement/skills/SkillsAssessmentSetupView.h"
#include "games/improvement/wedgematrix/WedgeMatrixSetupView.h"
#include "hud/views/ClubSelectionPanel.h"
#include "hud/views/SwingSelectionDropdown.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace
{

/// A window's size in pixels.
struct FrameSize
{
    int width;
    int height;
};

// Names an object in failure messages by walking up to the root and putting each parent in front,
// as in "Canvas/Setup/Save".
std::string PathOf(const engine::SceneObject& object)
{
    std::string path = object.Name();
    for (const engine::SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        path = parent->Name() + "/" + path;
    return path;
}

// Starts at the parent, so an object does not count as its own ancestor.
bool IsAncestor(const engine::SceneObject& ancestor, const engine::SceneObject& object)
{
    for (const engine::SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        if (parent == &ancestor)
            return true;
    return false;
}

// The comparisons are strict, so controls that merely touch do not overlap: a control from x = 0
// to 10 and one starting at 10 fail the test 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

/// A button reads by its text or its icon (an image with a picture below it).
bool IsCaptioned(const engine::Button& button)
{
    for (const engine::Text* text : button.Owner().GetComponentsInChildren<engine::Text>())
        if (!text->text.empty())
            return true;
    // An image on the button's own object is its background and does not count as an icon, nor
    // does a child image without a sprite.
    for (const engine::Image* image : button.Owner().GetComponentsInChildren<engine::Image>())
        if (&image->Owner() != &button.Owner() && image->sprite)
            return true;
    return false;
}

/// Every control shown under `root` lies inside the window, overlaps no other control (a control
/// inside another, like a list's arrow, aside) and, for a button, shows a caption.
void ExpectLaidOut(const engine::SceneObject& root)
{
    const auto frameWidth = static_cast<float>(engine::Screen::Width());
    const auto frameHeight = static_cast<float>(engine::Screen::Height());
    const std::vector<engine::Selectable*> controls = root.GetComponentsInChildren<engine::Selectable>();
    // With no controls the loops below would check nothing and the test would pass, so an empty
    // screen is a failure here.
    ASSERT_FALSE(controls.empty()) << PathOf(root);
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        const engine::SceneObject& object = controls[i]->Owner();
        const engine::Rect rect = engine::RectGeometry::ScreenRect(object);
        // The hundredth of a pixel allows for rounding when the layout is scaled, so an edge at
        // 1920.005 still fits a window 1920 wide. A control without width or height fails too,
        // since nobody could see it.
        EXPECT_TRUE(rect.x >= 0.0f && rect.y >= 0.0f && rect.XMax() <= frameWidth + 0.01f && rect.YMax() <= frameHeight + 0.01f &&
                    rect.width > 0.0f && rect.height > 0.0f)
            << PathOf(object) << " lies outside the frame";
        // The list also holds other controls, such as drop-downs and input fields; the caption
        // rule is for buttons alone.
        if (const auto* button = dynamic_cast<const engine::Button*>(controls[i]))
            EXPECT_TRUE(IsCaptioned(*button)) << PathOf(object) << " shows neither text nor icon";
        // Starting at i + 1 compares each pair once: four controls give six comparisons.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
        {
            const engine::SceneObject& other = controls[j]->Owner();
            // Skips two controls on the same object and pairs where one contains the other, which
            // overlap by design.
            if (&other == &object || IsAncestor(object, other) || IsAncestor(other, object))
                continue;
            EXPECT_FALSE(Overlap(rect, engine::RectGeometry::ScreenRect(other)))
                << PathOf(object) << " overlaps " << PathOf(other);
        }
    }
}

/// A mode's setup screen, built on `canvas` and prepared for a guest's first game.
struct ScreenCase
{
    const char* name;
    // Returns the screen's root object. The test activates it afterwards, so a builder may leave
    // it hidden.
    std::function<engine::SceneObject&(engine::SceneObject& canvas, games::GameImprovementModel& model)> build;
};

class SetupScreenLayout : public engine::testing::EngineTest,
                          public ::testing::WithParamInterface<std::tuple<ScreenCase, FrameSize>>
{
  protected:
    SetupScreenLayout()
    {
        // A login or stored values left by an earlier test could change what the screen shows;
        // both are cleared to get a guest's first game.
        accounts::LoginManager::ClearLoginState();
        engine::KeyValueStore::Instance().DeleteAll();
        const FrameSize size = std::get<1>(GetParam());
        // Set before the test body creates its canvas, so the layout is made for this window from
        // the start. At 1920 x 1080 the 1280 x 720 frame is scaled by 1.5 in both directions.
        engine::Screen::SetSize(size.width, size.height);
    }
    ~SetupScreenLayout() override
    {
        engine::KeyValueStore::Instance().DeleteAll();
        // The window size outlives the test, so tests that run later get the usual frame back.
        engine::Screen::SetSize(1280, 720);
    }

    // The views are given its address, so it is kept in the fixture and not in the function that
    // builds the screen.
    games::GameImprovementModel model{nullptr};
};

TEST_P(SetupScreenLayout, EveryControlHasItsOwnPlaceInTheFrameAndACaption)
{
    // The range's canvas: laid out in the 1280 x 720 frame, scaled to the window.
    engine::SceneObject& canvas = app::ShellWidgets::CreateCanvas("Canvas");
    engine::SceneObject& screen = std::get<0>(GetParam()).build(canvas, model);
    screen.SetActive(true);
    // The frame has to run between showing the screen and measuring it, so that the rectangles are
    // those of the active controls.
    Step();
    ExpectLaidOut(screen);

    // The preset bar's other content, the name field with cancel and save, takes the same place.
    auto* bar = screen.GetComponentInChildren<games::SetupPresetsView>();
    ASSERT_NE(bar, nullptr);
    // The two contents are swapped by hand, not by a click, so this check depends on the layout
    // alone and not on the bar's behaviour.
    bar->_mainContent->SetActive(false);
    bar->_editContent->SetActive(true);
    Step();
    ExpectLaidOut(screen);

    // The lists the slots open: each a screen of its own over the setup.
    for (auto* list : canvas.GetComponentsInChildren<hud::ClubSelectionPanel>(true))
    {
        list->Owner().SetActive(true);
        Step();
        // The check starts at the list's own object. The setup behind it is left out, since the
        // list is meant to cover it.
        ExpectLaidOut(list->Owner());
    }
    for (auto* list : canvas.GetComponentsInChildren<hud::SwingSelectionPanel>(true))
    {
        list->Owner().SetActive(true);
        Step();
        ExpectLaidOut(list->Owner());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SetupScreenLayout,
    ::testing::Combine(::testing::Values(
        ScreenCase{"BagMapping",
                   [](engine::SceneObject& canvas, games::GameImprovementModel& model) -> engine::SceneObject&
                   {
                       auto& view = games::BuildBagMappingSetupView(canvas);
                       view.Init(std::nullopt, &model, nullptr);
                       // Passes back the object that carries the view, which becomes the root of
                       // the layout check.
                       return view.Owner();
                   }},
        ScreenCase{"SkillsAssessment",
                   [](engine::SceneObject& canvas, games::GameImprovementModel& model) -> engine::SceneObject&
                   {
                       auto& view = games::BuildSkillsAssessmentSetupView(canvas);
                       view.Init(std::nullopt, &model, nullptr);
                       // The randomizer's distances and generate button stand where save and delete do.
                       view._setupPresetsView->_mainButtonsPanel->SetActive(false);
                       // Swapping the panels lets the randomizer's controls go through the check,
                       // as only one of the two panels is shown at a time.
                       view._setupPresetsView->_randomizerButtonsPanel->SetActive(true);
                       return view.Owner();
                   }},
        ScreenCase{"WedgeMatrix",
                   [](engine::SceneObject& canvas, games::GameImprovementModel& model) -> engine::SceneObject&
                   {
                       auto& view = games::BuildWedgeMatrixSetupView(canvas);
                       view.Init(std::nullopt, &model, nullptr);
                       return view.Owner();
                   }}),
                       ::testing::Values(FrameSize{1280, 720}, FrameSize{1920, 1080})),
    [](const ::testing::TestParamInfo<std::tuple<ScreenCase, FrameSize>>& info)
    {
        const FrameSize size = std::get<1>(info.param);
        // Gives names such as "BagMapping_1280x720". GoogleTest accepts letters, digits and
        // underscores here and needs each name to be unique, so both the mode and the size are
        // part of it.
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(size.width) + "x" +
               std::to_string(size.height);
    });

} // namespace

namespace
{

class SetupCaptionsInGerman : public engine::testing::EngineTest
{
  protected:
    SetupCaptionsInGerman()
    {
        accounts::LoginManager::ClearLoginState();
        engine::KeyValueStore::Instance().DeleteAll();
        // Chosen before the view is built, so that its captions are created in German from the
        // beginning.
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::German, false);
    }
    ~SetupCaptionsInGerman() override
    {
        // The language holds for the whole program; without this step, later tests that expect
        // English texts would get German ones.
        app::LocalizationManager::SetLanguage(app::LocalizationManager::Localization::English, false);
        engine::KeyValueStore::Instance().DeleteAll();
    }

    games::GameImprovementModel model{nullptr};
};

TEST_F(SetupCaptionsInGerman, CaptionsSizedBelowTheDefaultKeepTheirSizeOutsideEnglish)
{
    engine::SceneObject& canvas = app::ShellWidgets::CreateCanvas("Canvas");
    auto& view = games::BuildSkillsAssessmentSetupView(canvas);
    view.Init(std::nullopt, &model, nullptr);
    view.Owner().SetActive(true);
    Step();
    // The ends of the handedness switch and the randomizer's distance captions are smaller than the
    // setup's other captions; best fit may shrink them from their own size, never grow them past it.
    for (const auto& [name, size] : {std::pair{"HandednessZeroCaption", 15}, std::pair{"HandednessOneCaption", 15},
                                     std::pair{"HandednessCaption", 18}})
    {
        engine::SceneObject* caption = view.Owner().FindChild(name);
        ASSERT_NE(caption, nullptr) << name;
        const auto* text = caption->GetComponent<engine::Text>();
        // The caption's own size is the upper limit of best fit and ten less is the lower: 15 may
        // shrink to 5, and 18 to 8.
        EXPECT_EQ(text->resizeTextMaxSize, size) << name;
        EXPECT_EQ(text->resizeTextMinSize, size - 10) << name;
    }
    // Counted because the loop finds its captions by the end of their name; if the name changed,
    // it would match nothing and pass unnoticed.
    int distanceCaptions = 0;
    for (auto* text : view.Owner().GetComponentsInChildren<engine::Text>(true))
        if (text->Owner().Name().ends_with("DistanceCaption"))
        {
            ++distanceCaptions;
            EXPECT_EQ(text->resizeTextMaxSize, 14) << text->Owner().Name();
        }
    EXPECT_EQ(distanceCaptions, 2);
}

} // namespace
