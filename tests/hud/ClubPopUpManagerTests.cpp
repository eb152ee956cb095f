/*
 * Checks the club picker: the popup with its catalogue, comparisons and bag, the three club
 * buttons, and the manager that joins them to the club model. The fixture lays out the picker and
 * replaces the bag source; Start then creates the manager, connects it and runs one engine step.
 * Tests therefore set up login, bag and game model before Start, and afterwards press toggles and
 * buttons as a player would. Results are read from the manager, the popup and the buttons, which
 * must agree. Login state and the bag source are static, so the fixture resets both.
 */
#include "accounts/LoginManager.h"
#include "accounts/bag/UserClubSelectionItem.h"
#include "app/screens/ScreenController.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hud/ClubPopUpManager.h"
#include "hud/views/ClubPickerLayout.h"
#include "hud/views/ClubSelectionButton.h"
#include "hud/views/ClubSelectionPopup.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/models/ClubModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using simulation::Club;
using simulation::ClubInfo;

/// The range's club picker as laid out, with a club model, in Practice, for a guest unless a test
/// signs a user in; the bag comes from the test.
class ClubPopUpManagerTest : public engine::testing::EngineTest
{
  protected:
    // Clears the login first, so each test begins as a guest, and selects Practice, where
    // comparisons are allowed.
    ClubPopUpManagerTest()
    {
        accounts::LoginManager::ClearLoginState();
        gameType.SetCurrentGameType(simulation::GAME_RULES_TYPE::Practice);
        canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner();
        hudView = engine::SceneObject::Create("HUDView", canvas);
        panel = engine::SceneObject::Create("NumericPanel", canvas);
        panelDARudi = engine::SceneObject::Create("NumericPanelDARudi", canvas);
        layout = hud::ClubPickerLayout::Build(*canvas, *hudView, panel, panelDARudi);
        canvas->AddComponent<app::ScreenController>();
        // The function ignores the user id and reads the fixture's bag when it is called, so a
        // test can fill the bag after construction as long as it does so before Start.
        hud::ClubPopUpManager::SetBagSource([this](std::int32_t) { return bag; });
    }

    ~ClubPopUpManagerTest() override
    {
        // The installed function holds a pointer to this fixture; left in place, it would be
        // called on a destroyed object in a later test.
        hud::ClubPopUpManager::SetBagSource({});
        accounts::LoginManager::ClearLoginState();
    }

    // Connects the popup and the three buttons before Init, subscribes the recorders before the
    // first step, then runs that step so the components start. Login, bag and game type changes
    // made before this call are already in place when the picker first fills.
    hud::ClubPopUpManager& Start()
    {
        auto* manager = engine::SceneObject::Create("ClubPopUp")->AddComponent<hud::ClubPopUpManager>();
        manager->mainPopUp = layout.popup;
        manager->_clubButton = layout.hudButton;
        manager->_numericClubButton = layout.numericButton;
        manager->_numericClubButtonDARudi = layout.numericButtonDARudi;
        manager->Init(nullptr, &clubs, &gameType, nullptr, &gameModel, nullptr);
        // Both events are recorded: one as a plain count, the other with the club it carried.
        manager->OnClubWasChanged.Subscribe([this] { ++wasChanged; });
        manager->OnClubChanged.Subscribe([this](const ClubInfo& club) { changed.push_back(club); });
        Step();
        return *manager;
    }

    // Finds a catalogue toggle by its exact club name. It throws when there is none, because it
    // returns a reference and has no way to report a missing toggle.
    hud::ClubSelectionToggle& Catalogue(std::string_view name)
    {
        for (const auto& toggle : layout.popup->_clubToggles)
            if (toggle->Club.ClubName == std::string(name))
                return *toggle.Get();
        throw std::runtime_error("no catalogue toggle " + std::string(name));
    }

    /// Picks the club, hits it once (the club model records it) and highlights it in the popup.
    void HitWith(hud::ClubPopUpManager& manager, std::string_view name)
    {
        manager.SetClub(Club::GetClubInfoByName(name));
        // Records the manager's selected club, so SetClub must come first. UpdateView follows
        // because the popup has to take in the new hit before the compare button is checked.
        clubs.AddToUsedClubs(manager.SelectedClub());
        layout.popup->UpdateView();
    }

