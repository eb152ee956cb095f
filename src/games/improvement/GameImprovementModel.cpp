#include "games/improvement/GameImprovementModel.h"

#include "games/improvement/GameImprovementResults.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstddef>
#include <vector>

namespace games
{

namespace
{

template <typename Data, typename Element>
Element* ElementAt(const std::shared_ptr<Data>& data, std::vector<Element> Data::*list, int index)
{
    if (!data || index < 0)
        return nullptr;
    std::vector<Element>& elements = (*data).*list;
    const auto at = static_cast<std::size_t>(index);
    return at < elements.size() ? &elements[at] : nullptr;
}

} // namespace

BagMappingPointSetup* GameImprovementModel::BagMappingActivePoint() const
{
    return ElementAt(BagMappingGameData, &games::BagMappingGameData::Points, CurrentPoint);
}

SkillAssessmentTargetSetup* GameImprovementModel::SAActiveTarget() const
{
    return ElementAt(SkillsAssessmentGameData, &SAGameData::Targets, CurrentPoint);
}

WedgeMatrixPointSetup* GameImprovementModel::WedgeMatrixActivePoint() const
{
    return ElementAt(WedgeMatrixGameData, &games::WedgeMatrixGameData::Points, CurrentPoint);
}

bool GameImprovementModel::IsCurrentTargetTheLastOne() const
{
    if (_gameTypeModel == nullptr)
        return false;
    const auto isLast = [this](std::size_t count) { return static_cast<long long>(count) == CurrentPoint + 1LL; };
    switch (_gameTypeModel->CurrentGameType())
    {
    case simulation::GAME_RULES_TYPE::SkillsAssessment:
        return SkillsAssessmentGameData && isLast(SkillsAssessmentGameData->Targets.size());
    case simulation::GAME_RULES_TYPE::BagMapping:
        return BagMappingGameData && isLast(BagMappingGameData->Points.size());
    case simulation::GAME_RULES_TYPE::WedgeMatrix:
    {
        const WedgeMatrixPointSetup* point = WedgeMatrixActivePoint();
        return point != nullptr && point->IsLastSwing() && isLast(WedgeMatrixGameData->Points.size());
    }
    default:
        return false;
    }
}

int GameImprovementModel::NextPointNumber() const
{
    const bool wedgeMatrix =
        _gameTypeModel != nullptr && _gameTypeModel->CurrentGameType() == simulation::GAME_RULES_TYPE::WedgeMatrix;
    if (!wedgeMatrix)
        return CurrentPoint + 2;
    if (CurrentPoint < 0)
        return 1;
    // The number stays on the same club until all its swing lengths are done.
    const WedgeMatrixPointSetup* point = WedgeMatrixActivePoint();
    return point != nullptr && point->IsLastSwing() ? CurrentPoint + 2 : CurrentPoint + 1;
}

std::string_view GameImprovementModel::NewGameButtonName() const
{
    switch (_gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : simulation::GAME_RULES_TYPE::None)
    {
    case simulation::GAME_RULES_TYPE::SkillsAssessment:
        return SkillsAssessmentNewGameButtonNameString;
    case simulation::GAME_RULES_TYPE::BagMapping:
        return BagMappingNewGameButtonNameString;
    case simulation::GAME_RULES_TYPE::WedgeMatrix:
        return WedgeMatrixNewGameButtonNameString;
    default:
        return {};
    }
}

std::string_view GameImprovementModel::RestartGameButtonName() const
{
    switch (_gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : simulation::GAME_RULES_TYPE::None)
    {
    case simulation::GAME_RULES_TYPE::SkillsAssessment:
        return SkillsAssessmentRestartGameButtonNameString;
    case simulation::GAME_RULES_TYPE::BagMapping:
        return BagMappingRestartGameButtonNameString;
    case simulation::GAME_RULES_TYPE::WedgeMatrix:
        return WedgeMatrixRestartGameButtonNameString;
    default:
        return {};
    }
}

} // namespace games
