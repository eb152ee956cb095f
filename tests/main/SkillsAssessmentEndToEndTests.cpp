#include "support/AccountServiceRun.h"
#include "support/ExecutableRun.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

/// The "name=value" words of a printed line, values as floats.
std::map<std::string, float> Values(const std::string& line)
{
    std::map<std::string, float> values;
    std::istringstream words(line);
    for (std::string word; words >> word;)
        if (const auto eq = word.find('='); eq != std::string::npos)
            values[word.substr(0, eq)] = std::strtof(word.c_str() + eq + 1, nullptr);
    return values;
}

struct XmlItem
{
    std::string key;
    float value = 0.0f;
};

/// A file of the export as a standard XML reader sees it; empty when it does not parse.
std::vector<XmlItem> ReadXml(const fs::path& file)
{
    std::vector<XmlItem> items;
    pugi::xml_document document;
    if (!document.load_file(file.c_str()))
        return items;
    for (const pugi::xml_node item : document.child("CategoryDataset").child("Series").children("Item"))
        items.push_back({item.child("Key").text().get(), std::strtof(item.child("Value").text().get(), nullptr)});
    return items;
}

/// Three targets (60, 100 and 150 yards) of four shots each, three kept, played with the emulated
/// launch monitor: a replay, a return to the previous shot, a proceed by button and one by the
/// countdown, the last target ending on the results.
class SkillsAssessmentRun : public test::AccountServiceRun
{
  protected:
    static constexpr int kDistances[3] = {60, 100, 150};

    /// A swing towards target `target`; the third of each target flies long (the one dropped) and
    /// no two swings are alike (the unit turns away a repeated launch).
    std::string Swing(int target)
    {
        ++_swings;
        static constexpr int kMph[3] = {60, 77, 100};
        static constexpr int kLaunch[3] = {30, 25, 20};
        const int mph = kMph[target] + (_swings % 3 == 0 ? 14 : _swings % 2);
        const int side = (_swings % 2 == 0 ? 1 : -1) * (80 + 30 * (_swings % 4));
        return "shot " + std::to_string(mph) + " " + std::to_string(kLaunch[target]) + " 0 " +
               std::to_string(7000 - 900 * target + 10 * _swings) + " " + std::to_string(side) +
               "\nwait-state WATCH_SHOT 5\n";
    }
    std::string Shot(int target) { return Swing(target) + "wait-state TAKE_SHOT 30\n"; }
    /// A target's last swing: shots lock and the popup comes 3.5 s after the hit result.
    std::string LastShot(int target)
    {
        return Swing(target) + "wait-improvement popup-pending 20\nexpect-improvement locked waiting\n"
                               "wait-improvement no-popup-pending 10\nexpect-popup-countdown 10\n";
    }

    std::string Game()
    {
        std::string script = "sa-targets 3\nsa-target 1 60 PW\nsa-target 2 100 9 IRON\nsa-target 3 150 7 IRON\n"
                             "sa-shots 4 3\nsa-apply\nwait-state TAKE_SHOT 10\nexpect-improvement-point 1 1\n"
                             "print-sa-panel\n";
        // Target 1: a replay counts nothing; the popup's return-to-previous-shot lets the last shot be
        // hit again.
        script += Shot(0) + "print-sa-panel\n" + Shot(0) +
                  "improvement replay\nwait-state WATCH_SHOT 5\nwait-state TAKE_SHOT 30\nexpect-improvement-point 1 3\n" +
                  Shot(0) + LastShot(0) + "sa-popup previous-shot\nexpect-improvement-point 1 4\nwait-state TAKE_SHOT 10\n" +
                  LastShot(0) + "sa-popup proceed\nexpect-improvement-point 2 1\n";
        // Target 2: left to the countdown, which proceeds after 10 s.
        script += Shot(1) + Shot(1) + Shot(1) + LastShot(1) +
                  "seconds 4\nexpect-popup-countdown 6\nexpect-improvement-point 2 4\nseconds 6.2\n"
                  "expect-improvement-point 3 1\n";
        // Target 3 ends the game: no popup, the export and the results.
        script += Shot(2) + Shot(2) + Shot(2) + Swing(2) +
                  "wait-improvement completed 20\nexpect-improvement locked no-popup-pending\nwait-state GAME_OVER 20\n"
                  "seconds 1\nprint-sa-targets\n";
        return script;
    }

    static std::string Pages()
    {
        return "print-sa-results\nsa-results next\nprint-sa-results\nsa-results next\nprint-sa-results\n"
               "sa-results next\nprint-sa-results\n";
    }

