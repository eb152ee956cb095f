/*
 * Builds the club data HUD without drawing, feeds it hand-made flights and reads back texts,
 * colours, fills and positions. A shared fixture owns the flight store and the HUD; a typical test
 * adds a flight, sets the club, activates the view, updates it and steps frames until the
 * count-ups and slides have settled. Derived fixtures reuse that setup for the club pictures and
 * for a resync of the bottom panel that needs a database. The second-device flags and the resync
 * launcher are static, so the code that changes them also puts them back.
 */
#include "app/settings/ClubData3pSettings.h"
#include "app/settings/UnitsConverter.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/DatabaseManager.h"
#include "data/Shot.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/TableAccess.h"
#include "app/screens/ScreenController.h"
#include "device/DervixBLEManager.h"
#include "device/DervixInstructionsView.h"
#include "device/DervixSelectionScreen.h"
#include "engine/EngineTestSupport.h"
#include "engine/config/Config.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/ClubPopUpManager.h"
#include "hud/clubdata/ClubDataGraphView.h"
#include "hud/clubdata/ClubDataGraphicBase.h"
#include "hud/clubdata/ClubDataPanelAnimation.h"
#include "hud/clubdata/ClubDataView.h"
#include "hud/clubdata/OptimizerNumDetailPanel.h"
#include "hud/clubdata/PageControl.h"
#include "hud/clubdata/UiPolyline.h"
#include "hud/tiles/ClubFacePanelNewScript.h"
#include "hud/tiles/ClubFacePanelTopScript.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/tiles/NumericDisplaySmallControl.h"
#include "hud/tiles/NumericDisplayWideControl.h"
#include "hud/views/ClubDataHud.h"
#include "hud/views/ClubSelectionButton.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{

namespace ui = app::ShellWidgets;

// Makes a new, complete 7 iron shot whose numbers lead to the texts expected below: carry 170 plus
// roll 5 gives the total 175, and side -2.5 shows as 2. The face angle 3.0 and the face-to-path
// -1.2 differ, so reading the wrong field would show. Pass false for a shot that has its numbers
// but no path points.
std::shared_ptr<simulation::TFlightData> Shot(bool withPath = true)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->ClubInfo = simulation::Club::GetClubInfoByName("7 IRON");
    flight->esnShotId = 7;
    flight->carry = 170.0f;
    flight->roll = 5.0f;
    flight->clubSpeed = 86.0f;
    flight->launchAngle = 16.0f;
    flight->backSpin = 6500.0f;
    flight->descentAngle = 46.0f;
    flight->faceAngle = 3.0f;
    flight->faceToPath = -1.2f;
    flight->swingPath = 2.0f;
    flight->side = -2.5f;
    flight->IsClubDataComplete = true;
    flight->IsFlightDataComplete = true;
    if (withPath)
        for (int i = 0; i <= 300; ++i)
        {
            // t runs from 0 to 1 over 301 points. The height 25 * 4 * t * (1 - t) is 0 at both
            // ends and peaks at 25 for t = 0.5, while the distance grows evenly to 160 and the
            // time to 6.
            const float t = static_cast<float>(i) / 300.0f;
            flight->AddPoint({118.54f, 25.0f * 4.0f * t * (1.0f - t), 160.0f * t}, t * 6.0f);
        }
    return flight;
}

/// The club data HUD as the range builds it, without drawing.
class ClubDataViewTest : public engine::testing::EngineTest
{
  protected:
    ClubDataViewTest()
    {
        // The units switch belongs to a shared instance, so it is set here and not taken over from
        // whichever test ran before. The expected numbers are the raw flight values and hold only
        // with metric display off.
        app::UnitsConverter::Instance().SetIsMetricsEnabled(false);
        engine::SceneObject& canvas = ui::CreateCanvas("RangeHudCanvas", 10);
        engine::SceneObject& hudObject = engine::DefaultControls::CreateRect("HUDView", &canvas)->Owner();
        _hud = hud::ClubDataHud::Build(canvas, hudObject);
        // The store has to be in the collaborators before they are handed to the optimizer panel's
        // Init two lines below.
        tiles.flightDataStorage = &flights;
        // The last argument is the game model. It is null here, and tests that need a replay state
        // call Init again with a model of their own.
        view().Init(_hud.optimizerPanel, nullptr, nullptr, &flights, nullptr, nullptr);
        _hud.optimizerPanel->Init(tiles);
    }

