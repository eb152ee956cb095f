#pragma once

#include "app/core/Delegate.h"
#include "simulation/flight/Color32.h"
#include "simulation/range/TracerMaterial.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace simulation
{
class CGameManager;
class ClubService;
class TFlightData;
} // namespace simulation

namespace data
{

/// The shot save path of the process: made once, re-initialised by every range with its game
/// manager and club service (null in the main menu). It saves every completed shot broadcast as
/// `SHOT_COMPLETE` while a user is logged in, hands out local shot ids and holds the tracer palette.
class ApplicationDataManager
{
  public:
    /// The palette's colours in order, each with its material resource.
    static constexpr std::string_view kTracerColors[] = {"ffffff", "df5e2b", "b9ff54", "3bb8ff", "fff600", "df40bb"};
    static constexpr std::string_view kTracerMaterials[] = {"Tracers/TracerSoftWhite",  "Tracers/TracerSoftOrange",
                                                            "Tracers/TracerSoftGreen",  "Tracers/TracerSoftBlue",
                                                            "Tracers/TracerSoftYellow", "Tracers/TracerSoftMagenta"};

    ApplicationDataManager(simulation::CGameManager* cGameManager, simulation::ClubService* clubService);
    ~ApplicationDataManager();
    ApplicationDataManager(const ApplicationDataManager&) = delete;
    ApplicationDataManager& operator=(const ApplicationDataManager&) = delete;

    void Init(simulation::CGameManager* cGameManager, simulation::ClubService* clubService);

    static constexpr const char* kOfflineModeIsLeftyKey = "OfflineModeIsLefty";

    /// The device's serial number, or the previous one when the device knows none; may be empty.
    [[nodiscard]] std::string ESN() const;
    /// The first serial number the signed-in account used before; none when there is no list,
    /// nobody is signed in, or the list was received for another account.
    [[nodiscard]] std::optional<std::string> PreviousESN() const;
    /// The device service's firmware version text ("NONE" without a device).
    [[nodiscard]] std::string FWVersion() const;
    /// Appends the serial numbers the account service lists for the master account that is
    /// signed in now; a list received for another account before is dropped first, so data is
    /// never stamped with the previous account's device.
    void SetPreviousUsedESNList(const std::vector<std::string>& esns);
    [[nodiscard]] const std::vector<std::string>& UserUsedESNs() const { return _userUsedESNs; }

    /// A local id for a shot or an activity: the local wall-clock time in whole seconds, raised by
    /// one while it was handed out in this run or is already the id of a stored shot or activity
    /// (a restart or a clock set back must not reuse a stored id). The 32-bit form holds these
    /// times until January 2038.
    [[nodiscard]] std::int32_t GenerateLocalEsnID();

    void CreateColorTracerArray();
    /// Entry 0 for a negative index, the index modulo the palette size past its end; null for an
    /// empty palette.
    [[nodiscard]] const simulation::TracerMaterial* GetTracerMaterialByIndex(int index) const;
    [[nodiscard]] static simulation::Color32 ConvertHexColorToRGB(std::string_view hexValue);
    /// Gives each flight the tracer colour of its club: in the range the range's rule, elsewhere the
    /// clubs in order of first appearance, the palette repeating after six clubs.
    void AssignTracerColorsToTFlightData(std::vector<std::shared_ptr<simulation::TFlightData>>& flights) const;

    void SetPlayerHandednessIsLefty(bool isLefty, bool saveToDB);
    [[nodiscard]] bool GetPlayerHandednessIsLefty() const;
    /// Keeps the registration form's handedness under "OfflineModeIsLefty" (1 or 0).
    static void SetUserHandednessFromRegistration(bool isLefty);

    /// A login completed: a new session for the signed-in user.
    static void StartSession();

    /// Handler of `SHOT_COMPLETE`: with a logged-in user the record becomes a shot row of the
    /// current session; without one nothing happens.
    void MSNGR_SaveFlightData(std::shared_ptr<simulation::TFlightData> flight);

    [[nodiscard]] simulation::CGameManager* GameManager() const { return _cGameManager; }

  private:
    simulation::CGameManager* _cGameManager = nullptr;
    simulation::ClubService* _clubService = nullptr;
    std::vector<simulation::TracerMaterial> _tracerMaterials;
    std::set<std::int32_t> _localEsnIds;
    std::vector<std::string> _userUsedESNs;
    /// The master account `_userUsedESNs` belongs to (its id and account id).
    std::string _userUsedESNsOwner;
    bool _guestIsLefty = false;
    /// The serial number and firmware version as the main thread read them last, for records
    /// written or sent from worker threads.
    [[nodiscard]] std::string DeviceFact(std::string& cached, const std::function<std::string()>& read) const;
    mutable std::mutex _deviceFactsMutex;
    mutable std::string _cachedEsn;
    mutable std::string _cachedFirmware;
    app::Delegate<std::shared_ptr<simulation::TFlightData>> _saveHandler;
};

} // namespace data
