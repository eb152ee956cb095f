/*
 * Holds the text, colours and shown flag of the dispersion badge. UpdateDispersionValue sets the
 * text and both colours in one call so that they match, while Show changes only the flag, so a
 * hidden badge keeps its value.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace games
{

/// The HUD badge with the current club's dispersion value, coloured with the club's colour.
class DispersionCirclesClubView : public engine::Cloneable<DispersionCirclesClubView>
{
  public:
    static constexpr engine::Color kDarkText{0.165f, 0.1765f, 0.192f, 1.0f};

    void Show(bool show) { _shown = show; }
    [[nodiscard]] bool IsShown() const { return _shown; }
    void UpdateDispersionValue(const std::string& text, int colorIndex);

    [[nodiscard]] const std::string& Text() const { return _text; }
    [[nodiscard]] engine::Color BottomColor() const { return _bottomColor; }
    [[nodiscard]] engine::Color TextColor() const { return _textColor; }

  private:
    bool _shown = true;
    // Stands until the first update, in dark text on white.
    std::string _text = "--";
    engine::Color _bottomColor = engine::Color::White();
    engine::Color _textColor = kDarkText;
};

} // namespace games
