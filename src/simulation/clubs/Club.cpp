/*
 * Turns club names, ids and unique ids into catalogue entries, pictures, colours and display
 * texts, and looks up the optimal launch bands for a club speed. Name, id and picker lookups read
 * one set of tables that is built from the constant rows on first use and does not change
 * afterwards. The launch bands live in a separate table behind a mutex, because it is filled from
 * a text resource at the first range lookup and can be replaced later. A range lookup first makes
 * sure a load was attempted, then maps the club id to a group, then picks that group's row by
 * speed.
 */
#include "simulation/clubs/Club.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "engine/format/NumberParser.h"
#include "engine/math/Rounding.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace simulation
{

namespace
{

// One stock club as a plain constant; `MakeInfo` turns it into the `ClubInfo` that callers see.
// The text pointers refer to string literals, so they stay valid for the whole run.
struct ClubRow
{
    // Becomes the key of `Tables::infos`, so it must be unique: `emplace` would silently drop a
    // second row with the same name.
    const char* name;
    const char* type;
    const char* id;
    // Loft in degrees, followed by the head mass in grams.
    float loft;
    float mass;
    // `Undefined` for clubs without a place of their own in the order, such as "DRIVER 1" or the
    // degree hybrids.
    ClubNamesOrder order;
};

using O = ClubNamesOrder;

// The stock clubs in catalogue order.
constexpr std::array<ClubRow, 72> kStockClubs{{
    {"DRIVER", "Driver", "DR", 9.5f, 198.0f, O::Driver},
    {"DRIVER 1", "Driver", "DR1", 9.5f, 198.0f, O::Undefined},
    {"DRIVER 2", "Driver", "DR2", 9.5f, 198.0f, O::Undefined},
    {"2 WOOD", "Wood", "2W", 11.0f, 203.0f, O::Wood2},
    {"3 WOOD", "Wood", "3W", 13.0f, 208.0f, O::Wood3},
    {"4 WOOD", "Wood", "4W", 15.0f, 212.0f, O::Wood4},
    {"5 WOOD", "Wood", "5W", 17.0f, 218.0f, O::Wood5},
    {"6 WOOD", "Wood", "6W", 19.0f, 223.0f, O::Wood6},
    {"7 WOOD", "Wood", "7W", 22.0f, 228.0f, O::Wood7},
    {"8 WOOD", "Wood", "8W", 25.0f, 233.0f, O::Wood8},
    {"9 WOOD", "Wood", "9W", 28.0f, 238.0f, O::Wood9},
    {"10 WOOD", "Wood", "10W", 31.0f, 243.0f, O::Undefined},
    {"11 WOOD", "Wood", "11W", 34.0f, 258.0f, O::Undefined},
    {"HYBRID 15°", "Hybrid", "15/H", 15.0f, 217.0f, O::Undefined},
    {"HYBRID 16°", "Hybrid", "16/H", 16.0f, 219.0f, O::Undefined},
    {"HYBRID 17°", "Hybrid", "17/H", 17.0f, 221.0f, O::Undefined},
    {"HYBRID 18°", "Hybrid", "18/H", 18.0f, 223.0f, O::Undefined},
    {"HYBRID 19°", "Hybrid", "19/H", 19.0f, 225.0f, O::Undefined},
    {"HYBRID 20°", "Hybrid", "20/H", 20.0f, 227.0f, O::Undefined},
    {"HYBRID 21°", "Hybrid", "21/H", 21.0f, 229.0f, O::Undefined},
    {"HYBRID 22°", "Hybrid", "22/H", 22.0f, 231.0f, O::Undefined},
    {"HYBRID 23°", "Hybrid", "23/H", 23.0f, 233.0f, O::Undefined},
    {"1 HYBRID", "Hybrid", "1H", 12.0f, 211.0f, O::Hybrid1},
    {"2 HYBRID", "Hybrid", "2H", 14.0f, 217.0f, O::Hybrid2},
    {"3 HYBRID", "Hybrid", "3H", 18.0f, 223.0f, O::Hybrid3},
    {"4 HYBRID", "Hybrid", "4H", 21.0f, 229.0f, O::Hybrid4},
    {"5 HYBRID", "Hybrid", "5H", 24.0f, 235.0f, O::Hybrid5},
    {"6 HYBRID", "Hybrid", "6H", 27.0f, 241.0f, O::Hybrid6},
    {"7 HYBRID", "Hybrid", "7H", 30.0f, 247.0f, O::Hybrid7},
    {"8 HYBRID", "Hybrid", "8H", 34.0f, 253.0f, O::Hybrid8},
    {"9 HYBRID", "Hybrid", "9H", 38.0f, 259.0f, O::Hybrid9},
    {"1 IRON", "Iron", "1I", 15.0f, 230.0f, O::Iron1},
    {"2 IRON", "Iron", "2I", 18.0f, 237.0f, O::Iron2},
    {"3 IRON", "Iron", "3I", 21.0f, 242.0f, O::Iron3},
    {"4 IRON", "Iron", "4I", 24.0f, 249.0f, O::Iron4},
    {"5 IRON", "Iron", "5I", 27.0f, 256.0f, O::Iron5},
    {"6 IRON", "Iron", "6I", 30.0f, 263.0f, O::Iron6},
    {"7 IRON", "Iron", "7I", 34.0f, 270.0f, O::Iron7},
    {"8 IRON", "Iron", "8I", 38.0f, 277.0f, O::Iron8},
    {"9 IRON", "Iron", "9I", 42.0f, 284.0f, O::Iron9},
    {"PW", "Wedge", "PW", 46.0f, 290.0f, O::PW},
    {"GW", "Wedge", "GW", 50.0f, 295.0f, O::GW},
    {"SW", "Wedge", "SW", 55.0f, 300.0f, O::SW},
    {"LW", "Wedge", "LW", 60.0f, 305.0f, O::LW},
    {"AW", "Wedge", "AW", 65.0f, 310.0f, O::Undefined},
    {"40°", "Wedge", "40/W", 40.0f, 292.5f, O::Undefined},
    {"41°", "Wedge", "41/W", 41.0f, 292.5f, O::Undefined},
    {"42°", "Wedge", "42/W", 42.0f, 292.5f, O::Undefined},
    {"43°", "Wedge", "43/W", 43.0f, 292.5f, O::Undefined},
    {"44°", "Wedge", "44/W", 44.0f, 292.5f, O::Undefined},
    {"45°", "Wedge", "45/W", 45.0f, 292.5f, O::Undefined},
    {"46°", "Wedge", "46/W", 46.0f, 292.5f, O::Undefined},
    {"47°", "Wedge", "47/W", 47.0f, 292.5f, O::Undefined},
    {"48°", "Wedge", "48/W", 48.0f, 292.5f, O::Undefined},
    {"49°", "Wedge", "49/W", 49.0f, 292.5f, O::Undefined},
    {"50°", "Wedge", "50/W", 50.0f, 292.5f, O::W50},
    {"51°", "Wedge", "51/W", 51.0f, 295.0f, O::Undefined},
    {"52°", "Wedge", "52/W", 52.0f, 295.0f, O::W52},
    {"53°", "Wedge", "53/W", 53.0f, 295.0f, O::Undefined},
    {"54°", "Wedge", "54/W", 54.0f, 297.5f, O::W54},
    {"55°", "Wedge", "55/W", 55.0f, 297.5f, O::Undefined},
    {"56°", "Wedge", "56/W", 56.0f, 300.0f, O::W56},
    {"57°", "Wedge", "57/W", 57.0f, 300.0f, O::Undefined},
    {"58°", "Wedge", "58/W", 58.0f, 302.5f, O::W58},
    {"59°", "Wedge", "59/W", 59.0f, 302.5f, O::Undefined},
    {"60°", "Wedge", "60/W", 60.0f, 305.0f, O::W60},
    {"61°", "Wedge", "61/W", 61.0f, 305.0f, O::Undefined},
    {"62°", "Wedge", "62/W", 62.0f, 305.0f, O::Undefined},
    {"63°", "Wedge", "63/W", 63.0f, 305.0f, O::Undefined},
    {"64°", "Wedge", "64/W", 64.0f, 310.0f, O::W64},
    {"65°", "Wedge", "65/W", 65.0f, 310.0f, O::Undefined},
    {"PUTTER", "Putter", "P", 1.0f, 1.0f, O::Putter},
}};

// Ids reachable from an id lookup; the other wedge degrees are reachable by name only.
constexpr std::array<const char*, 54> kNamedIds{
    "UDEF", "DR",   "DR1",  "DR2",  "2W",   "3W",   "4W",   "5W",   "6W",   "7W",   "8W",   "9W", "10W", "11W",
    "15/H", "16/H", "17/H", "18/H", "19/H", "20/H", "21/H", "22/H", "23/H", "1H",   "2H",   "3H", "4H",  "5H",
    "6H",   "7H",   "8H",   "9H",   "1I",   "2I",   "3I",   "4I",   "5I",   "6I",   "7I",   "8I", "9I",  "PW",
    "GW",   "SW",   "LW",   "AW",   "50/W", "52/W", "54/W", "56/W", "58/W", "60/W", "64/W", "P"};

// Group ids expected in the optimal-range file. `ParseOptimalRows` uses them just to decide
// whether a row deserves a warning, not to filter rows.
constexpr std::array<const char*, 10> kOptimalIds{"DR", "2H", "4I", "5I", "6I", "7I", "8I", "9I", "PW", "SW"};

// Palette for colours chosen by index, with channels from 0 to 1. `GetAdaptedColorIndex` takes its
// wrap length from the size of this array, so adding a colour changes which colour a large index
// gets.
constexpr std::array<engine::Color, 6> kClubColors{{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {223.0f / 255.0f, 94.0f / 255.0f, 43.0f / 255.0f, 1.0f},
    {185.0f / 255.0f, 1.0f, 84.0f / 255.0f, 1.0f},
    {60.0f / 255.0f, 184.0f / 255.0f, 1.0f, 1.0f},
    {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},
    {1.0f, 0.0f, 1.0f, 1.0f},
}};

ClubInfo MakeInfo(const ClubRow& row)
{
    ClubInfo info;
    info.ClubName = row.name;
    info.ClubType = row.type;
    info.ClubId = row.id;
    info.ClubLoft = row.loft;
    info.ClubMass = row.mass;
    info.ClubOrder = row.order;
    return info;
}

// Builds the key from a fixed prefix and the id, so "7I" gives "ClubSelection_7I". The drivers,
// the putter and the undefined club have keys that do not follow their ids and are therefore
// tested first.
std::string LocalizationKeyOf(const std::string& id, const std::string& name)
{
    if (id == "UDEF")
    {
        return "ClubSelection_UDEF";
    }
    if (id == "DR")
    {
        return "ClubSelection_D";
    }
    if (id == "DR1")
    {
        return "ClubSelection_D1";
    }
    if (id == "DR2")
    {
        return "ClubSelection_D2";
    }
    if (id == "P")
    {
        return "ClubSelection_Putter";
    }
    // The degree hybrids have no key of their own: their names are looked up as they stand.
    if (id.find("/H") != std::string::npos)
    {
        return name;
    }
    return "ClubSelection_" + id;
}

// Everything derived from the constant rows, built once by the constructor. Accessors hand out
// references and spans into these members, so the containers must not be changed after
// construction.
struct Tables
{
    // Keyed by club name. The transparent comparator lets `find` take a `string_view` without
    // building a string first.
    std::map<std::string, ClubInfo, std::less<>> infos;
    // Id and name pairs in the order of `kNamedIds`. They are searched from the front, both by id
    // and by name.
    std::vector<std::pair<std::string, std::string>> names;
    std::vector<std::pair<std::string, std::string>> localization;
    std::vector<std::string> optimalIds;
    ClubInfo undefinedInfo;
    ClubInfo driverInfo;
    std::vector<ClubInfo> woods;
    std::vector<ClubInfo> hybrids;
    std::vector<ClubInfo> irons;
    std::vector<ClubInfo> wedges;
    std::vector<ClubInfo> inGame;
    std::vector<std::string> customBag;
    std::vector<std::string> brands;

    // The order matters: `infos` has to be filled before the driver entry and the picker lists,
    // which are copied out of it.
    Tables()
    {
        for (const ClubRow& row : kStockClubs)
        {
            infos.emplace(row.name, MakeInfo(row));
        }
        for (const char* id : kNamedIds)
        {
            // "UDEF" has no row among the stock clubs, so its name is given here. `NameOfId` reads
            // the constant rows directly; going through `Club::GetClubNameFromID` would re-enter
            // `GetTables` while its static object is still being built, which is undefined
            // behaviour.
            const std::string name = std::string(id) == "UDEF" ? "UNDEFINED" : NameOfId(id);
            names.emplace_back(id, name);
            localization.emplace_back(id, LocalizationKeyOf(id, name));
        }
        optimalIds.assign(kOptimalIds.begin(), kOptimalIds.end());

        // Kept apart from `infos`, so looking up the name "UNDEFINED" finds no entry and callers
        // choose this fallback themselves.
        undefinedInfo = MakeInfo({"UNDEFINED", "Undefined", "UDEF", 1.0f, 1.0f, O::Undefined});
        driverInfo = infos.at("DRIVER");

        // The driver heads the list of woods, so the picker has no separate driver list.
        woods = Lookup({"DRIVER", "2 WOOD", "3 WOOD", "4 WOOD", "5 WOOD", "7 WOOD", "9 WOOD"});
        hybrids =
            Lookup({"2 HYBRID", "3 HYBRID", "4 HYBRID", "5 HYBRID", "6 HYBRID", "7 HYBRID", "8 HYBRID", "9 HYBRID"});
        irons = Lookup({"1 IRON", "2 IRON", "3 IRON", "4 IRON", "5 IRON", "6 IRON", "7 IRON", "8 IRON", "9 IRON"});
        wedges = Lookup({"PW", "GW", "SW", "LW", "54°", "56°", "58°", "60°", "64°"});
        // Joins the lists in picker order: 7 woods, 8 hybrids, 9 irons and 9 wedges make 33
        // entries. The entries are copies, and the putter is not among them.
        for (const auto* list : {&woods, &hybrids, &irons, &wedges})
        {
            inGame.insert(inGame.end(), list->begin(), list->end());
        }

        // The 33 picker clubs plus "DRIVER 1", "DRIVER 2", the 10 and 11 woods and the putter, 38
        // names in all. Unlike the lists above, these names are not checked against `infos`, so a
        // misspelt one would go unnoticed here.
        customBag = {"DRIVER",   "DRIVER 1", "DRIVER 2", "2 WOOD",   "3 WOOD",   "4 WOOD",   "5 WOOD",   "7 WOOD",
                     "9 WOOD",   "10 WOOD",  "11 WOOD",  "2 HYBRID", "3 HYBRID", "4 HYBRID", "5 HYBRID", "6 HYBRID",
                     "7 HYBRID", "8 HYBRID", "9 HYBRID", "1 IRON",   "2 IRON",   "3 IRON",   "4 IRON",   "5 IRON",
                     "6 IRON",   "7 IRON",   "8 IRON",   "9 IRON",   "PW",       "GW",       "SW",       "LW",
                     "54°",      "56°",      "58°",      "60°",      "64°",      "PUTTER"};
        brands = {"Callaway", "Cleveland",      "Cobra",      "Mizuno",   "Odyssey", "Ping",
                  "PXG",      "Scotty Cameron", "TaylorMade", "Titleist", "Wilson"};
    }

    static std::string NameOfId(std::string_view id)
    {
        for (const ClubRow& row : kStockClubs)
        {
            if (id == row.id)
            {
                return row.name;
            }
        }
        return std::string(id);
    }

    // Copies the entries in the order given. `at` throws `std::out_of_range` for a name that is
    // not in the catalogue, so a typing error in a picker list shows up at the first use of the
    // tables.
    std::vector<ClubInfo> Lookup(std::initializer_list<const char*> list) const
    {
        std::vector<ClubInfo> result;
        for (const char* name : list)
        {
            result.push_back(infos.at(name));
        }
        return result;
    }
};

const Tables& GetTables()
{
    // A function-local static is initialised once even when several threads arrive together; the
    // later ones wait until the constructor has finished.
    static const Tables tables;
    return tables;
}

// The optimal-range table: group id to rows, ascending club speed.
struct OptimalTable
{
    // Guards the three members below. It is not recursive, so a function holding it must not call
    // another one that locks it.
    std::mutex mutex;
    std::unordered_map<std::string, std::vector<OptimalShotRanges>> rows;
    // True after the latest load succeeded. `loadAttempted` is also true after a failure, which is
    // how a failed load is told apart from one that has not been tried.
    bool inited = false;
    bool loadAttempted = false;
};

// Returns the shared table without locking it; the caller has to hold `mutex` while it reads or
// writes the members.
OptimalTable& GetOptimalTable()
{
    static OptimalTable table;
    return table;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Empty parts are kept and the result has at least one element: "a,,b" gives three parts and an
// empty text gives one empty part. The parts are views, so the characters behind `text` must
// outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Changes the letters a to z and nothing else, independent of the locale, so the bytes of a UTF-8
// character such as the degree sign pass through intact.
std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// Replaces from left to right in place. `from` must not be empty, since an empty text matches at
// every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains `from` is not
        // replaced again.
        at += to.size();
    }
}

// Adds the rows of the text to `rows`. When it returns false, the rows read before the bad line
// are still in there, so the caller must discard the map.
bool ParseOptimalRows(std::string_view text, std::unordered_map<std::string, std::vector<OptimalShotRanges>>& rows)
{
    const Tables& tables = GetTables();
    for (const std::string_view line : Split(text, '\n'))
    {
        const std::vector<std::string_view> fields = Split(line, ',');
        // A blank line splits into one empty field, so it is skipped here instead of counting as
        // malformed.
        if (fields.size() <= 1)
        {
            continue;
        }
        // One id and 13 numbers. A single line with another count rejects the whole text.
        if (fields.size() != 14)
        {
            app::AppLog::LogError("Invalid OptimalRangesFlightData.csv");
            return false;
        }
        const std::string id(fields[0]);
        if (std::find(tables.optimalIds.begin(), tables.optimalIds.end(), id) == tables.optimalIds.end())
        {
            // Only a warning: the row is still stored under its id, and a lookup whose group has
            // that id will find it.
            app::AppLog::LogWarning("Invalid Club ID (" + id + ") in OptimalRangesFlightData.csv");
        }
        std::array<float, 13> v{};
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            // A field that is not a number reads as 0.
            v[i] = engine::number_parse::ParseFloat(fields[i + 1]).value_or(0.0f);
        }
        // The file lists each club from the highest speed down; rows go to the front so that
        // each list runs from the lowest speed up.
        auto& list = rows[id];
        // Speeds listed as 120, 110, 100 end up as 100, 110, 120. Nothing is sorted, so the range
        // lookup, which takes the first and last rows as the limits, depends on the order of the
        // lines in the file.
        list.insert(list.begin(),
                    OptimalShotRanges(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12]));
    }
    return true;
}

} // namespace

