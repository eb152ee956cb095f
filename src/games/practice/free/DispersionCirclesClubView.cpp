#include "games/practice/free/DispersionCirclesClubView.h"

#include "simulation/clubs/Club.h"

namespace games
{

void DispersionCirclesClubView::UpdateDispersionValue(const std::string& text, int colorIndex)
{
    _text = text;
    _bottomColor = simulation::Club::GetClubColorByIndex(colorIndex);
    // Light palette colours (0, 2, 4) carry dark text, the others white.
    const int wrapped = simulation::Club::GetAdaptedColorIndex(colorIndex < 0 ? 0 : colorIndex);
    _textColor = wrapped % 2 == 0 ? kDarkText : engine::Color::White();
}

} // namespace games
