#pragma once

#include <memory>
#include <vector>

namespace games
{
class ShotsDispersionData;
}

namespace simulation
{

/// Free practice's per-shot flags and its dispersion sets, one per club used in the session at
/// that club's position in the used-club list. The model owns the sets.
struct PracticeGameModel
{
    PracticeGameModel();
    ~PracticeGameModel();
    PracticeGameModel(const PracticeGameModel&) = delete;
    PracticeGameModel& operator=(const PracticeGameModel&) = delete;

    /// The practice-area hit result of the current shot was shown.
    bool IsHitResultDisplayed = false;
    /// The dispersion ellipse of the current shot was drawn.
    bool IsDispersionEllipseDrawed = false;
    std::vector<std::unique_ptr<games::ShotsDispersionData>> DispersionData;
};

} // namespace simulation