const ClubInfo& Club::UndefinedClubInfo() { return GetTables().undefinedInfo; }

const ClubInfo& Club::DriverInfo() { return GetTables().driverInfo; }

// The full name is tried first and the part before the first "#" second. "7 IRON#2" therefore
// gives the 7 iron's loft, mass and type under the name "7 IRON#2".
ClubInfo Club::GetClubInfoByName(std::string_view clubName)
{
    const auto& infos = GetTables().infos;
    if (const auto found = infos.find(clubName); found != infos.end())
    {
        return found->second;
    }
    const std::size_t hash = clubName.find('#');
    if (hash != std::string_view::npos)
    {
        if (const auto found = infos.find(clubName.substr(0, hash)); found != infos.end())
        {
            ClubInfo info = found->second;
            info.ClubName = std::string(clubName);
            return info;
        }
    }
    return {};
}

// Accepts lower case: "7i" becomes "7I", then "7 IRON", then its entry. An id without a name is
// passed on as it stands and is then searched for as a name.
ClubInfo Club::GetClubInfoById(std::string_view clubId)
{
    return GetClubInfoByName(GetClubNameFromID(UpperAscii(clubId)));
}

std::string Club::GetClubNameFromID(std::string_view clubID)
{
    for (const auto& [id, name] : GetTables().names)
    {
        if (id == clubID)
        {
            return name;
        }
    }
    return std::string(clubID);
}