    // Lists the comparisons in the order they are shown. Toggles whose club has no name are free
    // slots and are skipped.
    std::vector<std::string> ComparisonNames() const
    {
        std::vector<std::string> names;
        for (const auto& toggle : layout.popup->_clubCompareToggles)
            if (toggle->Club.ClubName)
                names.push_back(*toggle->Club.ClubName);
        return names;
    }

    // The HUD button and the two numeric panel buttons must show the same text, so a button that
    // missed an update fails here.
    void ExpectEveryButtonShows(const std::string& text)
    {
        for (const hud::ClubSelectionButton* button :
             {layout.hudButton, layout.numericButton, layout.numericButtonDARudi})
            EXPECT_EQ(button->ShownName(), text);
    }

    simulation::GameTypeModel gameType;
    simulation::GameModel gameModel;
    simulation::ClubModel clubs;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* hudView = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* panelDARudi = nullptr;
    hud::ClubPickerLayout layout;
    // What the replaced bag source returns; empty unless a test fills it.
    std::vector<ClubInfo> bag;
    int wasChanged = 0;
    std::vector<ClubInfo> changed;
};

TEST_F(ClubPopUpManagerTest, APickFromTheCatalogueReachesEveryClubButtonAndTheClubModel)
{
    hud::ClubPopUpManager& manager = Start();
    // Presses the toggle as a player would, so the pick travels from the popup through the manager
    // to the buttons and the club model.
    Catalogue("7 IRON").OnToggled();
    EXPECT_EQ(manager.SelectedClub().ClubName, "7 IRON");
    EXPECT_EQ(clubs.CurrentClub().ClubName, "7 IRON");
    ExpectEveryButtonShows("7 IRON");
    EXPECT_EQ(layout.hudButton->IconName(), "_Textures/clubs/" + Club::GetClubHighresSpriteName("7 IRON"));
    EXPECT_EQ(layout.popup->HighlightedToggle(), &Catalogue("7 IRON"));
    // Setting the same club again refreshes the buttons and raises both events once more.
    manager.SetClub(Club::GetClubInfoByName("7 IRON"));
    // One from the catalogue press and one from the repeated SetClub; setting an unchanged club is
    // not filtered out.
    EXPECT_EQ(wasChanged, 2);
    EXPECT_EQ(changed.size(), 2u);
    // A click on the highlighted club picks no club.
    Catalogue("7 IRON").OnToggled();
    // A second press on the highlighted toggle works as a deselect, leaving the undefined club and
    // no highlight.
    EXPECT_EQ(manager.SelectedClub(), Club::UndefinedClubInfo());
    EXPECT_EQ(layout.popup->HighlightedToggle(), nullptr);
    ExpectEveryButtonShows("NO CLUB");
}

// The club counts as its own first: comparisons of the 7 iron are #2 and #3; a comparison of a
// comparison adds its base name again; a sixth is ignored.
TEST_F(ClubPopUpManagerTest, ComparisonsAreNumberedPerClubAndStopAtFive)
{
    hud::ClubPopUpManager& manager = Start();
    engine::Button& compare = *layout.popup->_compareButton.Get();
    HitWith(manager, "7 IRON");
    EXPECT_TRUE(compare.Interactable());
    // Two clicks with the 7 iron selected give #2 and #3. The driver has its own numbering, so its
    // first comparison is #2 again.
    layout.popup->OnClubCompareButtonClick();
    layout.popup->OnClubCompareButtonClick();
    HitWith(manager, "DRIVER");
    layout.popup->OnClubCompareButtonClick();
    EXPECT_EQ(ComparisonNames(), (std::vector<std::string>{"7 IRON#2", "7 IRON#3", "DRIVER#2"}));
    // The label is the localised club name followed by the number; value_or covers a name that has
    // no localised form.
    EXPECT_EQ(layout.popup->_clubCompareToggles[1]->_clubName->text,
              Club::GetLocalizedClubName(std::string("7 IRON")).value_or("") + "#3");

    // Picking a comparison makes it the current club, shown with its suffix.
    layout.popup->_clubCompareToggles[0]->OnToggled();
    ExpectEveryButtonShows("7 IRON#2");
    // A comparison is a club in its own right and is recorded as hit under its suffixed name.
    clubs.AddToUsedClubs(manager.SelectedClub());
    layout.popup->UpdateView();
    // These calls go straight to the manager and pass by the button's own checks. "7 IRON#2" is
    // stored as "7 IRON", the fourth entry; "8 IRON" is the fifth, and "9 IRON" is dropped because
    // the limit is reached.
    manager.OnClubCompareButtonClick("7 IRON#2");
    manager.OnClubCompareButtonClick("8 IRON");
    manager.OnClubCompareButtonClick("9 IRON");
    EXPECT_EQ(manager.CompareClubNames(), (std::vector<std::string>{"7 IRON", "7 IRON", "DRIVER", "7 IRON", "8 IRON"}));
    layout.popup->UpdateView();
    // The fourth entry is the third comparison of the 7 iron, and the club itself counts as number
    // one, hence #4.
    EXPECT_EQ(ComparisonNames().at(3), "7 IRON#4");
    EXPECT_FALSE(compare.Interactable()) << "five comparisons exist";
}

