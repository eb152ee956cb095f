/*
 * Checks the shot read-outs of the range display, then several neighbouring views: the panel fade,
 * the exit panel, the pause menu and a button that needs a login. For the read-outs, shots go into
 * a shared flight list, a selection picks one of them, and the tests read the resulting text from
 * the tiles. Adding a shot does not select it, so tests do that separately or pass the shot in
 * directly. The unit setting and the login flag outlive a single test and are put back afterwards.
 */
#include "accounts/LoginManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/PanelFade.h"
#include "hud/PauseMenu.h"
#include "hud/numeric/LoggedInCheckButton.h"
#include "hud/numeric/NumericData.h"
#include "hud/views/GameExitPanelView.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Builds the smallest working tile: an object with the component and its two texts as children.
// The texts start empty, so whatever a test reads later was written by the display.
hud::NumericData* MakeTile(engine::SceneObject* parent, const std::string& name)
{
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    auto* tile = object->AddComponent<hud::NumericData>();
    tile->titleText = engine::DefaultControls::CreateText("Title", object, "");
    tile->dataAmount = engine::DefaultControls::CreateText("Value", object, "");
    return tile;
}

std::string Shown(const engine::Ref<hud::NumericData>& tile) { return tile->dataAmount->text; }

class NumericDisplaysTest : public engine::testing::EngineTest
{
  protected:
    // Imperial units are set first, so distances appear unconverted unless a case asks for metric.
    // Only the tiles that the tests read are attached.
    NumericDisplaysTest()
    {
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        engine::SceneObject* object = engine::SceneObject::Create("NumericDisplays", canvas);
        displays = object->AddComponent<hud::NumericDisplays>();
        displays->mainDistanceDisplay = MakeTile(object, "Main");
        displays->secondaryDistanceDisplay = MakeTile(object, "Secondary");
        displays->ballSpeed = MakeTile(object, "BallSpeed");
        displays->sideAngle = MakeTile(object, "SideAngle");
        displays->_shotNumber = engine::DefaultControls::CreateText("ShotNumber", object, "");
        flightManager = engine::SceneObject::Create("Flights")->AddComponent<simulation::CBallFlightManager>();
        // The display and the flight manager refer to each other, so both must exist before either
        // is initialised. They also share one flight list, which keeps the shot count the same for
        // both.
        flightManager->InitShotDeletion(displays, nullptr, &flights, nullptr);
        displays->Init(nullptr, &flights, flightManager, nullptr, nullptr, nullptr, nullptr);
        // Counts removal reports, so a test can notice a deletion that is reported twice or not at
        // all.
        displays->OnRemovedShot = [this] { ++removed; };
    }

    // Some distance cases switch to metric; this keeps that from reaching later tests.
    ~NumericDisplaysTest() override { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }

    std::shared_ptr<simulation::TFlightData> AddShot(float speed, float carry = 150.0f, float roll = 10.0f)
    {
        auto flight = std::make_shared<simulation::TFlightData>();
        flight->totalSpeedMPH = speed;
        flight->carry = carry;
        flight->roll = roll;
        // A negative side value: the tile shows it without its sign and rounded, so -3.4 reads as
        // "3".
        flight->side = -3.4f;
        flight->ClubInfo.ClubType = "Driver";
        // Uses the count before the shot is added, so the first shots are "hit 0" and "hit 1" and
        // can be told apart.
        flight->timeOfHit = "hit " + std::to_string(flights.ShotsCount());
        flights.AddFlight(flight);
        return flight;
    }

    engine::SceneObject* canvas = nullptr;
    hud::NumericDisplays* displays = nullptr;
    simulation::CBallFlightManager* flightManager = nullptr;
    simulation::FlightsModel flights;
    int removed = 0;
};

TEST_F(NumericDisplaysTest, WithoutShotsBrowsingKeepsNoSelection)
{
    displays->OnPrevShotButtonClick();
    displays->OnNextShotButtonClick();
    // Selections count from 1, which leaves 0 to mean that no shot is selected.
    EXPECT_EQ(displays->SelectedShot(), 0);
    // The label holds the selected shot, a gap of spaces and the total number of shots.
    EXPECT_EQ(displays->_shotNumber->text, "0      0");
}