// Exact match on the name, without removing a "#" suffix; `GetLocalizedClubName` cuts the suffix
// off before calling.
std::optional<std::string> Club::GetClubIDFromName(std::string_view clubString)
{
    const std::string_view name = clubString == NoneString ? UndefinedName : clubString;
    for (const auto& [id, entryName] : GetTables().names)
    {
        if (entryName == name)
        {
            return id;
        }
    }
    return std::nullopt;
}

std::string Club::GetClubHighresSpriteName(std::string_view clubName)
{
    ClubInfo info = GetClubInfoByName(clubName);
    // An unknown name takes the undefined entry, whose type leads to "none_selected". The empty
    // text at the end is left for a type that has no picture.
    if (info == ClubInfo{})
    {
        info = UndefinedClubInfo();
    }
    static const std::unordered_map<std::string, std::string> kSprites{
        {"NONE", "none_selected"}, {"Undefined", "none_selected"}, {"Hybrid", "hybrid"}, {"Wedge", "wedge"},
        {"Iron", "iron"},          {"Putter", "putter"},           {"Wood", "wood"},     {"Driver", "driver"}};
    const auto found = kSprites.find(info.ClubType);
    return found != kSprites.end() ? found->second : std::string();
}

// Goes by the club's type, so "54°" and "PW" both give the wedge icon. Names that are not in the
// catalogue give `Undefined`.
ClubIconType Club::GetIconType(std::string_view clubName)
{
    const ClubInfo info = GetClubInfoByName(clubName);
    if (info == ClubInfo{})
    {
        return ClubIconType::Undefined;
    }
    static const std::unordered_map<std::string, ClubIconType> kIcons{
        {"NONE", ClubIconType::Undefined}, {"Undefined", ClubIconType::Undefined}, {"Driver", ClubIconType::Driver},
        {"Wood", ClubIconType::Wood},      {"Iron", ClubIconType::Iron},           {"Hybrid", ClubIconType::Hybrid},
        {"Wedge", ClubIconType::Wedge},    {"Putter", ClubIconType::Putter}};
    const auto found = kIcons.find(info.ClubType);
    return found != kIcons.end() ? found->second : ClubIconType::Undefined;
}

