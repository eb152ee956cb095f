/*
 * Checks the static calculations behind the shot graph without building a scene: where a
 * dispersion ellipse lands in the image, and which strings serve as keys for groups and panels.
 * The ellipse cases run through one parameterised test that sets the unit system, calls
 * MakeEllipseData and compares the result. The key tests fill plain club and flight records and
 * compare strings.
 */
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "history/shots/graph/SelectedShotsGraphView.h"
#include "history/shots/graph/ShotHistoryGraphView.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace history
{
namespace
{

// The inputs are yards even in metric cases; the flag only chooses the unit they are converted to
// before scaling. The expected centre is measured in pixels from the middle of the image.
struct EllipseCase
{
    const char* name;
    bool metric;
    float aYards, bYards, angle;
    engine::Vector2 centreYards;
    // Expected in an image 700 pixels wide: 2 pixels per distance unit.
    float a, b, rotation, x, y;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// struct's bytes.
void PrintTo(const EllipseCase& c, std::ostream* os) { *os << c.name; }

class EllipsePlacementTest : public ::testing::TestWithParam<EllipseCase>
{
  protected:
    // The unit switch lives in a singleton, so it goes back to yards after each case and cannot
    // affect a later test in the same process.
    ~EllipsePlacementTest() override { app::UnitsConverter::Instance().SetIsMetricsEnabled(false); }
};

TEST_P(EllipsePlacementTest, PlacesTheEllipseInTheImage)
{
    const EllipseCase& c = GetParam();
    app::UnitsConverter::Instance().SetIsMetricsEnabled(c.metric);
    const app::EllipseData ellipse =
        ShotHistoryGraphView::MakeEllipseData(700.0f, c.aYards, c.bYards, c.angle, c.centreYards, {200, 100, 50, 255});
    EXPECT_NEAR(ellipse.EllipseA, c.a, 1e-3f);
    EXPECT_NEAR(ellipse.EllipseB, c.b, 1e-3f);
    EXPECT_NEAR(ellipse.RotateAngle, c.rotation, 1e-4f);
    EXPECT_NEAR(ellipse.CenterPoint.x, c.x, 1e-3f);
    EXPECT_NEAR(ellipse.CenterPoint.y, c.y, 1e-3f);
    EXPECT_NEAR(ellipse.EllipseColor().r, 200.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(ellipse.EllipseColor().b, 50.0f / 255.0f, 1e-6f);
    // The alpha is 0.2 although the colour passed in is opaque.
    EXPECT_FLOAT_EQ(ellipse.EllipseColor().a, 0.2f);
}

// The tee's lateral coordinate (129.6368 yd) is the image's centre line in both unit systems;
// downrange 175 units is the image's middle; right of the line is drawn below it.
INSTANTIATE_TEST_SUITE_P(
    GraphEllipses, EllipsePlacementTest,
    ::testing::Values(EllipseCase{"OnTheLineImperial", false, 10.0f, 5.0f, 30.0f, {129.6368f, 150.0f}, 20.0f, 10.0f,
                                  240.0f, -50.0f, 0.0f},
                      EllipseCase{"OnTheLineMetric", true, 10.0f, 5.0f, 30.0f, {129.6368f, 150.0f}, 18.288f, 9.144f,
                                  240.0f, 2.0f * 137.16f - 350.0f, 0.0f},
                      EllipseCase{"RightOfTheLine", false, 4.0f, 2.0f, 90.0f, {139.6368f, 175.0f}, 8.0f, 4.0f, 180.0f,
                                  0.0f, -20.0f},
                      EllipseCase{"LeftOfTheLineMetric", true, 0.0f, 0.0f, 0.0f, {119.6368f, 0.0f}, 0.0f, 0.0f,
                                  270.0f, -350.0f, 2.0f * 9.144f}),
    [](const auto& info) { return std::string(info.param.name); });

simulation::ClubInfo Club(const char* name, const char* brand, const char* model)
{
    simulation::ClubInfo club;
    club.ClubName = name;
    club.ClubBrand = brand;
    club.ClubModel = model;
    return club;
}

// Swing length 3 adds nothing, while 1, 2 and 0 add a suffix in brackets. The player's name
// follows without a separator, hence "ProAnn".
TEST(GraphKeysTest, GroupKeysTellSwingLengthsAndPlayersApart)
{
    const simulation::ClubInfo seven = Club("7 Iron", "Acme", "Pro");
    const std::string pitch = app::LocalizationManager::GetLocalizedString("WedgeMatrix_Pitch");
    const struct
    {
        int swing;
        const char* player;
        std::string key;
    } cases[] = {
        {3, "", "7 Iron Acme Pro"},
        {1, "", "7 Iron Acme Pro (1/2 SWING)"},
        {2, "", "7 Iron Acme Pro (3/4 SWING)"},
        {0, "", "7 Iron Acme Pro (" + pitch + ")"},
        {3, "Ann", "7 Iron Acme ProAnn"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShotHistoryGraphView::GetClubKey(seven, c.swing, c.player), c.key) << c.swing << c.player;
}

// The second shot differs in brand, model and player and must still share the key. The swing
// length follows the name as a bare digit, so going from 1 to 3 moves the shot to another panel.
TEST(GraphKeysTest, PanelKeyIsTheClubNameAndSwingLengthOnly)
{
    simulation::TFlightData a;
    a.ClubInfo = Club("7 Iron", "Acme", "Pro");
    a.swingLength = 1;
    a.eventPlayer = "Ann";
    simulation::TFlightData b = a;
    b.ClubInfo = Club("7 Iron", "Other", "Tour");
    b.eventPlayer = "Bob";
    EXPECT_EQ(SelectedShotsGraphView::GetClubViewKey(a), "7 Iron1");
    EXPECT_EQ(SelectedShotsGraphView::GetClubViewKey(b), SelectedShotsGraphView::GetClubViewKey(a));
    b.swingLength = 3;
    EXPECT_EQ(SelectedShotsGraphView::GetClubViewKey(b), "7 Iron3");
}

} // namespace
} // namespace history
