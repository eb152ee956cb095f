/*
 * Turns a grouped shot history into a CSV file and hands it to the share step. Export settles the
 * layout, reserves a path, has BuildText compose the whole text in memory and only then writes it.
 * The layout fixes the columns (19 or 16), the spin columns' meaning and whether scores appear.
 * The builder's header, shot and average rows each list the columns separately, so a change to one
 * must be made in all three. Averages are taken from the rounded values that the shot rows print,
 * not from the raw ones.
 */
#include "history/export/csv/ShotsHistoryCsvExport.h"

#include "app/core/DataUtility.h"
#include "app/core/DeviceTypeUtility.h"
#include "app/localization/LocalizationManager.h"
#include "app/settings/UnitsConverter.h"
#include "engine/core/Engine.h"
#include "engine/format/Culture.h"
#include "engine/format/NumberFormatter.h"
#include "engine/math/Rounding.h"
#include "engine/scene/SceneManager.h"
#include "history/export/base/ExportEdition.h"
#include "history/export/csv/CsvText.h"
#include "history/groups/SessionDataSort.h"
#include "history/stats/AvgShotsData.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/views/SwingTypes.h"
#include "simulation/clubs/Club.h"
#include "simulation/flight/TFlightData.h"
#include "simulation/range/RangeScene.h"

#include <array>
#include <fstream>
#include <span>

namespace exports
{

namespace
{

using simulation::TFlightData;

// Marks a value that was not measured, as opposed to an empty cell, which marks a score that does
// not apply.
constexpr const char* kUnavailable = "--";
constexpr const char* kUndefinedClubType = "Undefined";
/// The group lines and separators have 16 cells in both layouts.
constexpr int kSeparatorCommas = 15;

std::string L(std::string_view key) { return app::LocalizationManager::GetLocalizedString(key); }

/// Rounded half to even, no decimals.
std::string Whole(float value) { return std::to_string(engine::rounding::RoundHalfEvenToInt(value)); }

/// Fixed-point with a point as decimal separator, halves to even.
std::string Fixed(float value, int decimals)
{
    // `decimals` indexes this table, so it must be 0, 1 or 2.
    static constexpr std::array<const char*, 3> kFormats{"F0", "F1", "F2"};
    return engine::number_format::Format(value, kFormats[static_cast<std::size_t>(decimals)],
                                         engine::Culture::Invariant(), engine::MidpointRounding::ToEven);
}

float Speed(float mph) { return app::UnitsConverter::Instance().GetSpeed(mph); }
float Distance(float yards) { return app::UnitsConverter::Instance().GetDistance(yards); }

// Club speed in miles per hour and the smash factor belonging to that same speed; the speed is
// converted to display units only when a row is written.
struct ShotValues
{
    float clubSpeedMph;
    float smash;
};

// When the optional head speed is present it replaces the shot's own club speed, and smash is
// recomputed from it so the two cells agree: a ball speed of 150 over a head speed of 100 gives
// 1.50. Otherwise both stored values are used together.
ShotValues ClubValues(const TFlightData& shot)
{
    if (shot.clubHeadSpeed3p.has_value())
        return {*shot.clubHeadSpeed3p, shot.totalSpeedMPH / *shot.clubHeadSpeed3p};
    return {shot.clubSpeed, shot.smashFactor};
}

/// Carry plus roll as the row shows them: each rounded first.
int ShownTotal(const TFlightData& shot)
{
    return engine::rounding::RoundHalfEvenToInt(Distance(shot.carry)) +
           engine::rounding::RoundHalfEvenToInt(Distance(shot.roll));
}

std::string TotalOfShownValues(const TFlightData& shot) { return std::to_string(ShownTotal(shot)); }

/// The mean of a column as its shot rows show it: each value rounded to `decimals` (halves to
/// even) as in its row, the mean shown with the same decimals. So the average row is what a
/// reader gets by averaging the cells above it, at the precision printed.
template <typename Value>
std::string ShownMean(std::span<const history::SessionDataSort::FlightPtr> shots, Value value, int decimals)
{
    double sum = 0.0;
    int count = 0;
    for (const auto& shot : shots)
    {
        // Null shots are left out of both the sum and the count, just as Group gives them no row.
        if (shot == nullptr)
            continue;
        sum += engine::rounding::RoundHalfEven(static_cast<double>(value(*shot)), decimals);
        ++count;
    }
    // Without any shot the mean is 0 instead of a division by zero, so the average row still has a
    // number in this cell.
    double shown = engine::rounding::RoundHalfEven(count > 0 ? sum / count : 0.0, decimals);
    // Negative zero compares equal to zero, so this assignment drops its sign.
    if (shown == 0.0)
        shown = 0.0; // a mean of -0.3 shows as 0, not "-0"
    return engine::number_format::Format(shown,
                                         decimals == 0 ? "F0" : decimals == 1 ? "F1" : "F2",
                                         engine::Culture::Invariant(), engine::MidpointRounding::ToEven);
}

std::string Hand(const TFlightData& shot) { return CsvText::Cell(L(shot.isLefty ? "ProfileHistory_L" : "ProfileHistory_R")); }

// Collects the whole file in one string. Calls must follow the file's order, since each method
// only appends: byte-order mark, header, groups, then notes. The layout is copied at construction,
// so all rows follow the same choices.
class CsvBuilder
{
  public:
    explicit CsvBuilder(const ShotsHistoryCsvLayout& layout) : _layout(layout) {}

