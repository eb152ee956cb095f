#include "history/export/base/ExportEdition.h"

#include "history/export/csv/ShotsHistoryCsvExport.h"
#include "history/export/shots/ShotsHistoryPdfExportGenerator.h"
#include "history/groups/SessionDataSort.h"
#include "simulation/flight/TFlightData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{

/// One group of one shot measured by the unit of `serial`; `clubValues` gives it the club values
/// only a newer-edition unit measures.
history::SessionGroups SessionOf(const std::string& serial, bool clubValues)
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->ESN = serial;
    shot->carry = 150.0f;
    if (clubValues)
    {
        shot->clubPath = 1.2f;
        shot->faceToTarget = -0.4f;
        shot->shotScore = 80.0f;
    }
    auto group = std::make_unique<history::SessionDataSort>(simulation::ClubInfo{}, simulation::Color32{}, 3, "");
    group->dataListTFlightData.push_back(std::move(shot));
    history::SessionGroups groups;
    groups.push_back(std::move(group));
    return groups;
}

struct EditionCase
{
    std::string serial;
    bool clubValues;
    std::optional<bool> newer;
};

class ExportEditionTest : public ::testing::TestWithParam<EditionCase>
{
};

TEST_P(ExportEditionTest, TheShotsDecideTheColumnsOfTheirExport)
{
    const EditionCase& c = GetParam();
    const history::SessionGroups groups = SessionOf(c.serial, c.clubValues);
    EXPECT_EQ(exports::ExportEdition::IsNewerEdition(groups), c.newer);
    // Away from the range, on a fresh start the device rule says "newer edition": the session's
    // own edition wins in both file kinds where the shots tell it.
    const bool expected = c.newer.value_or(true);
    EXPECT_EQ(exports::ShotsHistoryCsvExport::CurrentLayout(groups).isMorvanePlus, expected);
    EXPECT_EQ(exports::ShotsHistoryPdfExportGenerator::CurrentLayout(true, groups).isMorvanePlus, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ExportEditionTest,
    ::testing::Values(EditionCase{"MV19004A21", false, false},         // a first-edition unit's session
                      EditionCase{"RF02107C03", false, true},          // newer unit, no club values measured
                      EditionCase{"MV19004A21", true, true},           // club values only the newer unit gives
                      EditionCase{"", false, std::nullopt},            // nothing tells: the device rule
                      EditionCase{"NOESN", false, std::nullopt}));     // played without a unit

TEST(ExportEditionFallbackTest, AHistoryWithoutShotsLeavesTheChoiceToTheDevice)
{
    EXPECT_EQ(exports::ExportEdition::IsNewerEdition({}), std::nullopt);
    history::SessionGroups empty;
    empty.push_back(
        std::make_unique<history::SessionDataSort>(simulation::ClubInfo{}, simulation::Color32{}, 3, ""));
    EXPECT_EQ(exports::ExportEdition::IsNewerEdition(empty), std::nullopt);
    // Before any range visit the device rule gives the newer edition.
    EXPECT_TRUE(exports::ShotsHistoryCsvExport::CurrentLayout(empty).isMorvanePlus);
}

} // namespace
