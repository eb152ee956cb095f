// Pins every bit of a table of whole flights: each trajectory point and each result field goes
// into a checksum that was taken from the model as it stands. Any change of operation order,
// precision or constant in the flight shows up here, however small.

#include "engine/core/EngineLog.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/GrassService.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace simulation
{
namespace
{

using GrassType = GrassModel::GrassType;

// 64-bit FNV-1a over the raw bits of the numbers fed to it.
class Fnv1a
{
  public:
    // Feeds the lowest byte first by shifting, so the result does not depend on the byte order of
    // the machine. 1.0f has the bits 0x3f800000 and goes in as 00, 00, 80, 3f.
    void Add(std::uint64_t bits, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
        {
            _hash ^= (bits >> (8 * i)) & 0xffU;
            // The product wraps modulo 2^64, which unsigned arithmetic defines. As each byte is
            // mixed in before the multiplication, swapping two fields changes the result even if
            // the values stay the same.
            _hash *= 0x100000001b3ULL;
        }
    }
    // The bits are taken instead of the value, so even 0.0 and -0.0 differ. A float feeds 4 bytes
    // and a double 8: changing the type of a hashed field changes the checksum even when its value
    // is equal.
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value), 8); }
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value), 4); }
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value), 8); }

    [[nodiscard]] std::uint64_t Value() const { return _hash; }

  private:
    // The start value must not be zero: leading zero bytes would then leave the hash at zero and
    // go unnoticed.
    std::uint64_t _hash = 0xcbf29ce484222325ULL;
};

// The grass changes to a second kind beyond a down-range distance, so later bounces and the roll
// meet other coefficients than the first landing.
class GrassBeyondService : public GrassService
{
  public:
    GrassBeyondService(GrassModel& model, double fromFeet, GrassType beyond)
        : GrassService(model), _fromFeet(fromFeet), _beyond(beyond)
    {
    }

    GrassType getGrassType(double x, double z) const override
    {
        // The edge itself belongs to the second kind. Before it the base class answers, which is
        // how the default material set for the case comes into play.
        return x >= _fromFeet ? _beyond : GrassService::getGrassType(x, z);
    }

  private:
    double _fromFeet;
    GrassType _beyond;
};

// The rows of the case table fill this by position, so the order of the members is part of the
// table's format. An empty initializer gives the calm default day.
struct Weather
{
    double altitudeFt = 0.0;
    double temperatureF = 70.0;
    double humidity = 50.0;
    double barometerInHg = 29.92;
    double windMph = 0.0;
    // Seen from the launch, 90 is a head wind, 270 a tail wind and 0 blows across the line.
    double windDirectionDeg = 0.0;
};

struct ChecksumCase
{
    const char* name;
    double speedMph;
    double launchDeg;
    double backSpin;
    double sideSpin;
    double sideDeg;
    double clubMassGrams;
    double clubLoftDeg;
    float clubSpeedMps;
    // With 0 here the club speed is worked out from the ball's launch; DriverMeasured, with 50 m/s
    // at 0.9, is the row that takes the measured speed instead.
    float clubSpeedConfidence;
    Weather weather;
    GrassType grass;
    // Down-range feet from which the grass is `beyond`; negative for one kind everywhere.
    double beyondFromFeet;
    // Has no effect while `beyondFromFeet` is negative; those rows hold kNormal as a filler.
    GrassType beyond;
    // The ball's centre rests at 0.07 ft, about 0.0213 m. OnTheGround starts at 0.01 m, below
    // that, so its first arc takes no step.
    float teeHeightMetres;
    std::uint64_t expected;
};

constexpr Weather kCalm{};
constexpr auto kNormal = GrassType::GRASS_TYPE_NORMAL;
constexpr auto kSoft = GrassType::GRASS_TYPE_SOFT;
constexpr auto kFirm = GrassType::GRASS_TYPE_FIRM;
constexpr auto kGreen = GrassType::GRASS_TYPE_GREEN;
constexpr float kTeeY = 0.06167692f;