TEST_F(ClubPopUpManagerTest, TheCompareButtonNeedsAHitHighlightedClubInPractice)
{
    hud::ClubPopUpManager& manager = Start();
    engine::Button& compare = *layout.popup->_compareButton.Get();
    layout.popup->UpdateView();
    EXPECT_FALSE(compare.Interactable()) << "nothing highlighted";
    // Selects and highlights the club without recording a hit, which separates this condition from
    // the one before.
    manager.SetClub(Club::GetClubInfoByName("PW"));
    layout.popup->UpdateView();
    EXPECT_FALSE(compare.Interactable()) << "not hit yet";
    HitWith(manager, "PW");
    EXPECT_TRUE(compare.Interactable());
    // The club is still highlighted and hit, so the game type is the one thing that can disable
    // the button here.
    gameType.SetCurrentGameType(simulation::GAME_RULES_TYPE::ClosestToPin);
    layout.popup->UpdateView();
    EXPECT_FALSE(compare.Interactable()) << "outside Practice";
}

TEST_F(ClubPopUpManagerTest, ANewSessionClearsComparisonsMarksAndTheClub)
{
    hud::ClubPopUpManager& manager = Start();
    HitWith(manager, "7 IRON");
    layout.popup->OnClubCompareButtonClick();
    // Confirms that the hit left its mark, so that the checks after Reset show something being
    // cleared.
    EXPECT_TRUE(Catalogue("7 IRON").IsUsed);
    manager.Reset();
    EXPECT_TRUE(manager.CompareClubNames().empty());
    EXPECT_TRUE(ComparisonNames().empty());
    EXPECT_FALSE(Catalogue("7 IRON").IsFixed);
    EXPECT_FALSE(Catalogue("7 IRON").IsOn);
    EXPECT_EQ(layout.popup->HighlightedToggle(), nullptr);
    EXPECT_EQ(manager.SelectedClub(), Club::UndefinedClubInfo());
    ExpectEveryButtonShows("NO CLUB");
    EXPECT_TRUE(layout.hudButton->_clubNoneIcon->ActiveSelf());
}

// A signed-in user's bag lists its clubs in order; a putter is listed but cannot be picked; a pick
// from the bag reaches every button; the bag tab choice is kept in the user's settings.
TEST_F(ClubPopUpManagerTest, TheBagListsTheUsersClubsAndRemembersTheTab)
{
    // The user is set and marked as logged in before Start, so the bag is already available when
    // the popup first fills.
    auto user = std::make_shared<data::User>();
    accounts::LoginManager::SetCurrentUser(user);
    accounts::LoginManager::SetUserLoggedIn(true);
    ClubInfo iron = Club::GetClubInfoByName("7 IRON");
    iron.ClubBrand = "ACME";
    iron.ClubModel = "BLADE";
    // The id marks this as the user's own club. Together with brand and model it must survive the
    // pick, since the selected club is later compared with the whole record.
    iron.UserClubId = 4;
    ClubInfo putter = Club::GetClubInfoByName("PUTTER");
    // The type is what the bag goes by here: the putter gets a visible row, but its toggle cannot
    // be pressed.
    putter.ClubType = std::string(Club::sPutter);
    putter.UserClubId = 5;
    bag = {iron, putter};
    hud::ClubPopUpManager& manager = Start();
    const auto& items = layout.popup->_userBagClubItems;
    ASSERT_TRUE(items[0]->Owner().ActiveSelf());
    EXPECT_EQ(items[0]->ClubToggle()->_clubName->text, "7 IRON");
    EXPECT_EQ(items[0]->_clubModel->text, "ACME BLADE");
    const auto ironColor = Club::GetClubColorByType("Iron");
    EXPECT_EQ(items[0]->_clubColor->color, engine::Color::FromBytes(ironColor.r, ironColor.g, ironColor.b, ironColor.a))
        << "the marker takes the colour of the club's type";
    EXPECT_EQ(items[0]->ClubInfo(), iron);
    EXPECT_TRUE(items[1]->Owner().ActiveSelf());
    EXPECT_FALSE(items[1]->ClubToggle()->_toggle->Interactable());
    // The bag holds two clubs, so the third row has nothing to show and must be hidden.
    EXPECT_FALSE(items[2]->Owner().ActiveSelf());
    items[0]->ClubToggle()->OnToggled();
    EXPECT_EQ(manager.SelectedClub(), iron);
    ExpectEveryButtonShows("7 IRON");
    // Opening the bag tab is written to the settings at once; 1 stands for the bag.
    layout.popup->_customBagToggle->SetIsOn(true);
    EXPECT_EQ(user->Settings().IngameSettings().SelectedBag, 1);
}