    void ByteOrderMark() { _out.append(CsvText::kByteOrderMark); }

    void Header(std::string_view activityType, std::string_view date, std::string_view playerName)
    {
        // The padding gives these lines as many cells as the column titles below them: 18 commas
        // for 19 columns, 15 for 16.
        const int commas = _layout.isMorvanePlus ? 18 : 15;
        const std::string lead = _layout.isMorvanePlus ? "" : "  ";
        CsvText::AppendPaddedLine(_out, "", commas);
        CsvText::AppendPaddedLine(
            _out, CsvText::TextCell(lead + std::string(activityType) + ": " + std::string(date)), commas);
        CsvText::AppendPaddedLine(
            _out, CsvText::Cell(lead + L("ProfileHistory_Player") + " " + std::string(playerName)), commas);
        CsvText::AppendPaddedLine(_out, "", commas);
        if (_layout.isMorvanePlus)
            HeaderRowsDARudi();
        else
            HeaderRowsOld();
    }

    // Writes one title line, the numbered shots, their average row and a separator. A group
    // without shots still gets its title and average row.
    void Group(const history::SessionDataSort& group)
    {
        // A club without a localized name gives an empty string, not a failure.
        const std::string clubName = simulation::Club::GetLocalizedClubName(group.clubInfo.ClubName).value_or("");
        std::string line;
        if (group.eventPlayer.empty())
        {
            // A full swing has no swing text; the club name then stands alone, without a blank.
            const auto swing = static_cast<hud::SwingTypes>(group.swingType);
            line = clubName;
            if (swing != hud::SwingTypes::Full)
                line += " " + hud::SwingTypesExtensions::GetSwingTypeFullString(swing);
        }
        else
        {
            // With a player on the group, the title is the player followed by the club in
            // brackets, and the swing type is left out.
            line = group.eventPlayer + " (" + clubName + ")";
        }
        // The title may hold text typed by a user, so it goes through TextCell and not plain Cell.
        CsvText::AppendPaddedLine(_out, CsvText::TextCell(line), kSeparatorCommas);

        std::span<const history::SessionDataSort::FlightPtr> shots(group.dataListTFlightData);
        int number = 1;
        for (const auto& shot : shots)
        {
            if (shot == nullptr)
                continue;
            if (_layout.isMorvanePlus)
                ShotRowDARudi(*shot, number);
            else
                ShotRowOld(*shot, number);
            // Counts written rows, not positions in the list, so the numbers stay consecutive when
            // a null shot is skipped.
            ++number;
        }
        if (_layout.isMorvanePlus)
            AverageRowDARudi(shots);
        else
            AverageRowOld(shots);
        Separator();
    }