// Runs one case on the given manager and returns the checksum of everything the flight reports.
std::uint64_t FlightChecksum(const ChecksumCase& c, CBallFlightManager& manager, GrassModel& grass)
{
    // Must come before the flight, because the grass service falls back to this default wherever
    // the second kind does not apply.
    grass.ChangeDefaultMaterial(c.grass);
    const Weather& w = c.weather;
    // Set for calm cases too: on a shared manager the wind of the case before would otherwise
    // still blow.
    manager.SetWeather(w.altitudeFt, w.temperatureF, w.humidity, w.barometerInHg, w.windMph, w.windDirectionDeg);
    // The side angle is the second argument here but the last one in the flight call below. All of
    // these are doubles, so the compiler would not notice a swap.
    manager.CalculateCollision(c.speedMph, c.sideDeg, c.backSpin, c.sideSpin, c.clubMassGrams, c.clubLoftDeg,
                               c.clubSpeedMps, c.clubSpeedConfidence);
    const auto path = manager.CalculateFlightTrajectory(engine::Vector3{118.53995f, c.teeHeightMetres, 0.0f},
                                                        c.speedMph, c.launchDeg, c.backSpin, c.sideSpin, c.sideDeg);

    Fnv1a hash;
    // The cast picks the integer overload; a plain int converts equally well to double, float and
    // int64, and the call would be ambiguous.
    hash.Add(static_cast<std::int64_t>(path->PointsCount()));
    hash.Add(static_cast<std::int64_t>(path->FirstBounceFrame));
    // Points go in field by field, not as raw memory, so padding can never reach the checksum.
    for (const BallTrajectory::Point& point : path->Points())
    {
        hash.Add(point.pos.x);
        hash.Add(point.pos.y);
        hash.Add(point.pos.z);
        hash.Add(point.time);
    }
    // The order of this list is part of the checksum: moving, adding or dropping an entry
    // invalidates every expected value. The braces also need one common type, here double.
    for (const double value :
         {manager.Carry, manager.Total, manager.Roll, manager.CDisp, manager.TDisp, manager.LaunchAngle,
          manager.SpeedFPS, manager.SpeedMPH, manager.EffectiveLoft, manager.AngleOfAttack, manager.AngleOfFace,
          manager.AngleOfPath, manager.BallMass(), manager.AirDensity(), manager.AirViscosityTerm(),
          manager.TerrainBounceCoeff(), manager.TerrainSpinFrictionCoeff()})
    {
        hash.Add(value);
    }
    // These stay outside the list above so that each keeps its own type, and with it its own byte
    // count.
    hash.Add(manager.DescentAngle());
    hash.Add(manager.FrictionCoeff());
    hash.Add(manager.StepCount());
    hash.Add(manager.FirstBounceFrame());
    return hash.Value();
}

std::string Hex(std::uint64_t value)
{
    // Two characters of prefix, 16 digits, three of suffix and the terminator make 22, so 24 is
    // enough. Zero padding keeps the form of the table's literals, as in the StepLimit row.
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llxULL", static_cast<unsigned long long>(value));
    return text;
}