    hud::ClubDataView& view() { return *_hud.clubDataView; }

    // An unset label reads as a text that no test expects, so a missing reference fails the
    // comparison and does not crash the run.
    static std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() ? text->text : "<none>"; }

    // Brings the view to rest with a club and whatever flights the test has added. UpdateView
    // starts the count-ups, and the 150 steps let them finish, so a test can compare final texts
    // and not numbers on their way up.
    void ShowWithClub()
    {
        view().OnCurrentClubUpdated(simulation::Club::GetClubInfoByName("7 IRON"));
        view().Owner().SetActive(true);
        view().UpdateView();
        Steps(150);
    }

    // The collaborators and the view are given this store's address. Being declared first, it is
    // the last of these three members to be destroyed.
    simulation::FlightsModel flights;
    hud::TileCollaborators tiles;
    hud::ClubDataHud _hud;
};

TEST_F(ClubDataViewTest, WithoutAClubNothingIsWrittenAndTheBlockWindowCovers)
{
    // A flight is present, so the missing club alone is what keeps the labels at zero.
    flights.AddFlight(Shot());
    view().OnCurrentClubUpdated(simulation::ClubInfo{});
    view().Owner().SetActive(true);
    view().UpdateView();
    Steps(100);
    EXPECT_TRUE(view()._blockWindow->ActiveSelf());
    EXPECT_EQ(Text(view()._launchAngle), "0°");
    EXPECT_EQ(Text(view()._carry), "0");
}

// On show, the graphs and the tile panel start low and clear and come to rest where they were laid
// out once the slide is done; the club drawings are two pages, one shown at a time.
TEST_F(ClubDataViewTest, ThePanelsRiseIntoPlaceAndTheDrawingsArePaged)
{
    ASSERT_EQ(view()._panelAnimations.size(), 2u);
    // The resting heights are read before Show, because the start state moves the panels away from
    // them.
    std::vector<float> rest;
    for (const auto& panel : view()._panelAnimations)
        rest.push_back(panel->Owner().GetComponent<engine::RectTransform>()->anchoredPosition.y);
    flights.AddFlight(Shot());
    view().OnCurrentClubUpdated(simulation::Club::GetClubInfoByName("7 IRON"));
    view().Owner().SetActive(true);
    view().Show();
    // Five steps in, the alpha is still exactly 0: the panels have been put in their start state,
    // but the fade has not begun.
    Steps(5);
    for (std::size_t i = 0; i < rest.size(); ++i)
    {
        const auto& panel = view()._panelAnimations[i];
        EXPECT_LT(panel->Owner().GetComponent<engine::RectTransform>()->anchoredPosition.y, rest[i]);
        EXPECT_EQ(panel->_canvasGroup->alpha, 0.0f);
    }
    Steps(120);
    for (std::size_t i = 0; i < rest.size(); ++i)
    {
        const auto& panel = view()._panelAnimations[i];
        EXPECT_FLOAT_EQ(panel->Owner().GetComponent<engine::RectTransform>()->anchoredPosition.y, rest[i]);
        EXPECT_EQ(panel->_canvasGroup->alpha, 1.0f);
    }

    // The pager sits two levels above a drawing. The level between holds both drawings side by
    // side, which is why the next check compares their parents.
    auto* pager = view()._leftGraphView->Owner().Parent()->Parent()->GetComponent<hud::PageControl>();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(view()._rightGraphView->Owner().Parent(), view()._leftGraphView->Owner().Parent());
    EXPECT_FALSE(pager->_leftButton->Interactable());
    pager->_rightButton->onClick.Invoke();
    Steps(120);
    // The second page comes into view by moving the shared content one page width to the left. At
    // either end the button that would lead past the last page is disabled.
    EXPECT_EQ(pager->_pagesContent->anchoredPosition.x, -pager->_pageWidth);
    EXPECT_TRUE(pager->_leftButton->Interactable());
    EXPECT_FALSE(pager->_rightButton->Interactable());
}

