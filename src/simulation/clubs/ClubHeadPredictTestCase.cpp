/*
 * Fetches the shared predictor in Awake, so the blocking file load is done before Start asks it
 * for both predictions of one fixed driver launch.
 */
#include "simulation/clubs/ClubHeadPredictTestCase.h"

#include "simulation/clubs/ClubHeadDataPredict.h"

namespace simulation
{

void ClubHeadPredictTestCase::Awake() { (void)ClubHeadDataPredict::GetInstance(); }

void ClubHeadPredictTestCase::Start()
{
    const FlightDataTest driverShot(126.2f, 14.5f, -9.3f, 2664.0f, -430.5f, 2629.0f, 201.2f, 206.6f, -25.9f, 37.9f,
                                    -3.3f, 88.2f, 25.8f, 1.4f, "Driver");
    ClubHeadDataPredict::GetInstance().PredictTestCase(driverShot);
}

} // namespace simulation