std::optional<std::string> Club::GetLocalizedClubName(const std::optional<std::string>& clubName)
{
    if (!clubName || clubName->empty())
    {
        return clubName;
    }
    const std::size_t hash = clubName->find('#');
    // Without a "#", `hash` is `npos` and `substr` returns the whole name. For "7 IRON#2" the base
    // is "7 IRON", its id "7I", its key "ClubSelection_7I", and "#2" is put behind the localised
    // text.
    const std::string base = clubName->substr(0, hash);
    const std::string suffix = hash == std::string::npos ? std::string() : clubName->substr(hash);
    const std::optional<std::string> id = GetClubIDFromName(base);
    // Names without an id, such as "53°", are shown as they are.
    if (!id)
    {
        return clubName;
    }
    for (const auto& [entryId, key] : GetTables().localization)
    {
        if (entryId == *id)
        {
            return app::LocalizationManager::GetLocalizedString(key) + suffix;
        }
    }
    return clubName;
}

engine::Color Club::GetClubColorByIndex(std::int32_t index)
{
    return kClubColors[static_cast<std::size_t>(GetAdaptedColorIndex(index))];
}

std::int32_t Club::GetAdaptedColorIndex(std::int32_t number)
{
    constexpr auto kCount = static_cast<std::int32_t>(kClubColors.size());
    // Negative indices wrap as well, so that no index reads outside the palette.
    if (number >= kCount || number < 0)
    {
        // The remainder in C++ keeps the sign of the dividend, hence the added count and second
        // remainder. With 6 colours, 7 gives 1, and -1 gives (-1 + 6) % 6 = 5.
        return ((number % kCount) + kCount) % kCount;
    }
    return number;
}

