#pragma once

#include "engine/math/Color.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/Color32.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simulation
{

/// Kind of picture shown for a club.
enum class ClubIconType : std::int32_t
{
    Undefined = 0,
    Driver = 1,
    Wood = 2,
    Iron = 3,
    Hybrid = 4,
    Wedge = 5,
    Putter = 6,
};

/// Optimal (green) and acceptable (yellow) bands of launch angle (degrees), back spin (rpm) and
/// descent angle (degrees) at one club speed (mph).
struct OptimalShotRanges
{
    OptimalShotRanges() = default;
    OptimalShotRanges(float clubSpeed, float lowYellowLA, float highYellowLA, float lowGreenLA, float highGreenLA,
                      float lowYellowBS, float highYellowBS, float lowGreenBS, float highGreenBS, float lowYellowDA,
                      float highYellowDA, float lowGreenDA, float highGreenDA)
        : ClubSpeed(clubSpeed), LowYellowLA(lowYellowLA), HighYellowLA(highYellowLA), LowGreenLA(lowGreenLA),
          HighGreenLA(highGreenLA), LowYellowBS(lowYellowBS), HighYellowBS(highYellowBS), LowGreenBS(lowGreenBS),
          HighGreenBS(highGreenBS), LowYellowDA(lowYellowDA), HighYellowDA(highYellowDA), LowGreenDA(lowGreenDA),
          HighGreenDA(highGreenDA)
    {
    }

    float ClubSpeed = 0.0f;
    float LowYellowLA = 0.0f;
    float HighYellowLA = 0.0f;
    float LowGreenLA = 0.0f;
    float HighGreenLA = 0.0f;
    float LowYellowBS = 0.0f;
    float HighYellowBS = 0.0f;
    float LowGreenBS = 0.0f;
    float HighGreenBS = 0.0f;
    float LowYellowDA = 0.0f;
    float HighYellowDA = 0.0f;
    float LowGreenDA = 0.0f;
    float HighGreenDA = 0.0f;
};

/// The static catalogue of every club the system knows and its lookup tables. The tables are built
/// on first use and read-only afterwards, so lookups may come from any thread; the optimal-range
/// table is loaded at the first range lookup (main thread).
class Club
{
  public:
    // Club types.
    static constexpr std::string_view sUndefined = "Undefined";
    static constexpr std::string_view sDriver = "Driver";
    static constexpr std::string_view sWood = "Wood";
    static constexpr std::string_view sHybrid = "Hybrid";
    static constexpr std::string_view sIron = "Iron";
    static constexpr std::string_view sWedge = "Wedge";
    static constexpr std::string_view sPutter = "Putter";
    // Club ids.
    static constexpr std::string_view sID_Undefined = "UDEF";
    static constexpr std::string_view sID_Driver = "DR";
    static constexpr std::string_view sID_01Driver = "DR1";
    static constexpr std::string_view sID_02Driver = "DR2";
    static constexpr std::string_view sID_02Wood = "2W";
    static constexpr std::string_view sID_03Wood = "3W";
    static constexpr std::string_view sID_04Wood = "4W";
    static constexpr std::string_view sID_05Wood = "5W";
    static constexpr std::string_view sID_06Wood = "6W";
    static constexpr std::string_view sID_07Wood = "7W";
    static constexpr std::string_view sID_08Wood = "8W";
    static constexpr std::string_view sID_09Wood = "9W";
    static constexpr std::string_view sID_10Wood = "10W";
    static constexpr std::string_view sID_11Wood = "11W";
    static constexpr std::string_view sID_01Hybrid = "1H";
    static constexpr std::string_view sID_02Hybrid = "2H";
    static constexpr std::string_view sID_03Hybrid = "3H";
    static constexpr std::string_view sID_04Hybrid = "4H";
    static constexpr std::string_view sID_05Hybrid = "5H";
    static constexpr std::string_view sID_06Hybrid = "6H";
    static constexpr std::string_view sID_07Hybrid = "7H";
    static constexpr std::string_view sID_08Hybrid = "8H";
    static constexpr std::string_view sID_09Hybrid = "9H";
    static constexpr std::string_view sID_Hybrid15Deg = "15/H";
    static constexpr std::string_view sID_Hybrid16Deg = "16/H";
    static constexpr std::string_view sID_Hybrid17Deg = "17/H";
    static constexpr std::string_view sID_Hybrid18Deg = "18/H";
    static constexpr std::string_view sID_Hybrid19Deg = "19/H";
    static constexpr std::string_view sID_Hybrid20Deg = "20/H";
    static constexpr std::string_view sID_Hybrid21Deg = "21/H";
    static constexpr std::string_view sID_Hybrid22Deg = "22/H";
    static constexpr std::string_view sID_Hybrid23Deg = "23/H";
    static constexpr std::string_view sID_01Iron = "1I";
    static constexpr std::string_view sID_02Iron = "2I";
    static constexpr std::string_view sID_03Iron = "3I";
    static constexpr std::string_view sID_04Iron = "4I";
    static constexpr std::string_view sID_05Iron = "5I";
    static constexpr std::string_view sID_06Iron = "6I";
    static constexpr std::string_view sID_07Iron = "7I";
    static constexpr std::string_view sID_08Iron = "8I";
    static constexpr std::string_view sID_09Iron = "9I";
    static constexpr std::string_view sID_PitchingWedge = "PW";
    static constexpr std::string_view sID_GapWedge = "GW";
    static constexpr std::string_view sID_SandWedge = "SW";
    static constexpr std::string_view sID_LobWedge = "LW";
    static constexpr std::string_view sID_ApproachWedge = "AW";
    static constexpr std::string_view sID_Wedge40Deg = "40/W";
    static constexpr std::string_view sID_Wedge41Deg = "41/W";
    static constexpr std::string_view sID_Wedge42Deg = "42/W";
    static constexpr std::string_view sID_Wedge43Deg = "43/W";
    static constexpr std::string_view sID_Wedge44Deg = "44/W";
    static constexpr std::string_view sID_Wedge45Deg = "45/W";
    static constexpr std::string_view sID_Wedge46Deg = "46/W";
    static constexpr std::string_view sID_Wedge47Deg = "47/W";
    static constexpr std::string_view sID_Wedge48Deg = "48/W";
    static constexpr std::string_view sID_Wedge49Deg = "49/W";
    static constexpr std::string_view sID_Wedge50Deg = "50/W";
    static constexpr std::string_view sID_Wedge51Deg = "51/W";
    static constexpr std::string_view sID_Wedge52Deg = "52/W";
    static constexpr std::string_view sID_Wedge53Deg = "53/W";
    static constexpr std::string_view sID_Wedge54Deg = "54/W";
    static constexpr std::string_view sID_Wedge55Deg = "55/W";
    static constexpr std::string_view sID_Wedge56Deg = "56/W";
    static constexpr std::string_view sID_Wedge57Deg = "57/W";
    static constexpr std::string_view sID_Wedge58Deg = "58/W";
    static constexpr std::string_view sID_Wedge59Deg = "59/W";
    static constexpr std::string_view sID_Wedge60Deg = "60/W";
    static constexpr std::string_view sID_Wedge61Deg = "61/W";
    static constexpr std::string_view sID_Wedge62Deg = "62/W";
    static constexpr std::string_view sID_Wedge63Deg = "63/W";
    static constexpr std::string_view sID_Wedge64Deg = "64/W";
    static constexpr std::string_view sID_Wedge65Deg = "65/W";
    static constexpr std::string_view sID_Putter = "P";
    // Club names.
    static constexpr std::string_view UndefinedName = "UNDEFINED";
    static constexpr std::string_view DriverName = "DRIVER";
    static constexpr std::string_view Driver1Name = "DRIVER 1";
    static constexpr std::string_view Driver2Name = "DRIVER 2";
    static constexpr std::string_view Wood2Name = "2 WOOD";
    static constexpr std::string_view Wood3Name = "3 WOOD";
    static constexpr std::string_view Wood4Name = "4 WOOD";
    static constexpr std::string_view Wood5Name = "5 WOOD";
    static constexpr std::string_view Wood6Name = "6 WOOD";
    static constexpr std::string_view Wood7Name = "7 WOOD";
    static constexpr std::string_view Wood8Name = "8 WOOD";
    static constexpr std::string_view Wood9Name = "9 WOOD";
    static constexpr std::string_view Wood10Name = "10 WOOD";
    static constexpr std::string_view Wood11Name = "11 WOOD";
    static constexpr std::string_view Hybrid1Name = "1 HYBRID";
    static constexpr std::string_view Hybrid2Name = "2 HYBRID";
    static constexpr std::string_view Hybrid3Name = "3 HYBRID";
    static constexpr std::string_view Hybrid4Name = "4 HYBRID";
    static constexpr std::string_view Hybrid5Name = "5 HYBRID";
    static constexpr std::string_view Hybrid6Name = "6 HYBRID";
    static constexpr std::string_view Hybrid7Name = "7 HYBRID";
    static constexpr std::string_view Hybrid8Name = "8 HYBRID";
    static constexpr std::string_view Hybrid9Name = "9 HYBRID";
    static constexpr std::string_view Hybrid15DegName = "HYBRID 15°";
    static constexpr std::string_view Hybrid16DegName = "HYBRID 16°";
    static constexpr std::string_view Hybrid17DegName = "HYBRID 17°";
    static constexpr std::string_view Hybrid18DegName = "HYBRID 18°";
    static constexpr std::string_view Hybrid19DegName = "HYBRID 19°";
    static constexpr std::string_view Hybrid20DegName = "HYBRID 20°";
    static constexpr std::string_view Hybrid21DegName = "HYBRID 21°";
    static constexpr std::string_view Hybrid22DegName = "HYBRID 22°";
    static constexpr std::string_view Hybrid23DegName = "HYBRID 23°";
    static constexpr std::string_view Iron1Name = "1 IRON";
    static constexpr std::string_view Iron2Name = "2 IRON";
    static constexpr std::string_view Iron3Name = "3 IRON";
    static constexpr std::string_view Iron4Name = "4 IRON";
    static constexpr std::string_view Iron5Name = "5 IRON";
    static constexpr std::string_view Iron6Name = "6 IRON";
    static constexpr std::string_view Iron7Name = "7 IRON";
    static constexpr std::string_view Iron8Name = "8 IRON";
    static constexpr std::string_view Iron9Name = "9 IRON";
    static constexpr std::string_view PitchingWedgeName = "PW";
    static constexpr std::string_view GapWedgeName = "GW";
    static constexpr std::string_view SandWedgeName = "SW";
    static constexpr std::string_view LobWedgeName = "LW";
    static constexpr std::string_view ApproachWedgeName = "AW";
    static constexpr std::string_view Wedge40DegName = "40°";
    static constexpr std::string_view Wedge41DegName = "41°";
    static constexpr std::string_view Wedge42DegName = "42°";
    static constexpr std::string_view Wedge43DegName = "43°";
    static constexpr std::string_view Wedge44DegName = "44°";
    static constexpr std::string_view Wedge45DegName = "45°";
    static constexpr std::string_view Wedge46DegName = "46°";
    static constexpr std::string_view Wedge47DegName = "47°";
    static constexpr std::string_view Wedge48DegName = "48°";
    static constexpr std::string_view Wedge49DegName = "49°";
    static constexpr std::string_view Wedge50DegName = "50°";
    static constexpr std::string_view Wedge51DegName = "51°";
    static constexpr std::string_view Wedge52DegName = "52°";
    static constexpr std::string_view Wedge53DegName = "53°";
    static constexpr std::string_view Wedge54DegName = "54°";
    static constexpr std::string_view Wedge55DegName = "55°";
    static constexpr std::string_view Wedge56DegName = "56°";
    static constexpr std::string_view Wedge57DegName = "57°";
    static constexpr std::string_view Wedge58DegName = "58°";
    static constexpr std::string_view Wedge59DegName = "59°";
    static constexpr std::string_view Wedge60DegName = "60°";
    static constexpr std::string_view Wedge61DegName = "61°";
    static constexpr std::string_view Wedge62DegName = "62°";
    static constexpr std::string_view Wedge63DegName = "63°";
    static constexpr std::string_view Wedge64DegName = "64°";
    static constexpr std::string_view Wedge65DegName = "65°";
    static constexpr std::string_view PutterName = "PUTTER";
    static constexpr std::string_view NoneString = "NONE";
    /// Folder of the club pictures.
    static constexpr std::string_view ClubIconsResPath = "_Textures/clubs/";
    /// Shipped table of optimal launch ranges by club speed, below the resources folder.
    static constexpr std::string_view OptimalRangesResource = "Configs/OptimalRangesFlightData";

    Club() = delete;

    [[nodiscard]] static const ClubInfo& UndefinedClubInfo();
    [[nodiscard]] static const ClubInfo& DriverInfo();

    /// The entry of the name; a name with "#" falls back to the part before it, keeping the full
    /// name; anything else gives the empty ClubInfo.
    [[nodiscard]] static ClubInfo GetClubInfoByName(std::string_view clubName);
    /// The entry of the name of the upper-cased id.
    [[nodiscard]] static ClubInfo GetClubInfoById(std::string_view clubId);
    /// Name of the id, or the id itself when it has none.
    [[nodiscard]] static std::string GetClubNameFromID(std::string_view clubID);
    /// Id of the name ("NONE" reads as "UNDEFINED"), or none.
    [[nodiscard]] static std::optional<std::string> GetClubIDFromName(std::string_view clubString);
    [[nodiscard]] static std::string GetClubHighresSpriteName(std::string_view clubName);
    [[nodiscard]] static ClubIconType GetIconType(std::string_view clubName);
    /// Display text of the name, a "#" suffix kept; names without a localisation key come back unchanged.
    [[nodiscard]] static std::optional<std::string> GetLocalizedClubName(const std::optional<std::string>& clubName);
    [[nodiscard]] static engine::Color GetClubColorByIndex(std::int32_t index);
    [[nodiscard]] static std::int32_t GetAdaptedColorIndex(std::int32_t number);
    /// Colour of a club type; white when the type is unknown.
    [[nodiscard]] static Color32 GetClubColorByType(std::string_view type);
    /// The optimal-range row of the club's group at the club speed (mph), or none; a group the
    /// table does not cover gives a row of zero bounds at that speed.
    [[nodiscard]] static std::optional<OptimalShotRanges> GetClubOptimalShotRangesByClubSpeed(std::string_view clubID,
                                                                                              float clubSpeed);
    /// Group of the optimal-range table that the id belongs to; empty text for none.
    [[nodiscard]] static std::string CheckClubID(std::string_view clubID);
    /// Default loft (degrees) and head mass (grams) of the id's row; 0 when unknown.
    [[nodiscard]] static float GetClubLoftFromID(std::string_view clubID);
    [[nodiscard]] static float GetClubMassFromID(std::string_view clubID);
    /// Catalogue entry, the logged-in user's own club, or UndefinedClubInfo.
    [[nodiscard]] static ClubInfo GetClubInfoFromUniqueId(std::string_view uniqueId);
    [[nodiscard]] static std::span<const std::string> GetClubNamesForCustomBag();
    [[nodiscard]] static std::span<const std::string> GetClubBrands();

    /// Name to catalogue entry, the 72 stock clubs.
    [[nodiscard]] static const std::map<std::string, ClubInfo, std::less<>>& ClubInfosMap();
    /// Id to name, in catalogue order.
    [[nodiscard]] static const std::vector<std::pair<std::string, std::string>>& ClubNamesMap();
    /// Id to localisation key, in catalogue order.
    [[nodiscard]] static const std::vector<std::pair<std::string, std::string>>& ClubsLocalizationMap();
    /// The club ids the optimal-range table is expected to name.
    [[nodiscard]] static std::span<const std::string> ClubTypeOptimalMap();
    [[nodiscard]] static std::span<const engine::Color> ClubColors();

    // Lists of the in-game club picker.
    [[nodiscard]] static std::span<const ClubInfo> WoodInfos();
    [[nodiscard]] static std::span<const ClubInfo> HybridInfos();
    [[nodiscard]] static std::span<const ClubInfo> IronInfos();
    [[nodiscard]] static std::span<const ClubInfo> WedgeInfos();
    /// Woods, hybrids, irons and wedges of the picker, in that order.
    [[nodiscard]] static std::span<const ClubInfo> InGameClubInfoList();

    /// Loads the shipped optimal-range table once; does nothing when it is loaded.
    static void InitOptimalShotRangesDARudi();
    /// Whether the optimal-range table has been loaded.
    [[nodiscard]] static bool IsOptimalShotsInited();
    /// Replaces the optimal-range table by the rows of the text (one club id and 13 numbers a line).
    /// On a malformed line the error is logged, the table is left empty and false is returned.
    static bool LoadOptimalShotRanges(std::string_view text);
};

} // namespace simulation
