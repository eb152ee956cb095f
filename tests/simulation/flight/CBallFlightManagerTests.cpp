#include "engine/core/EngineLog.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace simulation
{
namespace
{

using GrassType = GrassModel::GrassType;

const engine::Vector3 kTee{118.5399f, 0.06167692f, 0.0f};
constexpr float kFeetToMetres = 0.3048f;
// Height of the ball's centre on the ground in the scene: one ball radius (0.07 ft).
constexpr float kGroundY = 0.07f * kFeetToMetres;

// Answers green grass beyond a down-range distance, the default grass before it.
class GreenBeyondService : public GrassService
{
  public:
    GreenBeyondService(GrassModel& model, double greenFromFeet) : GrassService(model), _greenFromFeet(greenFromFeet) {}

    GrassType getGrassType(double x, double z) const override
    {
        return x >= _greenFromFeet ? GrassType::GRASS_TYPE_GREEN : GrassService::getGrassType(x, z);
    }

  private:
    double _greenFromFeet;
};

class FlightTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The bounce lines are diagnostics; keep the test output readable.
        engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning);
        manager.Init(&grass, &service);
    }

    void TearDown() override { engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info); }

    std::unique_ptr<BallTrajectory> Fly(double speedMph, double launchDeg, double backSpin, double sideSpin = 0.0,
                                        double sideDeg = 0.0, engine::Vector3 origin = kTee)
    {
        manager.CalculateCollision(speedMph, sideDeg, backSpin, sideSpin, 270.0, 34.0, 0.0f, 0.0f);
        return manager.CalculateFlightTrajectory(origin, speedMph, launchDeg, backSpin, sideSpin, sideDeg);
    }

    // Rolling speed (ft/s) at a point, from its distance to the point before.
    static double SpeedAt(const BallTrajectory& path, int index)
    {
        const auto& points = path.Points();
        const engine::Vector3 step = points[index].pos - points[index - 1].pos;
        return std::sqrt(static_cast<double>(step.x) * step.x + static_cast<double>(step.z) * step.z) / kFeetToMetres *
               120.0;
    }

    GrassModel grass;
    GrassService service{grass};
    CBallFlightManager manager;
};

TEST_F(FlightTest, DefaultAirGivesStatedDensityAndViscosityTerm)
{
    EXPECT_NEAR(manager.AirDensity(), 0.0023183333, 5e-11);
    EXPECT_NEAR(manager.AirViscosityTerm(), 0.00016428728, 5e-12);
    (void)Fly(150.0, 12.0, 3000.0);
    EXPECT_NEAR(manager.AirDensity(), 0.0023183333, 5e-11);
}

TEST_F(FlightTest, ThinAirAndHeatLowerTheDensity)
{
    manager.SetWeather(5000.0, 90.0, 50.0, 29.92, 0.0, 0.0);
    EXPECT_LT(manager.AirDensity(), 0.0023183333);
}

struct GrassCase
{
    GrassType type;
    double bounce;
    double spinFriction;
    double friction;
    double speedLossPerStep; // ft/s each roll step: friction × 32.174 / 120
};

class GrassTest : public FlightTest, public ::testing::WithParamInterface<GrassCase>
{
};