TEST_F(NumericDisplaysTest, BrowsingStopsAtTheEndsAndRefreshesTheDials)
{
    AddShot(120.0f);
    AddShot(130.0f);
    AddShot(140.0f);
    displays->SelectShot(3);
    // Taken after the selection has drawn its lines, so the later checks measure only what
    // browsing adds.
    const int lines = displays->LinesDrawn();
    displays->OnNextShotButtonClick();
    EXPECT_EQ(displays->LinesDrawn(), lines) << "next at the newest shot changes nothing";
    displays->OnPrevShotButtonClick();
    EXPECT_EQ(displays->SelectedShot(), 2);
    EXPECT_EQ(displays->_shotNumber->text, "2      3");
    // 130 belongs to the second shot, so the tiles followed the selection and not just the label.
    EXPECT_EQ(Shown(displays->ballSpeed), "130");
    EXPECT_EQ(Shown(displays->sideAngle), "3");
    // One step back draws exactly once more.
    EXPECT_EQ(displays->LinesDrawn(), lines + 1);
}

// One row of the distance table: a shot, the two settings that affect its display, and the texts
// expected on both tiles.
struct DistanceCase
{
    float carry;
    float roll;
    bool metric;
    // Decides which tile gets the total; the other one gets the carry.
    bool mainIsTotal;
    const char* main;
    const char* secondary;
};

class NumericDistanceTiles : public NumericDisplaysTest, public ::testing::WithParamInterface<DistanceCase>
{
};

// Halves round to the even neighbour. 150.5 becomes 150 and 10.5 becomes 10, so the total reads
// 160, while rounding the sum of 161 would give 161. With 151.5 the carry becomes 152 and the
// total 162. In metric, 100 yards are 91.44 m, shown as 91.
TEST_P(NumericDistanceTiles, CarryAndRollAreRoundedBeforeTheyAreAdded)
{
    const DistanceCase& c = GetParam();
    app::UnitsConverter::Instance().SetIsMetricsEnabled(c.metric);
    displays->isMainDistanceTotalDistance = c.mainIsTotal;
    const auto shot = AddShot(150.0f, c.carry, c.roll);
    // The shot is handed over directly, so no selection is needed for the tiles to fill.
    displays->UpdateDistanceDisplay(shot.get());
    EXPECT_EQ(Shown(displays->mainDistanceDisplay), c.main);
    EXPECT_EQ(Shown(displays->secondaryDistanceDisplay), c.secondary);
}

INSTANTIATE_TEST_SUITE_P(Table, NumericDistanceTiles,
                         ::testing::Values(DistanceCase{150.5f, 10.5f, false, true, "160", "150"},
                                           DistanceCase{151.5f, 10.5f, false, true, "162", "152"},
                                           DistanceCase{151.5f, 10.5f, false, false, "152", "162"},
                                           DistanceCase{100.0f, 0.0f, true, true, "91", "91"}));

TEST_F(NumericDisplaysTest, OneDeleteIsReportedOnce)
{
    AddShot(120.0f);
    AddShot(130.0f);
    displays->SelectShot(2);
    displays->DeleteSelectedShot();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(flights.ShotsCount(), 1);
    // With the newest shot gone, the selection moves to the one before it.
    EXPECT_EQ(displays->SelectedShot(), 1);
    displays->DeleteSelectedShot();
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(displays->SelectedShot(), 0) << "deleting the only shot leaves no selection";
    EXPECT_EQ(displays->_shotNumber->text, "0      0");
    // With no shot left, a delete must do nothing and must not raise the callback.
    displays->DeleteSelectedShot();
    EXPECT_EQ(removed, 2) << "nothing to delete";
}