// Channels run from 0 to 255 here, unlike the palette used by index. The type is matched exactly,
// including its capital letter.
Color32 Club::GetClubColorByType(std::string_view type)
{
    static const std::unordered_map<std::string, Color32> kTypeColors{
        {"Undefined", {255, 255, 255, 255}}, {"Driver", {7, 167, 251, 255}}, {"Wood", {7, 167, 251, 255}},
        {"Hybrid", {255, 141, 2, 255}},      {"Iron", {50, 50, 50, 255}},    {"Wedge", {132, 202, 16, 255}},
        {"Putter", {223, 94, 43, 255}}};
    const auto found = kTypeColors.find(std::string(type));
    return found != kTypeColors.end() ? found->second : Color32{255, 255, 255, 255};
}

// The tests look for parts of the id, so their order decides the result. The wedges must come
// before the plain "W" test: "54/W" gives "SW" and "GW" gives "PW", while "3W" falls through to
// "FW". The check is case-sensitive, and "P" and "UDEF" match nothing.
std::string Club::CheckClubID(std::string_view clubID)
{
    if (Contains(clubID, "DR"))
    {
        return "DR";
    }
    if (Contains(clubID, "SW") || Contains(clubID, "LW") || Contains(clubID, "/W"))
    {
        return "SW";
    }
    if (Contains(clubID, "PW") || Contains(clubID, "GW") || Contains(clubID, "AW"))
    {
        return "PW";
    }
    if (Contains(clubID, "W"))
    {
        return "FW";
    }
    // The 5 to 9 irons each have their own group. They have to be tested before the plain "I",
    // which puts the remaining irons, 1 to 4, into "4I".
    for (const std::string_view iron : {"5I", "6I", "7I", "8I", "9I"})
    {
        if (Contains(clubID, iron))
        {
            return std::string(clubID);
        }
    }
    if (Contains(clubID, "I"))
    {
        return "4I";
    }
    // Covers numbered and degree hybrids alike, so "5H" and "19/H" share the group "2H".
    if (Contains(clubID, "H"))
    {
        return "2H";
    }
    return {};
}