TEST_F(ClubDataViewTest, CountsUpToTheShotAndShowsTheFaceAngleAsFaceToPath)
{
    flights.AddFlight(Shot());
    ShowWithClub();
    EXPECT_FALSE(view()._blockWindow->ActiveSelf());
    EXPECT_EQ(Text(view()._launchAngle), "16°");
    EXPECT_EQ(Text(view()._backSpin), "6500");
    EXPECT_EQ(Text(view()._sideAngle), "2") << "a magnitude, half to even";
    EXPECT_EQ(Text(view()._swingPathValue), "2.0");
    EXPECT_EQ(Text(view()._faceToPathValue), "3.0") << "the launch monitor's face angle, as the screen shows it";
    EXPECT_EQ(Text(view()._faceToPathStringValue), "Open");
    EXPECT_EQ(Text(view()._total), "175");
    EXPECT_EQ(view().LaunchAngleColor(), hud::RangeColor::Green);
    EXPECT_FALSE(view().IsClubCountUpRunning());
    // One UpdateView on the club data view refreshes the optimizer panel exactly once.
    EXPECT_EQ(_hud.optimizerPanel->Updates(), 1);

    // A partner value replaces the monitor's.
    flights.GetFlights().back()->faceToPath3p = 2.5f;
    // The stored flight was changed in place, so the view is told to read the club values again;
    // the steps then let the label count to 2.5.
    view().UpdateClubData();
    Steps(100);
    EXPECT_EQ(Text(view()._faceToPathValue), "2.5");
}

TEST_F(ClubDataViewTest, GraphsOfAShotWithAndWithoutItsPath)
{
    flights.AddFlight(Shot());
    ShowWithClub();
    const hud::ClubDataGraphView& graphs = *view()._graphView;
    // 301 points: divisor 2, the first point twice, then every second one.
    EXPECT_EQ(graphs._leftGraph->Points().size(), 152u);
    // In both graphs the indexes 0, 2, ... 300 give 151 points, and the repeated first one makes
    // 152.
    EXPECT_EQ(graphs._rightGraph->Points().size(), 152u);
    EXPECT_EQ(graphs._axises.size(), 7u);
    EXPECT_EQ(Text(graphs._yAxisesLeft[0]), std::to_string(graphs.SideStep()));

    // A shot read back without its path draws empty graphs instead of failing.
    flights.AddFlight(Shot(false));
    view().UpdateView();
    Steps(150);
    EXPECT_TRUE(graphs._leftGraph->Points().empty());
    EXPECT_TRUE(graphs._rightGraph->Points().empty());
    // The carry comes from the flight's own field and not from its path, so it still shows when
    // the graphs are empty.
    EXPECT_EQ(Text(view()._carry), "170");
}

TEST_F(ClubDataViewTest, DeleteRaisesTheEventAndResetsThePanelWhenNoShotIsLeft)
{
    flights.AddFlight(Shot());
    int raised = 0;
    // The subscriber does the removing here. When it returns, the store is empty, and the view
    // answers that by resetting the optimizer panel once. A second press finds no flight, so the
    // event is not raised again.
    view().DeleteFlightCallback.Subscribe(
        [&](simulation::TFlightData& flight)
        {
            ++raised;
            flights.DeleteFlight(&flight);
            flights.ClearAllData();
        });
    view().OnDeleteShotButtonClick();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(_hud.optimizerPanel->Resets(), 1);
    view().OnDeleteShotButtonClick();
    EXPECT_EQ(raised, 1) << "nothing to delete";
}

