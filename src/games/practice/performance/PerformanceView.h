#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace games::practice
{

class IPerformaceItem;
class PracticeAreaPerformanceItemView;
class PracticeGreensPerformanceItemRandom;
struct PerformanceData;

/// The list of practice-area performance rows: a standard row per fixed-distance group and a
/// randomizer row (with its shots) per randomizer group, under a header.
class PerformanceView : public app::UIScreen
{
  public:
    engine::Ref<engine::Text> _headerLabel;
    engine::Ref<PracticeAreaPerformanceItemView> _standardTemplate;
    engine::Ref<PracticeGreensPerformanceItemRandom> _randomTemplate;

    /// Replaces the rows; the header changes only when a text is given.
    void UpdatePerformance(const std::vector<PerformanceData>& rows, const std::string& headerText);
    [[nodiscard]] std::size_t ItemCount() const { return _items.size(); }
    /// The row views shown, in list order.
    [[nodiscard]] std::vector<engine::SceneObject*> ItemObjects() const;

    /// Builds the list with its two row templates under `parent`.
    static PerformanceView* Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    struct Item
    {
        engine::Ref<engine::SceneObject> object;
        IPerformaceItem* view = nullptr;
    };
    std::vector<Item> _items;
};

} // namespace games::practice
