#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <map>
#include <memory>
#include <vector>

namespace engine
{
class Slider;
class Text;
} // namespace engine

namespace games
{

class GameImprovementModel;

/// One cell of a matrix row: its swing length and its text.
struct WMSwingData
{
    SwingTypes Type = SwingTypes::OneQuarter;
    engine::Ref<engine::Text> Value;
};

/// The cells of one matrix row.
struct WMClubSwingData
{
    std::vector<WMSwingData> Swings;
};

/// The bars of one club in the chart, one per swing length, each from 0 to 1.
struct WMClubGraph
{
    engine::Ref<engine::Slider> OneQuarterSwingSlider;
    engine::Ref<engine::Slider> HalfSwingSlider;
    engine::Ref<engine::Slider> ThreeQuartersSwingSlider;
    engine::Ref<engine::Slider> FullSwingSlider;
    engine::Ref<engine::Text> ClubName;

    [[nodiscard]] engine::Slider* SliderOf(SwingTypes swing) const;
};

/// Page 1 of the results: a matrix of the average distance of every club and swing length, as a
/// number and as a bar on a shared distance scale.
class WedgeMatrixOverallResultsView : public engine::Component
{
  public:
    /// The distance unit between two labels grows in steps of this.
    static constexpr int Multiplicity = 5;

    engine::Color ActiveTextColor = engine::Color::FromBytes(50, 50, 50, 255);
    engine::Color DisabledTextColor = engine::Color::FromBytes(150, 150, 150, 255);
    /// Club name texts, one per row.
    std::vector<engine::Ref<engine::Text>> _clubs;
    std::vector<WMClubSwingData> _clubSwings;
    std::vector<WMClubGraph> _clubGraphs;
    /// Distance labels of the chart, lowest first.
    std::vector<engine::Ref<engine::Text>> _axises;

    void Init(GameImprovementModel* model);
    void Init(std::shared_ptr<WedgeMatrixGameData> gameData);
    void UpdateView(bool isTotal);

    /// The distance of a full bar, display units.
    [[nodiscard]] float MaxDistance() const { return _maxDistance; }
    /// The text of a cell; null when the row or the swing has none.
    [[nodiscard]] engine::Text* CellOf(std::size_t row, SwingTypes swing) const;

    /// The full bar and the label step for a largest average `x` with `labels` labels: the
    /// smallest multiple k >= 1 of 5 * labels + 5 that reaches x, and 5 * k.
    struct Scale
    {
        float fullBar = 0.0f;
        int step = Multiplicity;
    };
    [[nodiscard]] static Scale ScaleFor(float x, int labels);

  private:
    [[nodiscard]] std::shared_ptr<WedgeMatrixGameData> Game() const;
    void BuildSwingsDic();
    void FillAxises(bool isTotal);
    void FillMatrix(bool isTotal);

    GameImprovementModel* _model = nullptr;
    std::shared_ptr<WedgeMatrixGameData> _gameData;
    std::vector<std::map<SwingTypes, engine::Ref<engine::Text>>> _clubSwingsDic;
    float _maxDistance = 0.0f;
};

} // namespace games