std::optional<OptimalShotRanges> Club::GetClubOptimalShotRangesByClubSpeed(std::string_view clubID, float clubSpeed)
{
    // Must run before the lock below is taken, because it locks the same mutex.
    InitOptimalShotRangesDARudi();
    const std::string group = CheckClubID(clubID);

    OptimalTable& table = GetOptimalTable();
    const std::scoped_lock lock(table.mutex);
    const auto found = table.rows.find(group);
    // Also the result when the table failed to load: the caller gets a row with its own speed and
    // zero bounds, not an empty optional.
    if (found == table.rows.end() || found->second.empty())
    {
        OptimalShotRanges none;
        none.ClubSpeed = clubSpeed;
        return none;
    }
    const std::vector<OptimalShotRanges>& rows = found->second;
    // Speeds outside the table use the nearest end row. With rows from 80 to 120, a speed of 70
    // gets the row for 80 and 130 gets the row for 120.
    if (clubSpeed < rows.front().ClubSpeed)
    {
        return rows.front();
    }
    if (clubSpeed > rows.back().ClubSpeed)
    {
        return rows.back();
    }
    // Halves go to the even neighbour, so 92.5 looks for 92 and 93.5 for 94. The exact comparison
    // below relies on rows with whole-number speeds.
    const float rounded = engine::rounding::RoundHalfEven(clubSpeed);
    for (const OptimalShotRanges& row : rows)
    {
        if (row.ClubSpeed == rounded)
        {
            return row;
        }
    }
    // The speed lies within the table's limits, but no row has the rounded value. Neighbouring
    // rows are not interpolated.
    return std::nullopt;
}

