#pragma once

// The stored results of the three improvement modes, as the history reads them back.
#include "games/improvement/bagmapping/BagMappingGameData.h"
#include "games/improvement/skills/SkillsAssessmentData.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"
