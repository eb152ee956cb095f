/*
 * Builds three setup widgets from the engine's default controls and drives them as a player would,
 * by invoking the engine button's click event and then reading labels, colours and recorded
 * callbacks. The club tile comes wired from one helper in the fixture, while the swing tile and
 * the popup are wired by hand on an object that is switched off, so that they first become active
 * with their references set. The fixture's canvas is the parent of everything built, and its list
 * of clicked clubs is what the club tile reports into.
 */
#include "engine/EngineTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/improvement/setup/ClubButton.h"
#include "games/improvement/setup/ConfirmPopup.h"
#include "games/improvement/setup/SwingTypeButton.h"
#include "simulation/clubs/Club.h"

#include <gtest/gtest.h>

namespace
{

class SetupWidgetsTest : public engine::testing::EngineTest
{
  protected:
    SetupWidgetsTest() { canvas = &engine::DefaultControls::CreateCanvas("Canvas")->Owner(); }

    // The brand and model text is added after the button's own label, and Reset runs only when
    // both exist, because the tile tells its two labels apart by their order. The click handler
    // writes to the fixture's list, which outlives the call.
    games::ClubButton& Tile()
    {
        engine::Button* button = engine::DefaultControls::CreateButton("Tile", canvas, "");
        engine::DefaultControls::CreateText("BrandModel", &button->Owner(), "");
        auto* tile = button->Owner().AddComponent<games::ClubButton>();
        tile->Reset();
        tile->OnClick = [this](const simulation::ClubInfo& club) { clicked.push_back(club); };
        return *tile;
    }

    engine::SceneObject* canvas = nullptr;
    std::vector<simulation::ClubInfo> clicked;
};

TEST_F(SetupWidgetsTest, AClubTileShowsItsClubAndReportsClicksOnlyWhileInteractable)
{
    games::ClubButton& tile = Tile();
    ASSERT_NE(tile._clubBrandModel.Get(), nullptr) << "the second text is the brand and model label";
    simulation::ClubInfo club = simulation::Club::GetClubInfoByName("7 IRON");
    club.ClubBrand = "Acme";
    club.ClubModel = "X1";
    tile.Init(club);
    Step();
    EXPECT_EQ(tile._clubBrandModel->text, "Acme X1");
    EXPECT_EQ(tile._clubName->text, simulation::Club::GetLocalizedClubName(club.ClubName).value_or(""));

    tile._button->onClick.Invoke();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], club);

    // Three different colour channels and a full alpha make it visible that switching the tile off
    // halves the alpha, 1.0 to 0.5, and leaves the rest alone.
    tile._clubName->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    tile.SetInteractable(false);
    EXPECT_FALSE(tile.Interactable());
    EXPECT_FLOAT_EQ(tile._clubName->color.a, 0.5f);
    EXPECT_FLOAT_EQ(tile._clubName->color.g, 0.4f) << "only the alpha changes";
    EXPECT_FLOAT_EQ(tile._clubBrandModel->color.a, 0.5f);
    tile._button->onClick.Invoke();
    EXPECT_EQ(clicked.size(), 1u) << "a tile that is not interactable stays silent";

    tile.Deinit();
    EXPECT_EQ(tile.ClubInfo(), simulation::ClubInfo{});
    EXPECT_TRUE(tile._clubName->text.empty());
    EXPECT_TRUE(tile._clubBrandModel->text.empty());
}

TEST_F(SetupWidgetsTest, APuttersTileIsShownButCannotBePressed)
{
    games::ClubButton& tile = Tile();
    // Init itself decides whether the tile can be pressed, from the club it is given. The same
    // tile then takes the driver, so the state left by the putter has to be undone, including the
    // faded label.
    tile.Init(simulation::Club::GetClubInfoByName("PUTTER"));
    EXPECT_FALSE(tile.Interactable());
    EXPECT_FALSE(tile._clubName->text.empty());
    tile.Init(simulation::Club::GetClubInfoByName("DRIVER"));
    EXPECT_TRUE(tile.Interactable());
    EXPECT_FLOAT_EQ(tile._clubName->color.a, 1.0f);
}

TEST_F(SetupWidgetsTest, ASwingTileShowsItsLengthAsTextFillAndColour)
{
    engine::Button* button = engine::DefaultControls::CreateButton("Swing", canvas, "");
    // Switched off while its fields are filled in, as the tile reads them when it becomes active.
    // The text search below therefore has to include inactive objects.
    button->Owner().SetActive(false);
    auto* tile = button->Owner().AddComponent<games::SwingTypeButton>();
    tile->_button = button;
    tile->_buttonText = button->Owner().GetComponentInChildren<engine::Text>(true);
    tile->_swingTypeFill = engine::DefaultControls::CreateImage("Fill", &button->Owner());
    tile->SwingType = hud::SwingTypes::Half;
    std::vector<hud::SwingTypes> clicks;
    tile->OnClick = [&](hud::SwingTypes swing) { clicks.push_back(swing); };

    button->Owner().SetActive(true);
    Step();
    EXPECT_EQ(tile->_buttonText->text, "1/2");
    EXPECT_FLOAT_EQ(tile->_swingTypeFill->FillAmount(), 0.5f);
    EXPECT_NEAR(tile->_swingTypeFill->color.r, 166.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(tile->_swingTypeFill->color.g, 251.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(tile->_swingTypeFill->color.b, 60.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(tile->_swingTypeFill->color.a, 1.0f);

    // A new swing type is not drawn by the assignment; switching the object off and on does it,
    // without a frame in between.
    tile->SwingType = hud::SwingTypes::Full;
    button->Owner().SetActive(false);
    button->Owner().SetActive(true);
    EXPECT_FLOAT_EQ(tile->_swingTypeFill->FillAmount(), 1.0f) << "refreshed each time it becomes visible";

    button->onClick.Invoke();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], hud::SwingTypes::Full);
}

TEST_F(SetupWidgetsTest, AConfirmationRunsOnlyTheLastActionGiven)
{
    auto* object = engine::SceneObject::Create("Popup", canvas);
    object->SetActive(false);
    auto* popup = object->AddComponent<games::ConfirmPopup>();
    popup->_infoLabel = engine::DefaultControls::CreateText("Info", object, "");
    popup->_confirmButton = engine::DefaultControls::CreateButton("Confirm", object, "");
    object->SetActive(true);
    popup->_confirmButton->onClick.Invoke(); // no action yet: nothing happens

    int first = 0;
    int second = 0;
    // The second Init replaces both the text and the action, so one press raises only the second
    // counter.
    popup->Init("Delete A?", [&] { ++first; });
    popup->Init("Delete B?", [&] { ++second; });
    EXPECT_EQ(popup->_infoLabel->text, "Delete B?");
    popup->_confirmButton->onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

} // namespace