    void Notes(std::string_view notes)
    {
        // Returns before the separators, so a history without notes ends right after its last
        // group.
        if (notes.empty())
            return;
        Separator();
        Separator();
        CsvText::AppendPaddedLine(_out, CsvText::Cell(L("ProfileHistory_Notes")), kSeparatorCommas);
        // The notes form a record of one cell without padding; line breaks inside them stay within
        // the quoted cell.
        _out += CsvText::TextCell(notes);
        _out.append(CsvText::kLineEnd);
    }

    // Moves the text out, so the builder is finished after this call.
    [[nodiscard]] std::string Take() { return std::move(_out); }

  private:
    void Separator() { CsvText::AppendPaddedLine(_out, "", kSeparatorCommas); }

    /// Each text localised and written as one cell.
    void Titles(std::initializer_list<std::string> texts)
    {
        bool first = true;
        for (const std::string& text : texts)
        {
            if (!first)
                _out.push_back(',');
            _out += CsvText::Cell(text);
            first = false;
        }
        _out.append(CsvText::kLineEnd);
    }

    void HeaderRowsDARudi()
    {
        const std::string speed = app::UnitsConverter::CurrentSpeedUnits();
        const std::string distance = app::UnitsConverter::CurrentDistanceUnitsShort();
        const bool axis = _layout.isSpinAxis;
        // With the spin-axis option off, two neighbouring titles both read Side; the units row
        // tells them apart, rpm for spin and degrees for direction.
        Titles({L("ProfileHistory_Shot"), L("ProfileHistory_Hand"), L("ProfileHistory_ShotScore"),
                L("ProfileHistory_BallSpeed"), L("ProfileHistory_Launch"),
                L(axis ? "ProfileHistory_TotalSpin" : "ProfileHistory_Back"),
                L(axis ? "ProfileHistory_Axis" : "ProfileHistory_Side"), L("ProfileHistory_Side"),
                L("ProfileHistory_Offline"), L("ProfileHistory_Carry"), L("ProfileHistory_Roll"),
                L("ProfileHistory_Total"), L("ProfileHistory_Flight"), L("ProfileHistory_Descent"),
                L("ProfileHistory_Height"), L("ProfileHistory_ClubSpeed"), L("ProfileHistory_Smash"),
                L("ProfileHistory_Path"), L("ProfileHistory_FaceToTarget")});
        // The units row must keep the same order and count as the titles above. Speed and distance
        // follow the current unit settings, as the values in the rows do.
        Titles({"#", L("ProfileHistory_LeftRight"), L("ProfileHistory_Score"), speed, L("ProfileHistory_Deg"),
                L("ProfileHistory_Rpm"), L(axis ? "ProfileHistory_Deg" : "ProfileHistory_Rpm"),
                L("ProfileHistory_Deg"), distance, distance, distance, distance, L("ProfileHistory_Sec"),
                L("ProfileHistory_Deg"), distance, speed, L("ProfileHistory_Factor"), L("ProfileHistory_Deg"),
                L("ProfileHistory_Deg")});
    }

    void HeaderRowsOld()
    {
        const std::string speed = app::UnitsConverter::CurrentSpeedUnits();
        const std::string distance = app::UnitsConverter::CurrentDistanceUnitsShort();
        // With the spin-axis option on, the spin columns carry total spin and spin axis as the
        // newer layout does, so titles, units and values agree.
        const bool axis = _layout.isSpinAxis;
        Titles({L("ProfileHistory_Shot"), L("ProfileHistory_Hand"), L("ProfileHistory_BallSpeed"),
                L("ProfileHistory_Launch"), L(axis ? "ProfileHistory_TotalSpin" : "ProfileHistory_Back"),
                L(axis ? "ProfileHistory_Axis" : "ProfileHistory_Side"), L("ProfileHistory_Side"),
                L("ProfileHistory_Offline"), L("ProfileHistory_Carry"), L("ProfileHistory_Roll"),
                L("ProfileHistory_Total"), L("ProfileHistory_Flight"), L("ProfileHistory_Descent"),
                L("ProfileHistory_Height"), L("ProfileHistory_ClubSpeed"), L("ProfileHistory_Smash")});
        Titles({"#", L("ProfileHistory_LeftRight"), speed, L("ProfileHistory_Deg"), L("ProfileHistory_Rpm"),
                L(axis ? "ProfileHistory_Deg" : "ProfileHistory_Rpm"), L("ProfileHistory_Deg"), distance, distance,
                distance, distance, L("ProfileHistory_Sec"), L("ProfileHistory_Deg"), distance, speed,
                L("ProfileHistory_Factor")});
    }

