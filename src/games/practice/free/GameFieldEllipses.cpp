/*
 * Keeps one range view per dispersion set and passes draw calls on by index. Show stores the
 * settings that later calls read; while there are none, a new view follows _shown and drawing uses
 * the total distance. A stored reference can come back null, so its result is checked before use.
 */
#include "games/practice/free/GameFieldEllipses.h"

#include "engine/scene/SceneObject.h"
#include "games/practice/free/GameFieldEllipseView.h"
#include "hud/GameSettings.h"

namespace games
{

void GameFieldEllipses::Show(bool show, hud::GameSettings* gameSettings)
{
    _gameSettings = gameSettings;
    _shown = show;
    for (const auto& view : _ellipses)
    {
        if (GameFieldEllipseView* live = view.Get())
            live->Owner().SetActive(show);
    }
}

void GameFieldEllipses::AddNewEllipse(ShotsDispersionData* set)
{
    GameFieldEllipseView* view = GameFieldEllipseView::Create(Count(), set);
    // The slot is added even when Create returns null, so later views keep the same index as their
    // sets.
    _ellipses.emplace_back(view);
    if (view != nullptr)
        view->Owner().SetActive(_gameSettings != nullptr ? _gameSettings->DispersionCirclesEnabled() : _shown);
}

GameFieldEllipseView* GameFieldEllipses::At(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return _ellipses[static_cast<std::size_t>(index)].Get();
}

void GameFieldEllipses::DrawDispersionEllipse(int index, int colorIndex)
{
    GameFieldEllipseView* view = At(index);
    if (view == nullptr)
        return;
    view->DrawEllipse(_gameSettings == nullptr || _gameSettings->IsDispersionDistanceTotal(), colorIndex);
}

void GameFieldEllipses::Reset()
{
    for (const auto& view : _ellipses)
    {
        if (GameFieldEllipseView* live = view.Get())
            engine::Destroy(&live->Owner());
    }
    _ellipses.clear();
}

} // namespace games