// clang-format off
const ChecksumCase kCases[] = {
    // name            mph    deg   back    side   sideDeg mass   loft  club m/s conf  weather                                   grass   beyond from, kind  tee y  checksum
    {"Driver",         171.5, 10.4, 2545.0,    0.0,  0.0, 198.0,  9.5, 0.0f,  0.0f, kCalm,                                     kNormal,  -1.0, kNormal, kTeeY, 0x791c92f689ab1df5ULL},
    {"DriverLowSpin",  165.0,  9.0, 1800.0,    0.0,  0.0, 198.0,  9.5, 0.0f,  0.0f, kCalm,                                     kFirm,    -1.0, kNormal, kTeeY, 0x75fa9eb72d357c12ULL},
    {"DriverSlice",    160.0, 12.0, 3100.0,  900.0,  2.5, 198.0, 10.5, 0.0f,  0.0f, kCalm,                                     kNormal,  -1.0, kNormal, kTeeY, 0x34316ad2d8ff3b3fULL},
    {"DriverMeasured", 171.5, 10.4, 2545.0, -250.0, -1.0, 198.0,  9.5, 50.0f, 0.9f, kCalm,                                     kNormal,  -1.0, kNormal, kTeeY, 0xc0b77ee14528c0a2ULL},
    {"3Wood",          158.0, 11.0, 3500.0,  200.0,  0.0, 208.0, 13.0, 0.0f,  0.0f, kCalm,                                     kNormal,  -1.0, kNormal, kTeeY, 0xb00593878b67644fULL},
    {"2Hybrid",        146.0, 12.0, 4200.0, -300.0,  0.0, 217.0, 14.0, 0.0f,  0.0f, kCalm,                                     kSoft,    -1.0, kNormal, kTeeY, 0x90bab92b1cb49571ULL},
    {"5Iron",          132.0, 14.5, 5200.0,    0.0,  0.0, 256.0, 27.0, 0.0f,  0.0f, {0.0, 70.0, 50.0, 29.92, 12.0, 90.0},  kNormal,  -1.0, kNormal, kTeeY, 0x31b4d920b268081dULL},
    {"6Iron",          126.0, 15.5, 6100.0,    0.0,  0.0, 263.0, 30.0, 0.0f,  0.0f, {0.0, 70.0, 50.0, 29.92, 15.0, 270.0}, kNormal,  -1.0, kNormal, kTeeY, 0x71f9ff8a953f173aULL},
    {"7Iron",          120.0, 16.3, 7000.0,    0.0,  0.0, 270.0, 34.0, 0.0f,  0.0f, {0.0, 70.0, 50.0, 29.92, 10.0, 0.0},   kNormal,  -1.0, kNormal, kTeeY, 0xffeb1528c56e021aULL},
    {"7IronCross",     120.0, 16.3, 7000.0,  400.0,  1.0, 270.0, 34.0, 0.0f,  0.0f, {0.0, 70.0, 50.0, 29.92, 8.0, 225.0},  kNormal,  -1.0, kNormal, kTeeY, 0x9e1d5cc9f288ceafULL},
    {"9Iron",          109.0, 20.5, 8200.0,    0.0,  0.0, 284.0, 42.0, 0.0f,  0.0f, kCalm,                                     kGreen,   -1.0, kNormal, kTeeY, 0xb73ccd821e01d55aULL},
    {"PitchingWedge",  102.0, 24.0, 9000.0,    0.0,  0.0, 290.0, 46.0, 0.0f,  0.0f, kCalm,                                     kNormal,  -1.0, kNormal, kTeeY, 0xe1851aed2aedc374ULL},
    {"WedgeHighSpin",   90.0, 28.0, 10500.0,   0.0,  0.0, 295.0, 52.0, 0.0f,  0.0f, kCalm,                                     kSoft,    -1.0, kNormal, kTeeY, 0x464e2b4232f3d842ULL},
    {"MountainHeat",   150.0, 12.0, 3000.0,    0.0,  0.0, 208.0, 13.0, 0.0f,  0.0f, {5000.0, 95.0, 20.0, 29.5, 0.0, 0.0},  kNormal,  -1.0, kNormal, kTeeY, 0x9856bc72def9f82fULL},
    {"ColdDamp",       150.0, 12.0, 3000.0,    0.0,  0.0, 208.0, 13.0, 0.0f,  0.0f, {0.0, 40.0, 90.0, 30.3, 5.0, 45.0},    kNormal,  -1.0, kNormal, kTeeY, 0xd74d73f9d7f428b7ULL},
    {"PitchOnGreen",    60.0, 25.0, 4000.0,    0.0,  0.0, 290.0, 46.0, 0.0f,  0.0f, kCalm,                                     kNormal,  60.0, kGreen,  kTeeY, 0xd08a5bcef9c23023ULL},
    {"RunOntoFirm",    140.0,  8.0, 2500.0,    0.0,  0.0, 256.0, 24.0, 0.0f,  0.0f, kCalm,                                     kSoft,   500.0, kFirm,   kTeeY, 0xedb5a568e62bb04aULL},
    {"LowBoostedLift", 110.0,  6.0, 2000.0,    0.0,  0.0, 270.0, 34.0, 0.0f,  0.0f, kCalm,                                     kFirm,    -1.0, kNormal, kTeeY, 0xf88c5f002ce752b6ULL},
    {"LevelRoll",       45.0,  0.0,    0.0,    0.0,  0.0, 270.0, 34.0, 0.0f,  0.0f, kCalm,                                     kNormal,  -1.0, kNormal, kTeeY, 0x58d9af0ad3edd139ULL},
    {"OnTheGround",    100.0, 15.0, 3000.0,    0.0,  0.0, 270.0, 34.0, 0.0f,  0.0f, kCalm,                                     kNormal,  -1.0, kNormal, 0.01f, 0x366e4dab9a7c3423ULL},
    {"ImpossibleSpin",  12.0, 30.0, 12000.0,   0.0,  0.0, 270.0, 34.0, 0.0f,  0.0f, kCalm,                                     kNormal,  -1.0, kNormal, kTeeY, 0xece80296a90c1d48ULL},
    {"StepLimit",     1000.0, 89.0,    0.0,    0.0,  0.0, 270.0, 34.0, 0.0f,  0.0f, kCalm,                                     kNormal,  -1.0, kNormal, kTeeY, 0x008ca4efb73b83feULL},
};
// clang-format on