TEST_F(ClubPopUpManagerTest, AGuestHasNoBagTabAndTabsTouchNoSettings)
{
    // No user is signed in, so the popup must fall back to the catalogue tab and get through its
    // start without any user settings to read.
    Start();
    EXPECT_FALSE(layout.popup->_customBagToggle->IsInteractable());
    EXPECT_TRUE(layout.popup->_clubMatrixTabToggle->IsOn());
    EXPECT_TRUE(layout.popup->_clubMatrixContent->ActiveSelf());
}

// A guest's press on the bag tab lands on its login gate: the bag stays closed until a user is
// logged in, then the same press opens it and the gate steps aside.
TEST_F(ClubPopUpManagerTest, TheBagTabAsksAGuestToLogIn)
{
    Start();
    engine::SceneObject* gate = layout.popup->_customBagLoginGate.Get();
    ASSERT_NE(gate, nullptr);
    // The gate has to be active to receive the press in place of the tab beneath it.
    ASSERT_TRUE(gate->ActiveSelf());
    engine::Button* press = gate->GetComponent<engine::Button>();
    ASSERT_NE(press, nullptr);
    press->onClick.Invoke();
    EXPECT_FALSE(layout.popup->_customBagToggle->IsOn());
    EXPECT_TRUE(layout.popup->_clubMatrixContent->ActiveSelf());

    // Logging in alone does not open the bag. The second press checks the login again, opens the
    // tab and hides the gate.
    accounts::LoginManager::SetCurrentUser(std::make_shared<data::User>());
    accounts::LoginManager::SetUserLoggedIn(true);
    press->onClick.Invoke();
    EXPECT_TRUE(layout.popup->_customBagToggle->IsOn());
    EXPECT_TRUE(layout.popup->_customBagContent->ActiveSelf());
    EXPECT_FALSE(gate->ActiveSelf());
}

// In a multi-player game the bag belongs to the signed-in user's turns only.
TEST_F(ClubPopUpManagerTest, AnotherPlayersTurnHidesTheBagTab)
{
    auto user = std::make_shared<data::User>();
    // The game model is given no player with this key, so the current turn does not count as the
    // signed-in user's.
    user->UserKey = "me";
    accounts::LoginManager::SetCurrentUser(user);
    accounts::LoginManager::SetUserLoggedIn(true);
    // Set before Start, since Init hands this model to the manager.
    gameModel.GamePlayersType = simulation::GAME_TYPE::MULTI_PLAYER;
    hud::ClubPopUpManager& manager = Start();
    // Opens the bag first, so that Show has to move the popup back to the catalogue and cannot
    // pass by starting there.
    layout.popup->_customBagToggle->SetIsOn(true);
    layout.popup->Show();
    EXPECT_TRUE(layout.popup->_clubMatrixTabToggle->IsOn());
    EXPECT_FALSE(layout.popup->_customBagToggle->IsOn());
    // It is the toggle's parent that gets hidden, so the whole tab disappears and not just its
    // switch.
    EXPECT_FALSE(layout.popup->_customBagToggle->Owner().Parent()->ActiveSelf());
    EXPECT_TRUE(layout.popup->_clubMatrixContent->ActiveSelf());
    (void)manager;
}

} // namespace