    // A score needs both the shot's own flag and the activity's flag; if either is off, the score
    // cell stays empty.
    [[nodiscard]] bool ScoreCounted(bool shotCounts) const
    {
        return shotCounts && _layout.isIncludeShotScoreActivity;
    }

    void ShotRowDARudi(const TFlightData& shot, int number)
    {
        // Either missing edition data or an undefined club type hides path and face together.
        const bool unavailable =
            app::DataUtility::IsMorvanePlusDataNotAvailable(shot) || shot.ClubInfo.ClubType == kUndefinedClubType;
        const bool counted = ScoreCounted(shot.isIncludeShotScore);
        std::string score;
        std::string path = kUnavailable;
        std::string face = kUnavailable;
        if (unavailable)
        {
            // Three outcomes are possible for the score: empty when it does not count, dashes when
            // it counts but has no value, and otherwise a whole number. A score of exactly 0 is
            // taken as no value.
            score = counted ? kUnavailable : "";
        }
        else
        {
            path = Fixed(shot.clubPath, 1);
            face = Fixed(shot.faceToTarget, 1);
            score = counted ? (shot.shotScore == 0.0f ? kUnavailable : Whole(shot.shotScore)) : "";
        }
        const ShotValues club = ClubValues(shot);
        const bool axis = _layout.isSpinAxis;
        // The cells are views of temporary strings that live until this call ends; AppendLine
        // copies them, so none may be kept beyond it. Their order must match HeaderRowsDARudi.
        CsvText::AppendLine(
            _out, {std::to_string(number), Hand(shot), score, Whole(Speed(shot.totalSpeedMPH)), Whole(shot.launchAngle),
                   Whole(axis ? shot.totalSpin : shot.backSpin), Whole(axis ? shot.spinAxis : shot.sideSpin),
                   Whole(shot.side), Whole(Distance(shot.offline)), Whole(Distance(shot.carry)),
                   Whole(Distance(shot.roll)), TotalOfShownValues(shot), Fixed(shot.travelTime, 1),
                   Whole(shot.descentAngle), Whole(Distance(shot.maxHeight)), Whole(Speed(club.clubSpeedMph)),
                   Fixed(club.smash, 2), path, face});
    }

    void ShotRowOld(const TFlightData& shot, int number)
    {
        const ShotValues club = ClubValues(shot);
        const bool axis = _layout.isSpinAxis;
        // The same columns as the wider layout without score, path and face. Descent angle keeps
        // one decimal here but none there, which is why each average row computes its own.
        CsvText::AppendLine(
            _out, {std::to_string(number), Hand(shot), Whole(Speed(shot.totalSpeedMPH)), Whole(shot.launchAngle),
                   Whole(axis ? shot.totalSpin : shot.backSpin), Whole(axis ? shot.spinAxis : shot.sideSpin),
                   Whole(shot.side), Whole(Distance(shot.offline)), Whole(Distance(shot.carry)),
                   Whole(Distance(shot.roll)), TotalOfShownValues(shot), Fixed(shot.travelTime, 1),
                   Fixed(shot.descentAngle, 1), Whole(Distance(shot.maxHeight)), Whole(Speed(club.clubSpeedMph)),
                   Fixed(club.smash, 2)});
    }