// The newer edition's two bottom views: the detail view hides the overview and shows the heat
// map, the blocker covers it while no club is chosen, and the choice is stored for the next range.
TEST_F(NumericDisplaysTest, DetailViewSwitchesTheBottomViewsAndIsStored)
{
    engine::SceneObject* overview = engine::SceneObject::Create("Overview", canvas);
    engine::SceneObject* heatMap = engine::SceneObject::Create("HeatMap", canvas);
    engine::SceneObject* blocker = engine::SceneObject::Create("Blocker", canvas);
    engine::SceneObject* detailButton = engine::SceneObject::Create("DetailButton", canvas);
    displays->overviewNumericPanel = overview;
    displays->heatMapPanel = heatMap;
    displays->detailPanelBlocker = blocker;
    // The button's own object is what gets hidden, so the checks below look at that object and not
    // at the component.
    displays->detailViewButton = detailButton->AddComponent<engine::Button>();
    AddShot(120.0f);
    displays->SelectShot(1);

    // The shot's own club does not count as a choice, so the blocker is expected even though a
    // driver shot is selected.
    displays->ToggleBottomNumericPanel(true);
    EXPECT_TRUE(displays->IsDetailViewShown());
    EXPECT_FALSE(overview->ActiveSelf());
    EXPECT_TRUE(heatMap->ActiveSelf());
    EXPECT_FALSE(detailButton->ActiveSelf()) << "the switch hides itself in the detail view";
    EXPECT_TRUE(blocker->ActiveSelf()) << "no club chosen yet";
    // Read through the class and not the instance, since the choice has to outlast this display.
    EXPECT_TRUE(hud::NumericDisplays::StoredDetailView());
    simulation::ClubInfo iron;
    iron.ClubType = "Iron";
    displays->OnClubSelected(iron);
    EXPECT_FALSE(blocker->ActiveSelf());
    // A default club, with no type set, counts as having no club chosen.
    displays->OnClubSelected(simulation::ClubInfo{});
    EXPECT_TRUE(blocker->ActiveSelf());

    // Besides testing the way back, this leaves the stored choice at false.
    displays->ToggleBottomNumericPanel(false);
    EXPECT_TRUE(overview->ActiveSelf());
    EXPECT_FALSE(heatMap->ActiveSelf());
    EXPECT_TRUE(detailButton->ActiveSelf());
    EXPECT_FALSE(blocker->ActiveSelf()) << "the overview is never blocked";
    EXPECT_FALSE(hud::NumericDisplays::StoredDetailView());
    EXPECT_EQ(Shown(displays->ballSpeed), "120") << "the overview shows the selected shot again";
}

TEST_F(NumericDisplaysTest, FadeInIsRefusedWhileAFadeOutRunsAndEndsWithTheCountUp)
{
    auto* holder = engine::SceneObject::Create("Holder")->AddComponent<hud::GameUIHolder>();
    // The fade reaches the display through the holder, so this is set before Init.
    holder->NumericDisplays_ = displays;
    auto* fade = canvas->AddComponent<hud::PanelFade>();
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    // The fade works on a list of canvas groups; this one serves as the probe for the alpha
    // values.
    fade->_canvasGroup.emplace_back(group);
    fade->Init(holder, nullptr);
    AddShot(140.0f);
    displays->SelectShot(1);

    // Two frames are enough to be inside the fade-out without finishing it, which is the state in
    // which a fade-in is refused.
    fade->FadeOut();
    Step();
    Step();
    EXPECT_TRUE(fade->InProgress());
    fade->FadeIn();
    Steps(60);
    EXPECT_FLOAT_EQ(fade->CurrentAlpha(), 0.0f) << "the fade-in asked for during the fade-out was refused";
    EXPECT_EQ(fade->FadeInsCompleted(), 0);
    // Asked for again now that the fade-out has finished, so this one is accepted.
    fade->FadeIn();
    Step();
    // Measured after the first step, so the next step can be compared with it whatever the
    // starting alpha was. From 0.4, for example, 0.6 is left; one step leaves 0.4 of it, giving an
    // alpha of 0.6.
    const float before = group->alpha;
    Step();
    // 60 frames a second: each step moves a third of the remaining way.
    EXPECT_NEAR(1.0f - group->alpha, (1.0f - before) * 2.0f / 3.0f, 0.01f);
    // After this many steps the part still left is far smaller than a float near 1 can express.
    Steps(120);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(fade->FadeInsCompleted(), 1);
    // The count-up starts only when the fade-in ends, so it needs frames of its own before the
    // tile shows the final number.
    Steps(60);
    EXPECT_EQ(Shown(displays->ballSpeed), "140") << "the end of the fade-in counts the shot up";
}