namespace
{

// The catalogue row of an id that has a name; none for any other text (a club name included).
const ClubInfo* RowOfNamedId(std::string_view clubID)
{
    const Tables& tables = GetTables();
    for (const auto& [id, name] : tables.names)
    {
        if (id == clubID)
        {
            const auto found = tables.infos.find(name);
            // "UDEF" has a name but no entry in `infos`, so it ends here with null. A pointer that
            // is returned stays valid because the tables do not change.
            return found != tables.infos.end() ? &found->second : nullptr;
        }
    }
    return nullptr;
}

} // namespace

// The id must be in upper case, unlike for `GetClubInfoById`. "7I" gives 34, while "53/W", which
// is not among the named ids, gives 0.
float Club::GetClubLoftFromID(std::string_view clubID)
{
    const ClubInfo* info = RowOfNamedId(clubID);
    return info != nullptr ? info->ClubLoft : 0.0f;
}

float Club::GetClubMassFromID(std::string_view clubID)
{
    const ClubInfo* info = RowOfNamedId(clubID);
    return info != nullptr ? info->ClubMass : 0.0f;
}

ClubInfo Club::GetClubInfoFromUniqueId(std::string_view uniqueId)
{
    std::string text(uniqueId);
    ReplaceAll(text, NoneString, UndefinedName);
    ReplaceAll(text, "\\u00b0", "°");

    // The catalogue goes first, so user clubs are searched only when neither the name nor its part
    // before "#" is a stock club.
    ClubInfo info = GetClubInfoByName(text);
    if (!(info == ClubInfo{}))
    {
        return info;
    }
    if (accounts::LoginManager::IsUserLoggedIn())
    {
        if (const data::User* user = accounts::LoginManager::CurrentUserData(); user != nullptr)
        {
            for (const std::shared_ptr<data::UserClub>& userClub : data::DatabaseManager::GetUserClubs(user->Id))
            {
                const data::UserClub& club = *userClub;
                // Compared with the converted text, not with the `uniqueId` that was passed in.
                if (club.ClubInfo().UniqueId() == text)
                {
                    return club.ClubInfo();
                }
            }
        }
    }
    return UndefinedClubInfo();
}