    void AverageRowDARudi(std::span<const history::SessionDataSort::FlightPtr> shots)
    {
        // Used only for availability and the score. The other cells come from ShownMean, so they
        // follow the printed rows.
        const history::AvgShotsData avg = history::AvgShotsData::Get(shots);
        const bool unavailable = app::DataUtility::IsMorvanePlusDataNotAvailable(avg) ||
                                 history::AvgShotsData::GetClubType(shots) == kUndefinedClubType;
        std::string score = kUnavailable;
        std::string path = kUnavailable;
        std::string face = kUnavailable;
        if (!unavailable)
        {
            path = ShownMean(shots, [](const TFlightData& s) { return s.clubPath; }, 1);
            face = ShownMean(shots, [](const TFlightData& s) { return s.faceToTarget; }, 1);
            score = avg.shotScoreAvg == 0.0f ? kUnavailable : Whole(avg.shotScoreAvg);
        }
        // Runs last because it overrides whatever was chosen above: an uncounted score leaves an
        // empty cell, even where dashes had been set.
        if (!ScoreCounted(history::AvgShotsData::GetIncludeShotScore(shots)))
            score.clear();
        const SharedAverages shared = Shared(shots);
        // The empty second cell stands under the hand column, which has no average.
        CsvText::AppendLine(_out, {CsvText::Cell(L("ProfileHistory_Avg")), "", score, shared.ballSpeed, shared.launch,
                                   shared.spin1, shared.spin2, shared.side, shared.offline, shared.carry, shared.roll,
                                   shared.total, shared.flight,
                                   ShownMean(shots, [](const TFlightData& s) { return s.descentAngle; }, 0),
                                   shared.height, shared.clubSpeed, shared.smash, path, face});
    }

    void AverageRowOld(std::span<const history::SessionDataSort::FlightPtr> shots)
    {
        const SharedAverages shared = Shared(shots);
        CsvText::AppendLine(_out, {CsvText::Cell(L("ProfileHistory_Avg")), "", shared.ballSpeed, shared.launch,
                                   shared.spin1, shared.spin2, shared.side, shared.offline, shared.carry, shared.roll,
                                   shared.total, shared.flight,
                                   ShownMean(shots, [](const TFlightData& s) { return s.descentAngle; }, 1),
                                   shared.height, shared.clubSpeed, shared.smash});
    }

    /// The average cells both layouts share, each the mean of the column's cells above it.
    struct SharedAverages
    {
        std::string ballSpeed, launch, spin1, spin2, side, offline, carry, roll, total, flight, height, clubSpeed,
            smash;
    };

    // The unit conversion happens inside each lambda, before ShownMean rounds, because the shot
    // rows convert first and round afterwards too.
    [[nodiscard]] SharedAverages Shared(std::span<const history::SessionDataSort::FlightPtr> shots) const
    {
        const bool axis = _layout.isSpinAxis;
        SharedAverages a;
        a.ballSpeed = ShownMean(shots, [](const TFlightData& s) { return Speed(s.totalSpeedMPH); }, 0);
        a.launch = ShownMean(shots, [](const TFlightData& s) { return s.launchAngle; }, 0);
        a.spin1 = ShownMean(shots, [axis](const TFlightData& s) { return axis ? s.totalSpin : s.backSpin; }, 0);
        a.spin2 = ShownMean(shots, [axis](const TFlightData& s) { return axis ? s.spinAxis : s.sideSpin; }, 0);
        a.side = ShownMean(shots, [](const TFlightData& s) { return s.side; }, 0);
        a.offline = ShownMean(shots, [](const TFlightData& s) { return Distance(s.offline); }, 0);
        a.carry = ShownMean(shots, [](const TFlightData& s) { return Distance(s.carry); }, 0);
        a.roll = ShownMean(shots, [](const TFlightData& s) { return Distance(s.roll); }, 0);
        // Averages the row totals instead of adding the mean carry and mean roll. Carries of 100
        // and 101 with rolls of 10 and 11 give totals of 110 and 112, so 111 is shown; the two
        // means, each halved to even, would add up to 100 plus 10.
        a.total = ShownMean(shots, [](const TFlightData& s) { return static_cast<float>(ShownTotal(s)); }, 0);
        a.flight = ShownMean(shots, [](const TFlightData& s) { return s.travelTime; }, 1);
        a.height = ShownMean(shots, [](const TFlightData& s) { return Distance(s.maxHeight); }, 0);
        a.clubSpeed = ShownMean(shots, [](const TFlightData& s) { return Speed(ClubValues(s).clubSpeedMph); }, 0);
        a.smash = ShownMean(shots, [](const TFlightData& s) { return ClubValues(s).smash; }, 2);
        return a;
    }