// Has no shared setup; each test builds just the view it needs.
class HudViewsTest : public engine::testing::EngineTest
{
};

TEST_F(HudViewsTest, ReopenedExitPanelRunsEachActionOncePerClick)
{
    auto* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
    engine::SceneObject* object = engine::SceneObject::Create("Exit", canvas);
    auto* panel = object->AddComponent<hud::GameExitPanelView>();
    auto* newGame = engine::DefaultControls::CreateButton("New", object, "");
    auto* close = engine::DefaultControls::CreateButton("Close", object, "");
    panel->_newGameButton.button = newGame;
    panel->_closeButton = close;
    int newGames = 0;
    // Opens and closes the panel twice before the action is clicked. If each opening added its
    // action to the earlier one, a single click would count 2 instead of 1.
    for (int opening = 0; opening < 2; ++opening)
    {
        panel->ShowInit(
            "Menu_NewChallenge", "Menu_RepeatChallenge", "Menu_Exit", [&] { ++newGames; }, nullptr, nullptr);
        EXPECT_TRUE(panel->IsActive());
        close->onClick.Invoke();
        EXPECT_FALSE(panel->IsActive());
    }
    // Invoked directly, so it runs although the panel was closed by its button: closing that way
    // leaves the actions in place, unlike Hide below.
    newGame->onClick.Invoke();
    EXPECT_EQ(newGames, 1);
    panel->Hide();
    newGame->onClick.Invoke();
    EXPECT_EQ(newGames, 1) << "hiding removes the actions";
}

TEST_F(HudViewsTest, PauseMenuRestsHistorySettingsAndExitDuringAShot)
{
    engine::SceneObject* object = engine::SceneObject::Create("Pause");
    auto* menu = object->AddComponent<hud::PauseMenu>();
    auto* history = engine::DefaultControls::CreateButton("History", object, "");
    auto* settings = engine::DefaultControls::CreateButton("Settings", object, "");
    auto* exit = engine::DefaultControls::CreateButton("Exit", object, "");
    auto* numeric = engine::DefaultControls::CreateButton("Numeric", object, "");
    auto* optimizer = engine::DefaultControls::CreateButton("Optimizer", object, "");
    menu->_historyButton = history;
    menu->_settingsButton = settings;
    menu->_exitButton = exit;
    menu->_numericButton = numeric;
    menu->_shotOptimizerButton = optimizer;
    // Only history, settings and exit rest during the shot; the numeric and optimizer buttons stay
    // usable.
    menu->BlockButtonsDuringShot(true);
    for (engine::Button* button : {history, settings, exit})
        EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(numeric->Interactable());
    EXPECT_TRUE(optimizer->Interactable());
    menu->BlockButtonsDuringShot(false);
    EXPECT_TRUE(exit->Interactable());
}

TEST_F(HudViewsTest, LoginGatedButtonRunsItsActionOnlyForALoggedInUser)
{
    auto* canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
    engine::Button* button = engine::DefaultControls::CreateButton("Gated", canvas, "");
    // The gate sits on the same object as the button and decides on each click whether its own
    // list of actions runs.
    auto* gate = button->Owner().AddComponent<hud::LoggedInCheckButton>();
    EXPECT_EQ(gate->_messageKey, "ClubManagement_MustLogin");
    int runs = 0;
    gate->_clickEvent.emplace_back([&] { ++runs; });
    // Set explicitly, because the flag is shared by the process and may hold any value when the
    // test starts.
    accounts::LoginManager::SetUserLoggedIn(false);
    button->onClick.Invoke();
    EXPECT_EQ(runs, 0);
    // The login is looked up at the time of the click, so the same button works without being set
    // up again.
    accounts::LoginManager::SetUserLoggedIn(true);
    button->onClick.Invoke();
    EXPECT_EQ(runs, 1);
    // Logs out again so that later tests do not start with a logged-in user.
    accounts::LoginManager::SetUserLoggedIn(false);
}

} // namespace
