#include "device/devtools/SwingSource.h"

#include "simulation/clubs/Club.h"

#include <mutex>
#include <string>

namespace device
{

namespace
{
std::mutex gMutex;
SwingSource::ClubProvider gProvider;

bool Has(const std::string& id, std::string_view part)
{
    return id.find(part) != std::string::npos;
}
} // namespace

bool SwingSource::Swing(const std::optional<devicelib::SwingInput>& swing)
{
    if (swing)
        return devicelib::EmulatorControl::InjectSwing(*swing);
    return devicelib::EmulatorControl::InjectSwing(EmulatedClubFor(SelectedClub()));
}

void SwingSource::SetSelectedClubProvider(ClubProvider provider)
{
    const std::lock_guard lock(gMutex);
    gProvider = std::move(provider);
}

simulation::ClubInfo SwingSource::SelectedClub()
{
    ClubProvider provider;
    {
        const std::lock_guard lock(gMutex);
        provider = gProvider;
    }
    return provider ? provider() : simulation::Club::DriverInfo();
}

devicelib::EmulatedClub SwingSource::EmulatedClubFor(const simulation::ClubInfo& club)
{
    using devicelib::EmulatedClub;
    const std::string& type = club.ClubType;
    const std::string& id = club.ClubId;
    if (type == simulation::Club::sWood)
        return EmulatedClub::Wood3;
    if (type == simulation::Club::sHybrid)
        return EmulatedClub::Hybrid;
    if (type == simulation::Club::sIron)
    {
        if (Has(id, "9") || Has(id, "8"))
            return EmulatedClub::Iron9;
        if (Has(id, "7") || Has(id, "6"))
            return EmulatedClub::Iron7;
        return EmulatedClub::Iron5;
    }
    if (type == simulation::Club::sWedge || type == simulation::Club::sPutter)
    {
        if (Has(id, "PW") || Has(id, "GW") || Has(id, "AW"))
            return EmulatedClub::PitchingWedge;
        return EmulatedClub::SandWedge;
    }
    return EmulatedClub::Driver;
}

} // namespace device