    ShotsHistoryCsvLayout _layout;
    std::string _out;
};

} // namespace

void ShotsHistoryCsvExport::SetInlucdeShotScoreActivity(bool isInclude) { _isIncludeShotScoreActivity = isInclude; }

// Asks for the device type only while the range scene is active and otherwise returns the answer
// remembered from the last time it was. The engine is checked first because the scene lookup needs
// its instance.
bool ShotsHistoryCsvExport::IsMorvanePlus()
{
    if (engine::Engine::Exists() &&
        engine::Engine::Instance().Scenes().ActiveScene().Name() == simulation::RangeScene::kName)
        _isMorvanePlus = !app::DeviceTypeUtility::IsOriginalMorvane();
    return _isMorvanePlus;
}

// Read afresh from the panel on each call; without a panel the answer is false, so the columns
// carry back and side spin.
bool ShotsHistoryCsvExport::IsSpinAxis()
{
    const hud::BottomNumDetailPanel* panel = hud::BottomNumDetailPanel::Instance();
    _isSpinAxis = panel != nullptr && panel->IsSpinAxis();
    return _isSpinAxis;
}

ShotsHistoryCsvLayout ShotsHistoryCsvExport::CurrentLayout(const history::SessionGroups& groups)
{
    ShotsHistoryCsvLayout layout;
    // The exported shots decide their edition; the device rule only serves a history without shots.
    const bool deviceEdition = IsMorvanePlus();
    // The device's answer also applies when there are shots but none of them reveals an edition,
    // since the result is empty in that case too.
    layout.isMorvanePlus = ExportEdition::IsNewerEdition(groups).value_or(deviceEdition);
    layout.isSpinAxis = IsSpinAxis();
    layout.isIncludeShotScoreActivity = _isIncludeShotScoreActivity;
    return layout;
}

std::string ShotsHistoryCsvExport::BuildText(const ShotsHistoryCsvLayout& layout, std::string_view activityType,
                                             std::string_view date, std::string_view playerName,
                                             std::string_view notes, const history::SessionGroups& groups)
{
    CsvBuilder builder(layout);
    // The mark has to be the very first bytes of the file to be recognised, so it precedes the
    // header.
    builder.ByteOrderMark();
    builder.Header(activityType, date, playerName);
    // Null groups are skipped entirely, leaving neither a title nor a separator.
    for (const auto& group : groups)
        if (group != nullptr)
            builder.Group(*group);
    builder.Notes(notes);
    return builder.Take();
}

std::filesystem::path ShotsHistoryCsvExport::Export(std::string_view activityType, std::string_view date,
                                                    std::string_view playerName, std::string_view notes,
                                                    const history::SessionGroups& groups)
{
    const ShotsHistoryCsvLayout layout = CurrentLayout(groups);
    // The returned path already exists as an empty file holding the name; the stream below opens
    // and fills that file.
    const std::filesystem::path path = GenerateDocumentPath(kPrefix, kExtension);
    const std::string text = BuildText(layout, activityType, date, playerName, notes, groups);
    try
    {
        std::ofstream file;
        // Set before opening, so that a failed open throws as well and reaches the cleanup below.
        file.exceptions(std::ios::failbit | std::ios::badbit);
        // Binary mode keeps the carriage return and line feed pairs exactly as built, on platforms
        // that would otherwise translate line ends.
        file.open(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    catch (...)
    {
        // No half-written or empty file is left behind under the reserved name.
        std::error_code ignored;
        // The error-code overload doesn't throw on a failed removal, so the original exception is
        // the one that reaches the caller.
        std::filesystem::remove(path, ignored);
        throw;
    }
    // Reached only after the stream has been closed at the end of the try block, so the file is no
    // longer open here when it is handed on.
    FinalizeExport(path);
    return path;
}

} // namespace exports