    /// The printed game against the files of the export, value by value.
    void ExpectExportMatches(const std::string& output)
    {
        const std::vector<std::string> targets = LinesStartingWith(output, "sa-game-target ");
        const std::vector<std::string> shots = LinesStartingWith(output, "sa-game-shot ");
        ASSERT_EQ(targets.size(), 3u) << output;
        ASSERT_EQ(shots.size(), 9u) << "three kept shots per target\n" << output;
        const fs::path folder = Dir() / "data" / "SA Export";
        const std::vector<XmlItem> all = ReadXml(folder / "AllShotData.xml");
        ASSERT_EQ(all.size(), 9u * 12u);
        const char* keys[] = {"ClubHeadSpeed", "BallSpeed", "LaunchAngle", "Azimuth",  "SizeSpin", "BackSpin",
                              "TotalSpin",     "DescentAngle", "Carry",   "Offline", "PeakHeight"};
        for (std::size_t s = 0; s < 9; ++s)
        {
            const std::map<std::string, float> shot = Values(shots[s]);
            const int distance = kDistances[s / 3];
            EXPECT_EQ(all[12 * s].key, "Station");
            EXPECT_EQ(all[12 * s].value, static_cast<float>(distance));
            for (std::size_t k = 0; k < 11; ++k)
            {
                EXPECT_EQ(all[12 * s + 1 + k].key, keys[k]);
                EXPECT_EQ(all[12 * s + 1 + k].value, shot.at(keys[k])) << keys[k] << " of shot " << s;
            }
            const std::string d = std::to_string(distance);
            const std::vector<XmlItem> dtp = ReadXml(folder / ("SADTP" + d + "Yards.xml"));
            const std::vector<XmlItem> offline = ReadXml(folder / ("SAOffline" + d + "Yards.xml"));
            ASSERT_EQ(dtp.size(), 3u) << d;
            ASSERT_EQ(offline.size(), 3u) << d;
            EXPECT_EQ(dtp[s % 3].key, "Swing " + std::to_string(s % 3 + 1));
            EXPECT_EQ(dtp[s % 3].value, shot.at("to-pin"));
            EXPECT_EQ(offline[s % 3].value, shot.at("Offline"));
        }
        const std::vector<XmlItem> averageDtp = ReadXml(folder / "SAAverageDTP.xml");
        const std::vector<XmlItem> averageOffline = ReadXml(folder / "SAAverageOffline.xml");
        ASSERT_EQ(averageDtp.size(), 3u);
        ASSERT_EQ(averageOffline.size(), 3u);
        for (std::size_t t = 0; t < 3; ++t)
        {
            const std::map<std::string, float> target = Values(targets[t]);
            EXPECT_EQ(averageDtp[t].key, std::to_string(kDistances[t]));
            EXPECT_EQ(averageDtp[t].value, target.at("avg-to-pin"));
            EXPECT_EQ(averageOffline[t].value, target.at("avg-offline"));
        }
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
            ++files;
        EXPECT_EQ(files, 9u);
    }

    /// The scored game: hits within 15 yards, the third of the first target's shots was dropped.
    void ExpectScored(const std::string& output)
    {
        const std::vector<std::string> panels = LinesStartingWith(output, "sa-panel ");
        ASSERT_GE(panels.size(), 2u) << output;
        EXPECT_EQ(panels[0], "sa-panel target=60 YD; shot=Shot 1 of 4; to-pin=--; handicap=--; buttons=hidden");
        EXPECT_EQ(panels[1].rfind("sa-panel target=60 YD; shot=Shot 2 of 4; to-pin=", 0), 0u) << panels[1];
        EXPECT_NE(panels[1].find("buttons=shown"), std::string::npos) << panels[1];
        const std::vector<std::string> huds = LinesStartingWith(output, "sa-hud ");
        ASSERT_GE(huds.size(), 2u);
        EXPECT_EQ(huds[0], "sa-hud Target 1 of 3; distance=60 YD; accuracy=-; hits=0/4; misses=0");
        // One shot in: its hit or miss counted, the accuracy a whole percentage.
        EXPECT_TRUE(huds[1] == "sa-hud Target 1 of 3; distance=60 YD; accuracy=100%; hits=1/4; misses=0" ||
                    huds[1] == "sa-hud Target 1 of 3; distance=60 YD; accuracy=0%; hits=0/4; misses=1")
            << huds[1];
        int hits = 0;
        for (const std::string& line : LinesStartingWith(output, "sa-game-shot "))
        {
            const std::map<std::string, float> shot = Values(line);
            EXPECT_EQ(shot.at("hit") == 1.0f, shot.at("to-pin") <= 15.0f) << line;
            hits += static_cast<int>(shot.at("hit"));
        }
        EXPECT_GT(hits, 0) << "the swings are aimed at the greens";
        // The popup after each target but the last (twice for the first: previous shot), the second
        // one checked again while it counted down.
        EXPECT_EQ(LinesStartingWith(output, "popup Next Up: Target 2 | 100 | ").size(), 2u) << output;
        EXPECT_EQ(LinesStartingWith(output, "popup Next Up: Target 3 | 150 | ").size(), 2u) << output;
        EXPECT_EQ(LinesStartingWith(output, "popup Next Up: Target 3 | 150 | 7 IRON | :6").size(), 1u) << output;
    }

