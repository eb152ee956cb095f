#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace games
{

/// The range panel of the point being played: "club n of m" with the club's name, "shot k of s",
/// and the replay and delete buttons of the most recent shot.
class BagMappingPointInfoView : public app::UIScreen
{
  public:
    engine::Ref<engine::Text> _pointInfoLine;
    engine::Ref<engine::Text> _shotNumberLine;
    engine::Ref<engine::Button> _replayButton;
    engine::Ref<engine::Button> _deleteButton;

    /// Wires the two buttons (in place of earlier actions) and hides them.
    void Init(std::function<void()> replayAction, std::function<void()> deleteAction);
    void ShowButtons(bool show);
    void UpdateInfo(int pointNumber, int numberOfPoints, int shotNumber, int numberOfShots,
                    const std::string& clubName);

    [[nodiscard]] bool AreButtonsShown() const;

    static BagMappingPointInfoView& Build(engine::SceneObject& parent);

  private:
    std::function<void()> _replayAction;
    std::function<void()> _deleteAction;
    bool _wired = false;
};

} // namespace games
