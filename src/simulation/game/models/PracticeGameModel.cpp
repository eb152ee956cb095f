/*
 * Defines the constructor and destructor where the dispersion set's type is complete, as deleting
 * the owned sets requires.
 */
#include "simulation/game/models/PracticeGameModel.h"

#include "games/practice/free/ShotsDispersionData.h"

namespace simulation
{

PracticeGameModel::PracticeGameModel() = default;

PracticeGameModel::~PracticeGameModel() = default;

} // namespace simulation