  private:
    int _swings = 0;
};

TEST_F(SkillsAssessmentRun, AGuestPlaysThreeTargetsFromTheMainMenuWithTheExportAndResults)
{
    std::string script = "wait-scene MainNew 10\nwait-database\n" + test::kContinueAsGuest +
                         "expect-device connected 30\nseconds 1\n"
                         "click MainMenuCanvas/Modes/ImprovementCard/SkillsAssessmentButton\n"
                         "wait-scene RidadazAzedeZeravi 30\nwait-state OPTIONS 20\nseconds 1\n";
    script += Game() + Pages();
    // A repeat plays the same targets again from the first, without the setup screen.
    script += "sa-results close\nimprovement repeat\nwait-state TAKE_SHOT 20\nexpect-improvement-point 1 1\n"
              "expect-improvement running ready free\nprint-sa-panel\nimprovement exit-popup\nimprovement exit\n"
              "wait-scene MainNew 20\nquit\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ExpectScored(run.output);
    ExpectExportMatches(run.output);

    const std::vector<std::string> pages = LinesStartingWith(run.output, "sa-results page ");
    ASSERT_EQ(pages.size(), 4u) << run.output;
    EXPECT_EQ(pages[0].rfind("sa-results page 1/4:", 0), 0u) << pages[0];
    EXPECT_EQ(pages[3].rfind("sa-results page 4/4:", 0), 0u) << pages[3];
    const std::vector<std::string> panels = LinesStartingWith(run.output, "sa-panel ");
    EXPECT_EQ(panels.back(), "sa-panel target=60 YD; shot=Shot 1 of 4; to-pin=--; handicap=--; buttons=hidden");
}

TEST_F(SkillsAssessmentRun, ASignedInGameIsStoredAndReopensFromTheSessionHistory)
{
    auto account = MakeAccount("ann", "e2e-session-SECRET-ann");
    // The history lists the shots of the user's own launch-monitor id.
    account.user = {{"partner-keys", {{"morvane-id", "M-ann"}}}};
    server.AddAccount(account);
    std::string script = "wait-scene MainNew 10\nwait-database\nwait-online\nseconds 1\nlogin ann " +
                         std::string(kPassword) + "\nexpect-user ann\nwait-text Show this screen after signing in\n" +
                         test::kCloseProfileSelection + "expect-device connected 30\nrange skills-assessment\nwait-state OPTIONS 20\nseconds 1\n";
    script += Game() + "print-stored-improvements\nprint-stored-sa-shots\n" + Pages();
    script += "sa-results close\nimprovement exit\nwait-scene MainNew 20\nseconds 1\nwait-pushed 60\n"
              "open-history\nseconds 3\nhistory-tab games\nexpect-history-rows 1\nhistory-result 1\nseconds 1\n" +
              Pages() + "quit\n";
    const auto run = RunScript(script);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ExpectScored(run.output);
    ExpectExportMatches(run.output);

    // One sub-activity per target under the main activity, each with its three kept shots.
    const std::vector<std::string> stored = LinesStartingWith(run.output, "stored activity ");
    ASSERT_EQ(stored.size(), 4u) << run.output;
    const std::string mainId = stored[0].substr(16, stored[0].find(' ', 16) - 16);
    for (std::size_t t = 1; t <= 3; ++t)
        EXPECT_NE(stored[t].find("type 103/201 parent " + mainId + " kept shots 3"), std::string::npos) << stored[t];

    // The shot columns: hit, distance to pin and offsets as scored, the target's distance on its row.
    const std::vector<std::string> rows = LinesStartingWith(run.output, "stored sa-shot ");
    const std::vector<std::string> shots = LinesStartingWith(run.output, "sa-game-shot ");
    ASSERT_EQ(rows.size(), 9u) << run.output;
    ASSERT_EQ(shots.size(), 9u);
    for (std::size_t s = 0; s < 9; ++s)
    {
        const std::map<std::string, float> row = Values(rows[s]);
        const std::map<std::string, float> shot = Values(shots[s]);
        EXPECT_EQ(row.at("distance"), static_cast<float>(kDistances[s / 3])) << rows[s];
        EXPECT_EQ(row.at("hit"), shot.at("hit")) << rows[s];
        // The store keeps seven significant digits.
        EXPECT_NEAR(row.at("score"), shot.at("to-pin"), 1e-4f) << rows[s];
        EXPECT_NEAR(row.at("x"), shot.at("left-right"), 1e-4f) << rows[s];
        EXPECT_NEAR(row.at("y"), shot.at("short-long"), 1e-4f) << rows[s];
    }

    // Four pages live, the same four again from the stored rows.
    const std::vector<std::string> pages = LinesStartingWith(run.output, "sa-results page ");
    ASSERT_EQ(pages.size(), 8u) << run.output;
    for (std::size_t page = 0; page < 4; ++page)
        EXPECT_EQ(pages[4 + page], pages[page]);
}

} // namespace
