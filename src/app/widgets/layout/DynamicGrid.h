#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class GridLayoutGroup;
class RectTransform;
} // namespace engine

namespace app
{

/// Sizes the cells of a grid layout so that its children fill the rectangle: a fixed number of
/// columns (`col` > 0) and rows (`row` > 0), or either worked out from the other and the number of
/// children (the first child is not a cell). Runs when it starts and whenever the number of
/// children changes.
class DynamicGrid : public engine::Cloneable<DynamicGrid>
{
  public:
    int col = 0;
    int row = 0;
    engine::Ref<engine::GridLayoutGroup> _gridLayout;
    engine::Ref<engine::RectTransform> _transform;

    /// Works out the rows and columns and sets the cell size; may be called at any time.
    void UpdateGrid();
    [[nodiscard]] int Rows() const { return _rows; }
    [[nodiscard]] int Cols() const { return _cols; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    int _rows = 0;
    int _cols = 0;
    std::size_t _seenChildren = 0;
};

} // namespace app