TEST_P(GrassTest, CoefficientsAndRollDeceleration)
{
    const GrassCase& c = GetParam();
    EXPECT_DOUBLE_EQ(GrassModel::getBounceCoeff(c.type), c.bounce);
    EXPECT_DOUBLE_EQ(GrassModel::getSpinFrictionCoeff(c.type), c.spinFriction);
    EXPECT_DOUBLE_EQ(GrassModel::getFrictionCoeff(c.type), c.friction);

    grass.ChangeDefaultMaterial(c.type);
    // A level launch from the tee without spin drops onto the ground and rolls straight away.
    const auto path = Fly(45.0, 0.0, 0.0);
    const int rollStart = path->FirstBounceFrame + 2;
    constexpr int kSteps = 20;
    ASSERT_GT(path->PointsCount(), rollStart + kSteps + 1);
    const double loss = (SpeedAt(*path, rollStart) - SpeedAt(*path, rollStart + kSteps)) / kSteps;
    EXPECT_NEAR(loss, c.speedLossPerStep, 2e-4);
    EXPECT_NEAR(path->EndPosition().y, kGroundY, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GrassTest,
                         ::testing::Values(GrassCase{GrassType::GRASS_TYPE_NORMAL, 0.11, 0.7, 3.0, 0.80435},
                                           GrassCase{GrassType::GRASS_TYPE_SOFT, 0.07, 0.9, 3.8, 1.01884},
                                           GrassCase{GrassType::GRASS_TYPE_FIRM, 0.15, 0.4, 2.2, 0.58986},
                                           GrassCase{GrassType::GRASS_TYPE_GREEN, 0.05, 0.9, 2.0, 0.53623}));

TEST(GrassModelTest, UnknownKindReadsAsNormalGrass)
{
    const auto unknown = static_cast<GrassType>(17);
    EXPECT_DOUBLE_EQ(GrassModel::getBounceCoeff(unknown), 0.11);
    EXPECT_DOUBLE_EQ(GrassModel::getFrictionCoeff(static_cast<GrassType>(-1)), 3.0);
}

TEST_F(FlightTest, NoBounceAtOrBelowTheMinimumVerticalSpeed)
{
    // 20 mph is 29.333 ft/s; sin(8.6°) × 29.333 = 4.39 ft/s upwards: no bounce, the roll follows.
    const auto low = Fly(20.0, 8.6, 0.0);
    // Arc points never dip below the launch height; roll points lie on the ground.
    EXPECT_NEAR(low->Points()[low->FirstBounceFrame].pos.y, kGroundY, 1e-6f);

    // 5.1 ft/s upwards: one bounce arc follows the landing.
    const auto high = Fly(20.0, 10.0, 0.0);
    EXPECT_GE(high->Points()[high->FirstBounceFrame].pos.y, kTee.y);
}

TEST_F(FlightTest, WithoutSpinOnlyGravityActs)
{
    const auto path = Fly(100.0, 20.0, 0.0);
    const auto& points = path->Points();
    // No drag: the down-range step stays the same all through the first arc.
    const float firstStep = points[1].pos.z - points[0].pos.z;
    const float lateStep = points[path->FirstBounceFrame - 3].pos.z - points[path->FirstBounceFrame - 4].pos.z;
    EXPECT_NEAR(lateStep, firstStep, 2e-5f);
    // Vacuum apex: v² sin² a / 2g above the launch (146.67 ft/s, 20°).
    const double vy = 100.0 * 5280.0 / 3600.0 * std::sin(20.0 * 3.14159265358979 / 180.0);
    const double apexFeet = vy * vy / (2.0 * 32.174048);
    EXPECT_NEAR((path->MaxHeight() - kTee.y) / kFeetToMetres, apexFeet, 0.05);
}

TEST_F(FlightTest, HeadWindShortensAndTailWindLengthensTheCarry)
{
    (void)Fly(150.0, 12.0, 3000.0);
    const double calm = manager.Carry;

    manager.SetWeather(0.0, 70.0, 50.0, 29.92, 10.0, 90.0); // NORTH
    (void)Fly(150.0, 12.0, 3000.0);
    const double north = manager.Carry;

    manager.SetWeather(0.0, 70.0, 50.0, 29.92, 10.0, 270.0); // SOUTH
    (void)Fly(150.0, 12.0, 3000.0);
    const double south = manager.Carry;

    EXPECT_LT(north, calm - 5.0);
    EXPECT_GT(south, calm + 5.0);
}

TEST_F(FlightTest, CrossWindMovesTheBallOffLine)
{
    manager.SetWeather(0.0, 70.0, 50.0, 29.92, 15.0, 0.0); // from the east
    (void)Fly(150.0, 12.0, 3000.0);
    EXPECT_GT(std::fabs(manager.CDisp), 1.0);
}

TEST_F(FlightTest, LongFlightEndsAtTheStepLimit)
{
    // Straight up at 1000 mph without spin (no drag) would fly for about 91 s.
    const auto path = Fly(1000.0, 89.0, 0.0);
    EXPECT_EQ(manager.StepCount(), CBallFlightManager::MAX_STEPS);
    ASSERT_EQ(path->PointsCount(), 10000);
    EXPECT_NEAR(path->EndPoint()->time, 9999.0f / 120.0f, 0.01f);
    // The rest point sits on the ground below the last state.
    EXPECT_NEAR(path->EndPosition().y, kGroundY, 1e-5f);
}

TEST_F(FlightTest, LaunchOnTheGroundHasNoArcAndADescentOfZero)
{
    // The ball's centre starts below the ground level: the first arc takes no step.
    const auto path = Fly(100.0, 15.0, 3000.0, 0.0, 0.0, engine::Vector3{kTee.x, 0.01f, 0.0f});
    EXPECT_EQ(manager.DescentAngle(), 0.0f);
    EXPECT_EQ(manager.FirstBounceFrame(), 1);
    EXPECT_GE(path->PointsCount(), 2);
    EXPECT_TRUE(std::isfinite(manager.Total));
}

TEST_F(FlightTest, LaunchJustAboveTheGroundTakesItsLastStepAngle)
{
    // About 0.0005 ft above the ground level, falling: one step reaches the ground.
    const auto path = Fly(20.0, -5.0, 0.0, 0.0, 0.0, engine::Vector3{kTee.x, 0.0215f, 0.0f});
    EXPECT_EQ(manager.FirstBounceFrame(), 2);
    EXPECT_TRUE(std::isfinite(manager.DescentAngle()));
    EXPECT_GE(manager.DescentAngle(), 0.0f);
}

TEST_F(FlightTest, BounceOnATargetGreenRollsWithGreenFriction)
{
    // The ball lands about 150 ft down the range, beyond the green's edge at 100 ft.
    GreenBeyondService greenService(grass, 100.0);
    manager.Init(&grass, &greenService);
    const auto path = Fly(60.0, 25.0, 4000.0);
    EXPECT_DOUBLE_EQ(manager.TerrainBounceCoeff(), 0.05);
    EXPECT_DOUBLE_EQ(manager.TerrainSpinFrictionCoeff(), 0.9);
    EXPECT_FLOAT_EQ(manager.FrictionCoeff(), 2.0f);
    const int rollStart = path->LastPointIndex() - 8;
    EXPECT_NEAR((SpeedAt(*path, rollStart) - SpeedAt(*path, rollStart + 4)) / 4.0, 0.53623, 1e-3);

    manager.Init(&grass, &service);
    (void)Fly(60.0, 25.0, 4000.0);
    EXPECT_DOUBLE_EQ(manager.TerrainBounceCoeff(), 0.11);
}

TEST_F(FlightTest, RepeatedFlightsGiveTheSamePath)
{
    const auto first = Fly(140.0, 13.0, 4500.0, -300.0, 1.5);
    (void)Fly(60.0, 30.0, 9000.0);
    const auto second = Fly(140.0, 13.0, 4500.0, -300.0, 1.5);
    ASSERT_EQ(first->PointsCount(), second->PointsCount());
    for (int i = 0; i < first->PointsCount(); ++i)
    {
        ASSERT_EQ(first->Points()[i].pos.x, second->Points()[i].pos.x) << i;
        ASSERT_EQ(first->Points()[i].pos.y, second->Points()[i].pos.y) << i;
        ASSERT_EQ(first->Points()[i].pos.z, second->Points()[i].pos.z) << i;
    }
}

TEST_F(FlightTest, ReferenceDriverLaunchKeepsItsDigits)
{
    // Pinned results of the reference launch: a change in the order or precision of any operation
    // (a fused multiply-add, a double where a float belongs) moves these digits.
    manager.CalculateCollision(171.5, 0.0, 2545.0, 0.0, 198.0, 9.5, 0.0f, 0.0f);
    const auto path = manager.CalculateFlightTrajectory(kTee, 171.5, 10.4, 2545.0, 0.0, 0.0);
    EXPECT_EQ(manager.Carry, 282.0252685546875);
    EXPECT_EQ(manager.Total, 301.81826782226562);
    EXPECT_EQ(manager.Roll, 19.792999267578125);
    EXPECT_EQ(manager.DescentAngle(), 33.0603218f);
    EXPECT_EQ(manager.StepCount(), 956);
    EXPECT_EQ(manager.FirstBounceFrame(), 803);
    EXPECT_EQ(manager.SpeedMPH, 118.12636456159117);
    EXPECT_EQ(manager.EffectiveLoft, 9.2500147987427894);
    EXPECT_EQ(path->EndPosition().z, 275.982635f);
}

// --- Club impact ---

class ImpactTest : public FlightTest
{
  protected:
    double LoftAt(double backSpin)
    {
        manager.CalculateCollision(120.0, 0.0, backSpin, 0.0, 270.0, 34.0, 0.0f, 0.0f);
        return manager.EffectiveLoft;
    }
};

TEST_F(ImpactTest, HighSpinImpulseIsDampedByBand)
{
    // More spin means more loft, except where a band's damping starts.
    EXPECT_LT(LoftAt(7999.0), LoftAt(8000.0));
    EXPECT_GT(LoftAt(8000.0), LoftAt(8001.0));   // 8001 × 0.90511 < 8000
    EXPECT_GT(LoftAt(9000.0), LoftAt(9001.0));   // × 0.81823
    EXPECT_GT(LoftAt(10000.0), LoftAt(10001.0)); // × 0.71465

    // tan(loft) grows with Jb / √(P² − Jb²); at 10001 rpm Jb is 10001 × 0.71465 "undamped rpm".
    const double damped = LoftAt(10001.0);
    const double equivalent = LoftAt(10001.0 * 0.71465);
    EXPECT_NEAR(damped, equivalent, 1e-4);
}

TEST_F(ImpactTest, MeasuredClubSpeedIsUsedWhenConfident)
{
    manager.CalculateCollision(150.0, 0.0, 3000.0, 0.0, 208.0, 13.0, 45.0f, 0.8f);
    EXPECT_DOUBLE_EQ(manager.SpeedMPH, static_cast<double>(45.0f * 2.2369f));
    EXPECT_EQ(manager.SpeedFPS, 0.0);

    manager.CalculateCollision(150.0, 0.0, 3000.0, 0.0, 208.0, 13.0, 45.0f, 0.0f);
    EXPECT_GT(manager.SpeedFPS, 0.0);
    EXPECT_DOUBLE_EQ(manager.SpeedMPH, manager.SpeedFPS * 3600.0 / 5280.0);
    EXPECT_DOUBLE_EQ(manager.AngleOfAttack, manager.EffectiveLoft - 13.0);
}

TEST_F(ImpactTest, PathTakesTheSignOfTheSideAngle)
{
    for (const double sideSpin : {-1500.0, 0.0, 1500.0})
    {
        manager.CalculateCollision(150.0, -2.0, 3000.0, sideSpin, 208.0, 13.0, 0.0f, 0.0f);
        EXPECT_LT(manager.AngleOfPath, 0.0) << sideSpin;
        manager.CalculateCollision(150.0, 2.0, 3000.0, sideSpin, 208.0, 13.0, 0.0f, 0.0f);
        EXPECT_GT(manager.AngleOfPath, 0.0) << sideSpin;
    }
}

TEST_F(ImpactTest, ImpossibleSpinForTheBallSpeedGivesZeroNotNaN)
{
    // A spin impulse above the ball's momentum has no real root.
    manager.CalculateCollision(1.0, 1.0, 10000.0, 9000.0, 208.0, 13.0, 0.0f, 0.0f);
    for (const double value : {manager.SpeedFPS, manager.SpeedMPH, manager.EffectiveLoft, manager.AngleOfAttack,
                               manager.AngleOfFace, manager.AngleOfPath})
    {
        EXPECT_EQ(value, 0.0);
    }
}

TEST_F(ImpactTest, NoSpinGivesNoLoftAndNoNaN)
{
    manager.CalculateCollision(100.0, 0.0, 0.0, 0.0, 208.0, 13.0, 0.0f, 0.0f);
    EXPECT_EQ(manager.EffectiveLoft, 0.0);
    EXPECT_EQ(manager.SpeedFPS, 0.0);
    EXPECT_EQ(manager.AngleOfAttack, -13.0);
}

// --- Launches from driver to wedge ---

struct LaunchCase
{
    const char* club;
    double speedMph;
    double launchDeg;
    double backSpin;
    double sideSpin;
    double sideDeg;
    double minCarry, maxCarry; // yards
    double maxRoll;            // yards
    double minDescent, maxDescent;
    double minApexMetres, maxApexMetres;
};

class LaunchTableTest : public FlightTest, public ::testing::WithParamInterface<LaunchCase>
{
};

TEST_P(LaunchTableTest, FlightIsWithinGolfRangesAndMapsIntoTheScene)
{
    const LaunchCase& c = GetParam();
    const auto path = Fly(c.speedMph, c.launchDeg, c.backSpin, c.sideSpin, c.sideDeg);

    EXPECT_GE(manager.Carry, c.minCarry);
    EXPECT_LE(manager.Carry, c.maxCarry);
    EXPECT_GE(manager.Roll, 0.0);
    EXPECT_LE(manager.Roll, c.maxRoll);
    EXPECT_NEAR(manager.Total, manager.Carry + manager.Roll, 1e-9);
    EXPECT_GE(manager.DescentAngle(), c.minDescent);
    EXPECT_LE(manager.DescentAngle(), c.maxDescent);
    EXPECT_LT(std::fabs(manager.TDisp), 0.15 * manager.Total);
    if (c.sideSpin == 0.0 && c.sideDeg == 0.0)
    {
        EXPECT_EQ(manager.TDisp, 0.0);
    }
    EXPECT_DOUBLE_EQ(manager.LaunchAngle, c.launchDeg);

    const float apex = path->MaxHeight() - kTee.y;
    EXPECT_GE(apex, c.minApexMetres);
    EXPECT_LE(apex, c.maxApexMetres);

    // Scene mapping: the tee is the first point; the model's down-range (x) becomes scene z, its
    // off-line (z) becomes scene x, feet become metres.
    const auto& points = path->Points();
    EXPECT_EQ(points[0].pos.x, kTee.x);
    EXPECT_EQ(points[0].pos.y, kTee.y);
    EXPECT_EQ(points[0].pos.z, kTee.z);
    EXPECT_EQ(points[0].time, 0.0f);
    const engine::Vector3 rest = path->EndPosition();
    EXPECT_NEAR(rest.z / kFeetToMetres / 3.0, std::sqrt(manager.Total * manager.Total - manager.TDisp * manager.TDisp),
                2e-3);
    EXPECT_NEAR((rest.x - kTee.x) / kFeetToMetres / 3.0, manager.TDisp, 2e-3);
    EXPECT_NEAR(rest.y, kGroundY, 1e-6f);
    // The carry is measured at the last point above the ground before the first landing.
    const engine::Vector3 landing = points[path->FirstBounceFrame - 2].pos;
    EXPECT_NEAR(landing.z / kFeetToMetres / 3.0,
                std::sqrt(manager.Carry * manager.Carry - manager.CDisp * manager.CDisp), 2e-3);
    for (int i = 1; i < path->PointsCount(); ++i)
    {
        ASSERT_NEAR(points[i].time, i / 120.0f, 1e-3f) << i;
        ASSERT_GE(points[i].pos.y, kGroundY - 1e-6f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DriverToWedge, LaunchTableTest,
    ::testing::Values(LaunchCase{"Driver", 171.5, 10.4, 2545.0, 0.0, 0.0, 265, 300, 35, 28, 42, 20, 40},
                      LaunchCase{"Driver fade", 160.0, 11.5, 2900.0, 600.0, 1.0, 240, 285, 35, 30, 45, 20, 40},
                      LaunchCase{"3 Wood", 158.0, 11.0, 3500.0, 0.0, 0.0, 235, 275, 25, 32, 46, 20, 40},
                      LaunchCase{"Hybrid draw", 146.0, 12.0, 4200.0, -400.0, -1.5, 210, 250, 20, 36, 50, 20, 40},
                      LaunchCase{"5 Iron", 132.0, 14.5, 5200.0, 0.0, 0.0, 180, 215, 15, 38, 52, 20, 40},
                      LaunchCase{"7 Iron", 120.0, 16.3, 7000.0, 0.0, 0.0, 150, 180, 10, 40, 55, 20, 40},
                      LaunchCase{"9 Iron", 109.0, 20.5, 8200.0, 0.0, 0.0, 125, 155, 8, 44, 58, 20, 40},
                      LaunchCase{"Pitching wedge", 102.0, 24.0, 9000.0, 0.0, 0.0, 110, 140, 6, 44, 60, 20, 40},
                      LaunchCase{"Sand wedge", 85.0, 30.0, 10500.0, 0.0, 0.0, 85, 115, 4, 45, 62, 18, 38}),
    [](const ::testing::TestParamInfo<LaunchCase>& info)
    {
        std::string name = info.param.club;
        for (char& ch : name)
        {
            if (ch == ' ')
            {
                ch = '_';
            }
        }
        return name;
    });

} // namespace
} // namespace simulation
