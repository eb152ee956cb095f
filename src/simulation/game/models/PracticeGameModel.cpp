#include "simulation/game/models/PracticeGameModel.h"

#include "games/practice/ShotsDispersionData.h"

namespace simulation
{

PracticeGameModel::PracticeGameModel() = default;

PracticeGameModel::~PracticeGameModel() = default;

} // namespace simulation