// The club picker's pick reaches both screens' club buttons and the club display above the heat
// map; a handedness change mirrors both club-face views.
TEST_F(ClubDataViewTest, APickedClubShowsOnBothScreensAndTheClubFacePanelFollowsHandedness)
{
    _hud.heatMapPanel->Init(&flights, nullptr);
    // The picker stands on a bare object and is wired by hand to the three displays it has to
    // update.
    auto* picker = engine::SceneObject::Create("ClubPopUp")->AddComponent<hud::ClubPopUpManager>();
    picker->_clubDataClubButton = _hud.clubButton;
    picker->_clubDataClubButtonDARudi = _hud.clubButtonDARudi;
    picker->_clubFaceSetButton = _hud.clubFaceSet;
    ASSERT_NE(_hud.clubButton, nullptr);
    EXPECT_EQ(_hud.clubButton->IconName(), "") << "no club yet: the none-icon";

    picker->SetClubSelection(simulation::Club::GetClubInfoByName("DRIVER"));
    for (const hud::ClubSelectionButton* button : {_hud.clubButton, _hud.clubButtonDARudi})
    {
        EXPECT_EQ(button->ShownName(), "DRIVER");
        EXPECT_FALSE(button->IconName().empty());
    }
    EXPECT_FALSE(_hud.clubFaceSet->ClubSpriteName().empty());

    // The picker was given no reference to either club-face panel, so the handedness change has to
    // reach them without one. The test finds them through their own instances and reads the
    // mirroring as an x scale of -1.
    hud::ClubFacePanelTopScript* top = hud::ClubFacePanelTopScript::Instance();
    hud::ClubFaceSidePanelScript* side = hud::ClubFaceSidePanelScript::Instance();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(side, nullptr);
    picker->OnHandnessChanged(true);
    EXPECT_EQ(top->_facePanel->GetTransform().LocalScale().x, -1.0f);
    EXPECT_EQ(side->_facePanel->GetTransform().LocalScale().x, -1.0f);
    picker->OnHandnessChanged(false);
    EXPECT_EQ(top->_facePanel->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(side->_facePanel->GetTransform().LocalScale().x, 1.0f);
}

// Second-device club data replaces the monitor's club speed, loft and attack on the newest shot
// (in the partner's colour) while that source is active; a replay and an inactive source ignore it.
TEST_F(ClubDataViewTest, SecondDeviceClubDataCountsUpInThePartnersColourUnlessReplaying)
{
    // The test keeps its own pointer to the shot, because the view writes the partner values into
    // the stored flight itself and not only into the labels.
    const auto shot = Shot();
    flights.AddFlight(shot);
    ShowWithClub();
    // The order is attack, club speed, loft, as the labels at the end show. The attack of -3.5 is
    // displayed as 3.5, without its sign.
    const device::DervixClubData data{-3.5f, 95.0f, 20.4f};

    view().OnDervixDataReady(data);
    EXPECT_FALSE(shot->clubHeadSpeed3p) << "the second device is not the active source";

    simulation::GameModel game;
    game.IsReplay = true;
    view().Init(_hud.optimizerPanel, nullptr, nullptr, &flights, nullptr, &game);
    // The source is switched on before the replay check, so the replay is the only reason left for
    // ignoring the data.
    app::ClubData3pSettings::IsDervixActive = true;
    view().OnDervixDataReady(data);
    EXPECT_FALSE(shot->clubHeadSpeed3p) << "ignored during a replay";

    game.IsReplay = false;
    view().OnDervixDataReady(data);
    // The flag is static and goes back right after the call. The count-up that follows no longer
    // depends on it, since the values are already in the shot.
    app::ClubData3pSettings::IsDervixActive = false;
    EXPECT_EQ(shot->partnerId3p, "DERVIX");
    EXPECT_EQ(shot->remoteId3p, "DERVIX_REMOTE");
    Steps(150);
    EXPECT_EQ(Text(view()._clubSpeed), "95");
    EXPECT_EQ(Text(view()._dynamicLoftValue), "20.4");
    EXPECT_EQ(Text(view()._angleOfAttackValue), "3.5");
    // The colour goes with each label: the club speed came from the partner, while the swing path
    // was not in its data and keeps the normal colour.
    EXPECT_EQ(view()._clubSpeed->color, engine::Color::FromBytes(255, 103, 0, 255));
    EXPECT_EQ(view()._swingPathValue->color, engine::Color::FromBytes(50, 50, 50, 255)) << "still the monitor's";
}

TEST_F(ClubDataViewTest, TheDataSourceOffersThisUnitAndTellsAnOutsideSensorApart)
{
    engine::Dropdown& source = *view()._dataSourceDropdown;
    ASSERT_EQ(source.options.size(), 1u);
    EXPECT_EQ(source.options[0].text, "MORVANE");
    EXPECT_FALSE(view().IsTirskSource());
    // The HUD is built with a single source, so the test adds the outside one itself and selects
    // it by its index, 1.
    source.AddOptions(std::vector<std::string>{"VUVI VIZIZUDI"});
    source.SetValue(1);
    EXPECT_TRUE(view().IsTirskSource());
    EXPECT_EQ(Text(view()._dervixButtonLabel), "Enable Dervix");
}

// The club data screen's second-device buttons open screens the range has: the settings button
// its edition's selection screen (not some other screen), the Dervix button the instructions.
TEST_F(ClubDataViewTest, SecondDeviceScreensOpenByPressesWithTheirReadyAndReplayStates)
{
    engine::SceneObject* canvas = engine::SceneObject::Find("RangeHudCanvas");
    ASSERT_NE(canvas, nullptr);
    // The controller goes on the canvas that holds the HUD; the button presses below change its
    // current screen.
    auto* controller = canvas->AddComponent<app::ScreenController>();
    simulation::GameModel game;
    view().Init(_hud.optimizerPanel, nullptr, nullptr, &flights, nullptr, &game);
    device::DervixInstructionsView& instructions = *view()._instructionsView;

    view()._settingsButton->onClick.Invoke();
    // The cast gives null for any other kind of screen, so the assertion checks which screen
    // opened as well as that one did.
    auto* selection = dynamic_cast<device::DervixSelectionScreen*>(controller->CurrentScreen());
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->NameOfScreen, "DervixSelectionScreen");
    EXPECT_EQ(Text(selection->_sensorState), "Sensor not connected");
    // The other edition has its own view and panel, which the fixture does not initialise, so this
    // is done before its button is pressed.
    _hud.clubDataViewDARudi->Init(_hud.optimizerPanelDARudi, nullptr, nullptr, &flights, nullptr, &game);
    _hud.clubDataViewDARudi->_settingsButton->onClick.Invoke();
    EXPECT_EQ(controller->CurrentScreen()->NameOfScreen, "DervixSelectionScreenDARudi");

    // Nothing runs the link here: the instructions open with the switch off and no ready mark.
    view()._dervixButton->onClick.Invoke();
    ASSERT_EQ(controller->CurrentScreen(), &instructions);
    Steps(2);
    EXPECT_TRUE(view().IsDervixInstructionsActive());
    EXPECT_EQ(instructions._slider->Value(), 0.0f);
    EXPECT_FALSE(instructions.IsReadyShown());
    EXPECT_FALSE(instructions._replayNotice->ActiveSelf());

    // The switch reaches the registered callback; without one it only moves.
    std::vector<bool> positions;
    // This move happens before a callback is registered and leaves no record. Registering does not
    // report the current position either, so the list starts with the later move to 0.
    instructions._slider->SetValue(1.0f);
    instructions.RegisterMorvaneEnablingCallback([&](bool on) { positions.push_back(on); });
    instructions._slider->SetValue(0.0f);
    instructions._slider->SetValue(1.0f);
    EXPECT_EQ(positions, (std::vector<bool>{false, true}));

    device::DervixBLEManager::IsRunning = true;
    device::DervixBLEManager::IsReady = true;
    game.IsReplay = true;
    // This one call brings the ready mark, the replay notice and the button label up to date; no
    // frame is stepped in between.
    view().UpdateReadyStatus();
    EXPECT_TRUE(instructions.IsReadyShown());
    EXPECT_TRUE(instructions._replayNotice->ActiveSelf());
    EXPECT_EQ(Text(view()._dervixButtonLabel), "Disable Dervix");
    // Clearing both static flags sets up the last check and also keeps them from leaking into
    // later tests.
    device::DervixBLEManager::IsRunning = false;
    device::DervixBLEManager::IsReady = false;
    view().UpdateReadyStatus();
    EXPECT_FALSE(instructions.IsReadyShown());
}