// The accessors from here to `InGameClubInfoList` return views or references into constant data or
// the tables built once, so callers may keep them without copying.
std::span<const std::string> Club::GetClubNamesForCustomBag() { return GetTables().customBag; }

std::span<const std::string> Club::GetClubBrands() { return GetTables().brands; }

const std::map<std::string, ClubInfo, std::less<>>& Club::ClubInfosMap() { return GetTables().infos; }

const std::vector<std::pair<std::string, std::string>>& Club::ClubNamesMap() { return GetTables().names; }

const std::vector<std::pair<std::string, std::string>>& Club::ClubsLocalizationMap()
{
    return GetTables().localization;
}

std::span<const std::string> Club::ClubTypeOptimalMap() { return GetTables().optimalIds; }

std::span<const engine::Color> Club::ClubColors() { return kClubColors; }

std::span<const ClubInfo> Club::WoodInfos() { return GetTables().woods; }

std::span<const ClubInfo> Club::HybridInfos() { return GetTables().hybrids; }

std::span<const ClubInfo> Club::IronInfos() { return GetTables().irons; }

std::span<const ClubInfo> Club::WedgeInfos() { return GetTables().wedges; }

std::span<const ClubInfo> Club::InGameClubInfoList() { return GetTables().inGame; }

// The mutex is released before the file is read, because `LoadOptimalShotRanges` locks it again to
// store the rows.
void Club::InitOptimalShotRangesDARudi()
{
    OptimalTable& table = GetOptimalTable();
    {
        const std::scoped_lock lock(table.mutex);
        // A failed load is not retried at every lookup: it would log the same error each time.
        if (table.inited || table.loadAttempted)
        {
            return;
        }
        // Set before reading, so a missing resource also counts as an attempt.
        // `LoadOptimalShotRanges` can still be called directly to fill the table afterwards.
        table.loadAttempted = true;
    }
    const std::optional<std::string> text = engine::Resources::ReadText(std::string(OptimalRangesResource) + ".csv");
    if (!text)
    {
        app::AppLog::LogError(std::string("Missing resource ") + std::string(OptimalRangesResource));
        return;
    }
    LoadOptimalShotRanges(*text);
}

bool Club::IsOptimalShotsInited()
{
    OptimalTable& table = GetOptimalTable();
    const std::scoped_lock lock(table.mutex);
    return table.inited;
}

bool Club::LoadOptimalShotRanges(std::string_view text)
{
    // Parsing fills a local map without holding the lock; readers see either the old rows or the
    // complete new ones.
    std::unordered_map<std::string, std::vector<OptimalShotRanges>> rows;
    const bool valid = ParseOptimalRows(text, rows);

    OptimalTable& table = GetOptimalTable();
    const std::scoped_lock lock(table.mutex);
    // Also set for a direct call, so a later range lookup does not load the shipped table over
    // these rows, even if this text was malformed.
    table.loadAttempted = true;
    // A malformed table is not half used: no rows at all are kept.
    table.rows = valid ? std::move(rows) : decltype(rows){};
    // A text without any rows counts as valid: the table is then loaded but empty, and lookups
    // give rows of zero bounds.
    table.inited = valid;
    return valid;
}

} // namespace simulation
