#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

namespace games
{

/// The range panel of the block being played: "club n of m" with the club's name, "swing i of k",
/// "shot s of t", the swing length as a quarter-filled bar and a label, and the replay and delete
/// buttons of the most recent shot.
class WedgeMatrixPointInfoView : public app::UIScreen
{
  public:
    engine::Ref<engine::Text> _pointInfoLine;
    engine::Ref<engine::Text> _swinginfoLine;
    engine::Ref<engine::Text> _shotNumberLine;
    engine::Ref<engine::Image> _swingTypeFill;
    engine::Ref<engine::Text> _currentSwingLabel;
    engine::Ref<engine::Button> _replayButton;
    engine::Ref<engine::Button> _deleteButton;

    /// Wires the two buttons (in place of earlier actions) and hides them.
    void Init(std::function<void()> replayAction, std::function<void()> deleteAction);
    void ShowButtons(bool show);
    /// `swingIndex` is 0-based; the panel shows it 1-based.
    void ShowInfo(int clubNumber, int numberOfClubs, SwingTypes swing, int swingIndex, int numberOfSwings,
                  int shotNumber, int shotsPerBlock, const std::string& clubName);
    void UpdateInfo(int clubNumber, int numberOfClubs, SwingTypes swing, int swingIndex, int numberOfSwings,
                    int shotNumber, int shotsPerBlock, const std::string& clubName);
    /// Sets the current-swing label; the point number and count are not shown.
    void UpdatePanel(int pointNumber, int numberOfPoints, SwingTypes swing);

    [[nodiscard]] bool AreButtonsShown() const;

    /// The swing label's text: the display name, then " Swing" for every length but the pitch.
    [[nodiscard]] static std::string CurrentSwingText(SwingTypes swing);

    static WedgeMatrixPointInfoView& Build(engine::SceneObject& parent);

  private:
    std::function<void()> _replayAction;
    std::function<void()> _deleteAction;
    bool _wired = false;
};

/// The bar's fill of a swing length: a quarter per step, full for the full swing.
[[nodiscard]] float SwingFillAmount(SwingTypes swing);
/// The swing length's colour, opaque.
[[nodiscard]] engine::Color SwingColor(SwingTypes swing);

} // namespace games