// A tile panel that was initialised on an inactive screen never wakes, so it is destroyed without
// its own clean-up; the settings' spin switch must not reach it afterwards.
TEST_F(ClubDataViewTest, ADestroyedPanelThatNeverWokeIsNoLongerTheInstance)
{
    ASSERT_EQ(hud::OptimizerNumDetailPanel::Instance(), _hud.optimizerPanel);
    // The optimizer panel goes down with the view's object, and its instance pointer has to be
    // cleared on that path too, or it would point to a destroyed panel.
    engine::DestroyImmediate(&view().Owner());
    EXPECT_EQ(hud::OptimizerNumDetailPanel::Instance(), nullptr);
}

TEST_F(ClubDataViewTest, SpinAxisSwapsTheSmallSpinTilesAndKeepsTheWideBackSpin)
{
    hud::BottomNumDetailPanel& panel = *_hud.bottomPanel;
    panel.Init(tiles);
    // Looks up the first tile of a kind and returns its own active flag. Small and wide tiles are
    // separate lists, so the caller has to say which one is meant.
    const auto shown = [&](hud::NumericDisplayControl::DisplayType kind, bool wide)
    {
        if (wide)
        {
            for (const auto& tile : panel.WideTiles())
                if (tile->displayType == kind)
                    return tile->Owner().ActiveSelf();
        }
        else
        {
            for (const auto& tile : panel.SmallTiles())
                if (tile->displayType == kind)
                    return tile->Owner().ActiveSelf();
        }
        // A missing tile has to fail by itself: the false returned below would otherwise pass as a
        // hidden tile in the EXPECT_FALSE checks.
        ADD_FAILURE() << "no tile " << static_cast<int>(kind);
        return false;
    };
    using Kind = hud::NumericDisplayControl::DisplayType;
    EXPECT_TRUE(shown(Kind::SideSpin, false));
    EXPECT_FALSE(shown(Kind::SpinAxis, false));
    panel.OnBallSpinSettingChanged(true);
    EXPECT_FALSE(shown(Kind::SideSpin, false));
    EXPECT_TRUE(shown(Kind::SpinAxis, false));
    // Among the wide tiles the back spin stays and the total spin stays hidden; the swap concerns
    // the small side spin and spin axis tiles.
    EXPECT_TRUE(shown(Kind::BackSpin, true));
    EXPECT_FALSE(shown(Kind::TotalSpin, true));
    EXPECT_TRUE(panel.IsSpinAxis());
}

