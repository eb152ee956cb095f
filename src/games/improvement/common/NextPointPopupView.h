#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

/// The popup an improvement mode shows between two points: the coming club (name and picture), a
/// 10-second countdown that proceeds on its own, and the proceed, redo-point and
/// return-to-previous-shot buttons. Back cannot close it until one of its buttons (or the
/// countdown) has run. Each mode states its texts and names its redo button, timer and club-name
/// label through the three accessors.
class NextPointPopupView : public app::UIScreen
{
  public:
    static constexpr float DefaultTimeInterval = 10.0f;

    engine::Ref<engine::Image> _clubImage;
    engine::Ref<engine::Button> _proceedButton;
    engine::Ref<engine::Button> _returnToPrevShotButton;

    /// Shows the popup and restarts the countdown.
    void Show() override;
    /// Hides the popup and stops the countdown.
    void Hide() override;
    [[nodiscard]] bool OnClose() override { return canHideScreen; }

    [[nodiscard]] bool IsCountdownRunning() const { return _countdownRunning; }
    /// The club picture's resource path shown last.
    [[nodiscard]] const std::string& ClubPictureName() const { return _clubPictureName; }

    bool canHideScreen = true;

    /// One button of the row: its label is a localisation key unless `localised` is false.
    struct ButtonLabel
    {
        const char* text;
        bool localised;
    };

    /// The card's size and where the parts every popup has sit on it.
    struct Geometry
    {
        engine::Vector2 size;
        float labelWidth;
        float labelHeight;
        float pictureY;
        float pictureSide;
        float buttonWidth;
        /// Distance between the centres of two neighbouring buttons.
        float buttonStep;
    };
    /// The usual card.
    static constexpr Geometry kCardGeometry{.size = {520.0f, 360.0f},
                                            .labelWidth = 480.0f,
                                            .labelHeight = 34.0f,
                                            .pictureY = -48.0f,
                                            .pictureSide = 60.0f,
                                            .buttonWidth = 150.0f,
                                            .buttonStep = 165.0f};

    /// A mode's popup: its card's name and geometry, and its button row.
    struct Layout
    {
        const char* name;
        Geometry geometry;
        const char* redoButtonName;
        ButtonLabel returnToPrevShot;
        ButtonLabel redo;
        ButtonLabel proceed;
    };

  protected:
    /// Builds a popup card: the constructor makes the card, the mode adds its view to `Card()` and
    /// its labels from the top down, `Finish` adds the club picture and the button row and hides
    /// the card.
    class Builder
    {
      public:
        Builder(engine::SceneObject& parent, const Layout& layout);

        /// A centred label `y` pixels below the card's top edge (negative: downwards).
        engine::Text& Label(const char* name, float y, int fontSize, engine::Color colour);
        [[nodiscard]] engine::SceneObject& Card() const { return _card; }
        /// Returns the redo button, which the mode keeps under its own name.
        engine::Button& Finish(NextPointPopupView& view);

      private:
        engine::Button& RowButton(const char* name, ButtonLabel label, float x, bool primary);

        Layout _layout;
        engine::SceneObject& _card;
    };

    NextPointPopupView() = default;

    /// The parts each mode keeps under its own names.
    [[nodiscard]] virtual engine::Button* RedoButton() const = 0;
    [[nodiscard]] virtual engine::Text* TimerLabel() const = 0;
    [[nodiscard]] virtual engine::Text* ClubNameLabel() const = 0;

    /// Shows the club's localised name and its high-resolution picture.
    void ShowClub(const std::string& clubName);
    /// Wires the three buttons anew (earlier listeners removed) and blocks closing.
    void WireButtons(std::function<void()> proceed, std::function<void()> redo, std::function<void()> returnToPrevShot);

    void Update() override;

  private:
    void Run(const std::function<void()>& action);

    std::function<void()> _proceed;
    std::function<void()> _redo;
    std::function<void()> _returnToPrevShot;
    std::string _clubPictureName;
    bool _countdownRunning = false;
    bool _countdownExpired = false;
    double _countdownStart = 0.0;
};

} // namespace games
