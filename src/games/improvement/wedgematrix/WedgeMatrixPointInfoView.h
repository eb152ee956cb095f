#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "games/improvement/common/PointInfoView.h"
#include "games/improvement/wedgematrix/WedgeMatrixData.h"

#include <string>

namespace engine
{
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

/// The range panel of the block being played: "club n of m" with the club's name, "swing i of k",
/// "shot s of t", the swing length as a quarter-filled bar and a label, and the shared replay and
/// delete buttons.
class WedgeMatrixPointInfoView : public PointInfoView
{
  public:
    engine::Ref<engine::Text> _pointInfoLine;
    engine::Ref<engine::Text> _swinginfoLine;
    engine::Ref<engine::Text> _shotNumberLine;
    engine::Ref<engine::Image> _swingTypeFill;
    engine::Ref<engine::Text> _currentSwingLabel;

    /// `swingIndex` is 0-based; the panel shows it 1-based.
    void ShowInfo(int clubNumber, int numberOfClubs, SwingTypes swing, int swingIndex, int numberOfSwings,
                  int shotNumber, int shotsPerBlock, const std::string& clubName);
    void UpdateInfo(int clubNumber, int numberOfClubs, SwingTypes swing, int swingIndex, int numberOfSwings,
                    int shotNumber, int shotsPerBlock, const std::string& clubName);
    /// Sets the current-swing label; the point number and count are not shown.
    void UpdatePanel(int pointNumber, int numberOfPoints, SwingTypes swing);

    /// The swing label's text: the display name, then " Swing" for every length but the pitch.
    [[nodiscard]] static std::string CurrentSwingText(SwingTypes swing);

    static WedgeMatrixPointInfoView& Build(engine::SceneObject& parent);
};

/// The bar's fill of a swing length: a quarter per step, full for the full swing.
[[nodiscard]] float SwingFillAmount(SwingTypes swing);
/// The swing length's colour, opaque.
[[nodiscard]] engine::Color SwingColor(SwingTypes swing);
/// Fills `fill` (when there is one) to the swing length's share in its colour.
void ShowSwingFill(engine::Image* fill, SwingTypes swing);
/// A swing bar under `parent`: a track placed at `anchor`, `position`, `size` and its filled image,
/// which is returned.
engine::Image& BuildSwingFill(engine::SceneObject& parent, engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size);

} // namespace games