struct PictureCase
{
    std::string clubType;
    std::string picture; // name of the object shown; empty: none
};

// The fixture it extends is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class ClubPictureTest : public ClubDataViewTest, public testing::WithParamInterface<PictureCase>
{
};

TEST_P(ClubPictureTest, PicksThePictureOfTheTypeAndMirrorsItForLeftHanders)
{
    hud::ClubDataLeftGraphicView& left = *view()._leftGraphView;
    simulation::ClubInfo club;
    club.ClubType = GetParam().clubType;
    left.SetClubImage(club, true);
    std::string shown;
    // The pictures are looked at one by one, and the active one gives its name. If none is active,
    // the name stays empty, which is the expected result for an unknown type.
    for (engine::SceneObject* picture : {left._driverClub.Get(), left._woodClub.Get(), left._hybridClub.Get(),
                                         left._ironClub.Get(), left._putterClub.Get()})
    {
        if (picture->ActiveSelf())
            shown = picture->Name();
    }
    EXPECT_EQ(shown, GetParam().picture);
    // A type without a picture leaves no active club to read a scale from, so the mirroring is
    // checked only when one is shown.
    if (!shown.empty())
    {
        EXPECT_EQ(left._activeClub->GetTransform().LocalScale().x, -1.0f);
    }
}