void PrintTo(const ChecksumCase& c, std::ostream* out) { *out << c.name; }

class FlightChecksumTest : public ::testing::TestWithParam<ChecksumCase>
{
  protected:
    void SetUp() override { engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning); }
    // The level is global to the process, so it is put back to Info for the tests that follow.
    void TearDown() override { engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info); }
};

TEST_P(FlightChecksumTest, EveryBitOfTheFlightIsUnchanged)
{
    const ChecksumCase& c = GetParam();
    GrassModel grass;
    // A negative distance means one kind everywhere, but passed on as it is, x >= -1 would hold
    // from the tee onwards and choose the second kind. 1e30 ft is a distance no flight reaches.
    GrassBeyondService service(grass, c.beyondFromFeet < 0.0 ? 1e30 : c.beyondFromFeet, c.beyond);
    CBallFlightManager manager;
    // The manager gets pointers and the flight call takes no grass of its own, so both objects
    // have to outlive the flight.
    manager.Init(&grass, &service);
    const std::uint64_t actual = FlightChecksum(c, manager, grass);
    // Compared as text so that a failure prints both values in hex, in the form the table uses.
    // The fixed width makes the texts equal exactly when the numbers are.
    EXPECT_EQ(Hex(actual), Hex(c.expected));
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Launches, FlightChecksumTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChecksumCase>& info) { return info.param.name; });

// One manager flying the whole table in turn gives each flight the checksum of a fresh one: no
// state of a flight leaks into the next.
TEST(FlightChecksumSequenceTest, FlightsInTurnMatchFreshFlights)
{
    // This test has no fixture, so it lowers the log output and restores it by itself.
    engine::EngineLog::SetMinimumLevel(engine::LogLevel::Warning);
    CBallFlightManager manager;
    for (const ChecksumCase& c : kCases)
    {
        GrassModel grass;
        GrassBeyondService service(grass, c.beyondFromFeet < 0.0 ? 1e30 : c.beyondFromFeet, c.beyond);
        // Needed on every pass: the grass and service of the previous pass are already destroyed.
        // The manager itself is kept on purpose, so that 9Iron, for example, flies in calm air
        // right after the cross wind of 7IronCross.
        manager.Init(&grass, &service);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch and makes sure
        // the log level below is restored.
        EXPECT_EQ(Hex(FlightChecksum(c, manager, grass)), Hex(c.expected)) << c.name;
    }
    engine::EngineLog::SetMinimumLevel(engine::LogLevel::Info);
}

} // namespace
} // namespace simulation
