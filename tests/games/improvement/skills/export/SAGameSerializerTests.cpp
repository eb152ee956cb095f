/*
 * Exports targets with SAGameSerializer into a temporary folder and reads the XML back to check
 * file names, keys, order and exact float values. SAGameSerializerTest owns the folder and builds
 * targets whose shots carry records from Flight, and Read turns a written file into keys and
 * values. Serialize groups shots by rounded distance, writes the files below the SA Export
 * subfolder and leaves itself empty, so one serializer can take several games. Rounding, float
 * text and an empty series are checked directly, without writing a file.
 */
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/skills/export/SAGameSerializer.h"
#include "games/improvement/skills/export/ShotsXmlData.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "support/ReadFile.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace games
{
namespace
{

namespace fs = std::filesystem;

struct ReadItem
{
    std::string key;
    // Kept beside the parsed number because the tests also check the spelling, such as "0" for an
    // empty average.
    std::string valueText;
    float value = 0.0f;
};

/// A file as a standard XML reader sees it: the series name and its items.
struct ReadDocument
{
    // False when the file does not load or has no Series. The items are then empty, so a size
    // check fails before anything is indexed.
    bool ok = false;
    std::string seriesName;
    std::vector<ReadItem> items;
};

ReadDocument Read(const fs::path& file)
{
    ReadDocument read;
    pugi::xml_document document;
    if (!document.load_file(file.c_str()))
        return read;
    // pugixml hands back null nodes for missing elements, and calls on those are harmless, so the
    // chain needs no checks in between.
    const pugi::xml_node series = document.child("CategoryDataset").child("Series");
    read.ok = static_cast<bool>(series);
    read.seriesName = series.attribute("name").value();
    for (const pugi::xml_node item : series.children("Item"))
    {
        const std::string text = item.child("Value").text().get();
        // Items keep their order in the document. A missing Key or Value becomes an empty text,
        // and an empty text parses as 0.
        read.items.push_back({item.child("Key").text().get(), text, std::strtof(text.c_str(), nullptr)});
    }
    return read;
}

// Gives each field its own value for a seed, so a swapped column shows up. Divisions such as seed
// / 7 and seed / 3 produce floats with long decimal texts, which put the exact read-back to the
// test.
std::shared_ptr<simulation::TFlightData> Flight(int id, float seed)
{
    auto flight = std::make_shared<simulation::TFlightData>();
    flight->esnShotId = id;
    flight->clubSpeed = 80.0f + seed;
    flight->totalSpeedMPH = 110.3f + seed;
    flight->launchAngle = 18.25f + seed / 10.0f;
    flight->horizontalAngle = -1.7f + seed / 7.0f;
    flight->sideSpin = -350.0f + seed;
    flight->backSpin = 6400.1f - seed;
    flight->totalSpin = 6410.9f - seed;
    flight->descentAngle = 44.4f + seed / 3.0f;
    flight->carry = 140.13f + seed;
    flight->offline = -4.2f + seed / 9.0f;
    flight->maxHeight = 28.6f + seed / 11.0f;
    return flight;
}

class SAGameSerializerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        _folder = fs::temp_directory_path() / ("morvane-sa-export-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left. The folder is not created here, so the
        // serializer has to make it.
        fs::remove_all(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    /// A target at `distance` with one shot per distance to pin.
    SkillAssessmentTargetSetup Target(float distance, const std::vector<float>& toPin)
    {
        SkillAssessmentTargetSetup target(distance, simulation::Club::UndefinedClubInfo());
        for (const float dtp : toPin)
        {
            // Counts on across all targets of a test, so each shot gets its own id and seed.
            ++_shots;
            // The three numbers differ on purpose: 3 yards to the pin gives 1 and -1.5, so
            // exporting the wrong one would be noticed.
            target.AddShot(std::make_shared<SkillAssessmentShotData>(dtp, dtp / 3.0f, -dtp / 2.0f,
                                                                     Flight(_shots, static_cast<float>(_shots))));
        }
        return target;
    }

    // The serializer is given the parent folder and adds this subfolder itself.
    [[nodiscard]] fs::path Export() const { return _folder / "SA Export"; }

    fs::path _folder;
    int _shots = 0;
};

TEST_F(SAGameSerializerTest, AThreeTargetGameWritesNineFilesThatReadBackValueByValue)
{
    std::vector<SkillAssessmentTargetSetup> targets{Target(60.0f, {3.5f, 12.25f, 0.75f}),
                                                    Target(100.0f, {20.0f, 8.125f, 16.5f}),
                                                    Target(150.0f, {1.1f, 30.3f, 14.9f})};
    // What the game shows; the writer computes a target the same way.
    std::vector<std::pair<float, float>> averages;
    // Worked out before the export, to be compared with the two average files at the end.
    for (SkillAssessmentTargetSetup& target : targets)
        averages.emplace_back(target.AvgDistanceToPin(), target.AvgOffline());
    SAGameSerializer serializer(_folder);
    serializer.Serialize(targets);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Export()))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified. Sorting is by text, which puts 100 and 150 before 60.
    std::sort(names.begin(), names.end());
    // One file for all shots, two for the averages and two for each of the three distances make
    // nine.
    EXPECT_EQ(names, (std::vector<std::string>{"AllShotData.xml", "SAAverageDTP.xml", "SAAverageOffline.xml",
                                               "SADTP100Yards.xml", "SADTP150Yards.xml", "SADTP60Yards.xml",
                                               "SAOffline100Yards.xml", "SAOffline150Yards.xml",
                                               "SAOffline60Yards.xml"}));

    // Read as raw bytes, since the XML reader would swallow the byte order mark checked next.
    const std::string raw = test::ReadFile(Export() / "AllShotData.xml");
    // rfind with position 0 matches only at the very start of the file, so the mark must be the
    // first thing in it.
    EXPECT_EQ(raw.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << raw.substr(0, 60);
    EXPECT_EQ(raw.find("xmlns"), std::string::npos);

    const ReadDocument all = Read(Export() / "AllShotData.xml");
    ASSERT_TRUE(all.ok);
    EXPECT_EQ(all.seriesName, "Series 1");
    // Must stop the test on failure, because the loops below index up to item 107.
    ASSERT_EQ(all.items.size(), 9u * 12u) << "twelve values per kept shot";
    // Keys and values pair up by position, so SizeSpin is checked against sideSpin and Azimuth
    // against horizontalAngle. A change in one list needs the same change in the other.
    const char* keys[] = {"Station",  "ClubHeadSpeed", "BallSpeed",    "LaunchAngle", "Azimuth", "SizeSpin",
                          "BackSpin", "TotalSpin",     "DescentAngle", "Carry",       "Offline", "PeakHeight"};
    const int stations[] = {60, 100, 150};
    // Runs on through the whole file: targets in game order, then their shots, then the twelve
    // keys.
    std::size_t at = 0;
    for (std::size_t t = 0; t < targets.size(); ++t)
        for (const auto& shot : targets[t].Shots())
        {
            // Can be dereferenced because the fixture's Target gives each shot a flight record.
            const simulation::TFlightData& f = *shot->ShotFlightData();
            const float values[] = {static_cast<float>(stations[t]),
                                    f.clubSpeed, f.totalSpeedMPH, f.launchAngle, f.horizontalAngle, f.sideSpin,
                                    f.backSpin, f.totalSpin, f.descentAngle, f.carry, f.offline, f.maxHeight};
            for (std::size_t k = 0; k < 12; ++k, ++at)
            {
                EXPECT_EQ(all.items[at].key, keys[k]);
                // Exactly the same single-precision value, not merely close.
                EXPECT_EQ(all.items[at].value, values[k]) << keys[k] << " written as " << all.items[at].valueText;
            }
        }

    for (std::size_t t = 0; t < targets.size(); ++t)
    {
        // File names carry the rounded distance as a whole number, so 60.0 becomes "60".
        const std::string d = std::to_string(stations[t]);
        const ReadDocument dtp = Read(Export() / ("SADTP" + d + "Yards.xml"));
        const ReadDocument offline = Read(Export() / ("SAOffline" + d + "Yards.xml"));
        ASSERT_EQ(dtp.items.size(), 3u);
        ASSERT_EQ(offline.items.size(), 3u);
        for (std::size_t s = 0; s < 3; ++s)
        {
            const auto& shot = targets[t].Shots()[s];
            // Swings are numbered from 1, in the order the target holds its shots.
            EXPECT_EQ(dtp.items[s].key, "Swing " + std::to_string(s + 1));
            EXPECT_EQ(dtp.items[s].value, shot->DistanceToPin());
            EXPECT_EQ(offline.items[s].key, "Swing " + std::to_string(s + 1));
            EXPECT_EQ(offline.items[s].value, shot->ShotFlightData()->offline);
        }
    }

    const ReadDocument avgDtp = Read(Export() / "SAAverageDTP.xml");
    const ReadDocument avgOffline = Read(Export() / "SAAverageOffline.xml");
    ASSERT_EQ(avgDtp.items.size(), 3u);
    ASSERT_EQ(avgOffline.items.size(), 3u);
    for (std::size_t t = 0; t < 3; ++t)
    {
        EXPECT_EQ(avgDtp.items[t].key, std::to_string(stations[t]));
        // Exact equality again: the average must come from the same calculation and survive the
        // trip through text.
        EXPECT_EQ(avgDtp.items[t].value, averages[t].first);
        EXPECT_EQ(avgOffline.items[t].key, std::to_string(stations[t]));
        EXPECT_EQ(avgOffline.items[t].value, averages[t].second);
    }
    // Serialize leaves the writer empty for the next game.
    EXPECT_EQ(serializer.AllShots().Count(), 0u);
    EXPECT_TRUE(serializer.DTPByDistance().empty());
}

TEST_F(SAGameSerializerTest, TargetsOfTheSameRoundedDistanceShareTheirFilesAndCountOn)
{
    // 150.4 rounds to 150 as well.
    std::vector<SkillAssessmentTargetSetup> targets{Target(150.0f, {1.0f, 2.0f, 3.0f}),
                                                    Target(100.0f, {}),
                                                    Target(150.4f, {4.0f, 5.0f, 6.0f})};
    SAGameSerializer(_folder).Serialize(targets);
    const ReadDocument dtp = Read(Export() / "SADTP150Yards.xml");
    // Both 150 yard targets land in one file. The second continues at Swing 4 and does not replace
    // the first three.
    ASSERT_EQ(dtp.items.size(), 6u);
    for (std::size_t s = 0; s < 6; ++s)
    {
        EXPECT_EQ(dtp.items[s].key, "Swing " + std::to_string(s + 1));
        // The distances to pin were chosen as 1 to 6, so the value shows that the order was kept.
        EXPECT_EQ(dtp.items[s].value, static_cast<float>(s + 1));
    }
    EXPECT_EQ(Read(Export() / "SAOffline150Yards.xml").items.size(), 6u);
    // A target without shots adds only its two averages, both 0.
    EXPECT_FALSE(fs::exists(Export() / "SADTP100Yards.xml"));
    const ReadDocument averages = Read(Export() / "SAAverageDTP.xml");
    // Averages are not merged like the shots: each target keeps its own item, so the key 150
    // appears twice.
    ASSERT_EQ(averages.items.size(), 3u);
    EXPECT_EQ(averages.items[0].key, "150");
    EXPECT_EQ(averages.items[1].key, "100");
    EXPECT_EQ(averages.items[1].valueText, "0");
    EXPECT_EQ(averages.items[2].key, "150");
}

TEST(SAGameSerializerDistance, RoundsHalfToEvenForKeysAndFileNames)
{
    // The halves decide: 100.5 goes down to 100 and 101.5 up to 102, each to the even neighbour.
    // Plain rounding up at half would give 101 for the first.
    const std::pair<float, int> cases[] = {{109.3613f, 109}, {100.5f, 100}, {101.5f, 102}, {59.6f, 60}, {150.0f, 150}};
    for (const auto& [yards, rounded] : cases)
    {
        EXPECT_EQ(SAGameSerializer::RoundedDistance(yards), rounded) << yards;
        // Nothing is written to this path, as Serialize is not called.
        SAGameSerializer serializer(fs::path("unused"));
        serializer.AddDTPValue(1.0f, SAGameSerializer::RoundedDistance(yards));
        ASSERT_EQ(serializer.DTPByDistance().size(), 1u);
        EXPECT_EQ(serializer.DTPByDistance()[0].first, rounded);
    }
}

TEST(ShotsXmlDataFloat, WritesTheShortestTextThatReadsBackTheSameFloat)
{
    // The exponent form uses a capital E with a sign. Infinity and not-a-number have the spellings
    // of the XML Schema float type.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},       {-4.2f, "-4.2"},     {150.0f, "150"},
        {1e10f, "1E+10"},    {1.17549435e-38f, "1.1754944E-38"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ShotsXmlData::FormatFloat(value), text);
    // Here only the read-back counts. 16777217 has no float of its own and is already 16777216
    // when it gets here. NaN is left out because it never equals itself, and -0.0 equals 0.0, so
    // its sign is not checked.
    for (const float value : {16777217.0f, 0.3333333f, 6400.1f, 43.1419f, 3.40282347e+38f, -0.0f})
    {
        const std::string text = ShotsXmlData::FormatFloat(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

TEST(ShotsXmlDataDocument, AnEmptySeriesIsWrittenWithItsName)
{
    const std::string xml = ShotsXmlData().ToXml();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str()));
    const pugi::xml_node series = document.child("CategoryDataset").child("Series");
    ASSERT_TRUE(series);
    EXPECT_STREQ(series.attribute("name").value(), "Series 1");
    // The element has no children at all, yet it must exist and carry its name.
    EXPECT_FALSE(series.first_child());
}

TEST_F(SAGameSerializerTest, AShotWithoutItsFlightRecordIsLeftOutOfTheShotFiles)
{
    SkillAssessmentTargetSetup target = Target(80.0f, {2.0f, 9.0f});
    // Has a distance to pin but no flight record, and is left out of the distance file as well as
    // the offline file.
    target.AddShot(std::make_shared<SkillAssessmentShotData>(4.0f, 1.0f, 1.0f, nullptr));
    // (2 + 9 + 4) / 3 = 5; without the third shot it would be 5.5.
    const float average = target.AvgDistanceToPin();
    std::vector<SkillAssessmentTargetSetup> targets{target};
    SAGameSerializer(_folder).Serialize(targets);
    // Two kept shots with twelve values each.
    EXPECT_EQ(Read(Export() / "AllShotData.xml").items.size(), 24u);
    EXPECT_EQ(Read(Export() / "SADTP80Yards.xml").items.size(), 2u);
    EXPECT_EQ(Read(Export() / "SAOffline80Yards.xml").items.size(), 2u);
    const ReadDocument averages = Read(Export() / "SAAverageDTP.xml");
    ASSERT_EQ(averages.items.size(), 1u);
    EXPECT_EQ(averages.items[0].value, average) << "the target's average still counts every shot";
}

TEST_F(SAGameSerializerTest, AFileThatCannotBeWrittenIsSkippedAndALaterGameOverwritesByName)
{
    // A folder where the all-shots file should go makes that one file fail.
    fs::create_directories(Export() / "AllShotData.xml");
    std::vector<SkillAssessmentTargetSetup> first{Target(60.0f, {1.0f}), Target(100.0f, {2.0f})};
    // The same serializer is used for both games, so anything left over from the first would show
    // in the second.
    SAGameSerializer serializer(_folder);
    serializer.Serialize(first);
    // The failed write neither removes nor replaces the folder in its way, and Serialize carries
    // on.
    EXPECT_TRUE(fs::is_directory(Export() / "AllShotData.xml"));
    EXPECT_EQ(Read(Export() / "SADTP60Yards.xml").items.size(), 1u) << "the other files are still written";
    EXPECT_EQ(Read(Export() / "SAAverageOffline.xml").items.size(), 2u);

    // Frees the name, so the second game can write this file.
    fs::remove_all(Export() / "AllShotData.xml");
    std::vector<SkillAssessmentTargetSetup> second{Target(100.0f, {7.0f, 8.0f})};
    serializer.Serialize(second);
    const ReadDocument dtp100 = Read(Export() / "SADTP100Yards.xml");
    // Three items would mean that the first game's shot of 2 yards was still held.
    ASSERT_EQ(dtp100.items.size(), 2u) << "replaced, not appended";
    EXPECT_EQ(dtp100.items[0].value, 7.0f);
    EXPECT_EQ(Read(Export() / "SADTP60Yards.xml").items.size(), 1u) << "a distance not played stays";
    // Only the second game's two shots, 2 x 12 values; the first game's shots would make it 48.
    EXPECT_EQ(Read(Export() / "AllShotData.xml").items.size(), 24u);
    EXPECT_EQ(Read(Export() / "SAAverageDTP.xml").items.size(), 1u);
}

} // namespace
} // namespace games