// An undefined type falls back to the driver and a wedge shares the iron's picture, while a type
// that matches nothing shows none at all.
INSTANTIATE_TEST_SUITE_P(Types, ClubPictureTest,
                         testing::Values(PictureCase{"Driver", "DriverClub"}, PictureCase{"Undefined", "DriverClub"},
                                         PictureCase{"Wood", "WoodClub"}, PictureCase{"Hybrid", "HybridClub"},
                                         PictureCase{"Iron", "IronClub"}, PictureCase{"Wedge", "IronClub"},
                                         PictureCase{"Putter", "PutterClub"}, PictureCase{"Chipper", ""}));

TEST_F(ClubDataViewTest, SectorsFillOnlyOnTheirSideOfZero)
{
    hud::ClubDataLeftGraphicView& left = *view()._leftGraphView;
    // The arguments are loft, attack and left-handedness. A sector's fill is the size of its angle
    // as a share of the full circle, so an attack of -4.5 gives 4.5 / 360 = 0.0125 in the negative
    // sector. A line turned by -3 reads back as 357, because the angle is reported within 0 to
    // 360.
    left.UpdateView(-3.0f, -4.5f, false);
    EXPECT_EQ(left._dynamicLoftSector->FillAmount(), 0.0f) << "a negative loft leaves its sector empty";
    EXPECT_FLOAT_EQ(left._angleOfAttackSectorNegaitive->FillAmount(), 4.5f / 360.0f);
    EXPECT_EQ(left._angleOfAttackSectorPositive->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(left._dynamicLoftLine->GetTransform().LocalEulerAngles().z, 357.0f) << "the line still turns";

    hud::ClubDataRightGraphicView& right = *view()._rightGraphView;
    // The arguments are swing path, face to path and left-handedness. The sector names run against
    // the sign here: a path of +3 fills the negative sector and a face of -2 the positive one.
    right.UpdateView(3.0f, -2.0f, false);
    EXPECT_FLOAT_EQ(right._swingPathSectorNegative->FillAmount(), 3.0f / 360.0f) << "in to out fills 'negative'";
    EXPECT_EQ(right._swingPathSectorPositive->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(right._faceToPathSectorPositive->FillAmount(), 2.0f / 360.0f);
    // Right-handed: the path turns by -3, the face line by -3 + 2.
    EXPECT_NEAR(right._faceToPathLine->GetTransform().LocalEulerAngles().z, 359.0f, 1e-3f);
    // For a left-hander both turns change sign: the face line stands at 3 - 2 = 1 degree, where
    // the right-hander's -1 read as 359.
    right.UpdateView(3.0f, -2.0f, true);
    EXPECT_NEAR(right._faceToPathLine->GetTransform().LocalEulerAngles().z, 1.0f, 1e-3f) << "mirrored";
}

TEST(ClubFaceSprites, PutterAndUndefinedUseTheHybridFace)
{
    using Sprite = hud::ClubFacePanelNewScript::FaceSprite;
    using Icon = simulation::ClubIconType;
    EXPECT_EQ(hud::ClubFacePanelNewScript::SpriteFor(Icon::Driver), Sprite::Driver);
    EXPECT_EQ(hud::ClubFacePanelNewScript::SpriteFor(Icon::Wood), Sprite::Wood);
    EXPECT_EQ(hud::ClubFacePanelNewScript::SpriteFor(Icon::Iron), Sprite::Iron);
    EXPECT_EQ(hud::ClubFacePanelNewScript::SpriteFor(Icon::Wedge), Sprite::Wedge);
    // The hybrid is in this loop because the face the other two fall back to is its own.
    for (const Icon other : {Icon::Hybrid, Icon::Putter, Icon::Undefined})
        EXPECT_EQ(hud::ClubFacePanelNewScript::SpriteFor(other), Sprite::Hybrid);
}

/// The bottom panel's post-shot resync, with a database for the shot rows.
class BottomPanelResyncTest : public ClubDataViewTest
{
  protected:
    // Gives each test a new database in its own temporary folder. The order matters: an open
    // database is shut down first, the folder and key are set before InitNow opens the new one,
    // and the shot table can be created only after that. If an assertion here fails, the test body
    // is skipped but TearDown still runs.
    void SetUp() override
    {
        data::DatabaseManager::Shutdown();
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "morvane-db-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // the string afterwards holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _previousData = engine::Paths::DataFolder();
        engine::Paths::SetDataFolder(_folder / "data");
        engine::Config::Instance().Set("db.key", data::test::kTestDbKey);
        data::DataEntry::ClearInstances();
        ASSERT_TRUE(data::DatabaseManager::InitNow());
        ASSERT_TRUE(data::TableAccess::CreateTable<data::Shot>());
    }

    void TearDown() override
    {
        // The launcher set by a test captures that test's local variables by reference, so it must
        // not stay installed once the test has returned.
        hud::BottomNumDetailPanel::SetResyncLauncher(nullptr);
        // The database is closed before its folder is removed, and the data folder is pointed back
        // to the earlier path.
        data::DatabaseManager::Shutdown();
        data::DataEntry::ClearInstances();
        engine::Config::Instance().Unset("db.key");
        engine::Paths::SetDataFolder(_previousData);
        // With an error code, remove_all reports a failed deletion through it and does not throw
        // out of the clean-up.
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

    std::filesystem::path _folder;
    std::filesystem::path _previousData;
};

// The worker only hands the resync back: the shared row is written by the frame loop on the main
// thread, never on the worker.
TEST_F(BottomPanelResyncTest, TheWorkerHandsTheResyncToTheMainThread)
{
    std::thread worker;
    // Replaces the normal launch with a real thread whose handle the test keeps. It can then wait
    // for the worker to end and look at the state before any frame has run.
    hud::BottomNumDetailPanel::SetResyncLauncher([&](std::function<void()> work)
                                                 { worker = std::thread(std::move(work)); });
    flights.AddFlight(Shot());
    hud::BottomNumDetailPanel& panel = *_hud.bottomPanel;
    panel.Init(tiles);
    panel.UpdateControlData();
    // Shows that UpdateControlData did start the work; joining a thread that was never started
    // would throw.
    ASSERT_TRUE(worker.joinable());
    worker.join();
    EXPECT_EQ(panel.ResyncsDone(), 0) << "not on the worker, nor before the frame loop runs";
    // After the join the worker is finished and has only queued the resync. This single frame runs
    // it on the test's own thread, and the count goes from 0 to 1.
    Step();
    EXPECT_EQ(panel.ResyncsDone(), 1);
}

} // namespace
