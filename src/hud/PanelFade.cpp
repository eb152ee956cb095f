/*
 * Moves one alpha value towards 0 or 1, a step per frame, and writes it to each live canvas group.
 * FadeIn and FadeOut check the running flag, the current alpha and the owner's active state, then
 * start the same routine with a different target. The routine also switches the dependent views at
 * each step, and settles its own state before it notifies others that a fade-in has ended.
 */
#include "hud/PanelFade.h"

#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "games/practice/free/DispersionCirclesOverheadView.h"
#include "hud/BottomNumDetailPanel.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/clubdata/ClubDataHooks.h"

#include <algorithm>
#include <cmath>

namespace hud
{

void PanelFade::Init(GameUIHolder* gameUiHolder, simulation::GameModel* gameModel)
{
    _gameUiHolder = gameUiHolder;
    _gameModel = gameModel;
}

void PanelFade::RemapReferences(const engine::CloneMap& map)
{
    for (auto& group : _canvasGroup)
        group = map.Remap(group);
    _heatmap = map.Remap(_heatmap);
}

void PanelFade::FadeIn()
{
    // Alpha starts at 1, so a FadeIn before any fade-out or disable does nothing and starts no
    // count-up.
    if (_inProgress || std::fabs(_currentAlpha - 1.0f) <= kAlphaEpsilon || !Owner().ActiveInHierarchy())
        return;
    _isFadeIn = true;
    StartFade(1.0f);
}

void PanelFade::FadeOut()
{
    if (_inProgress || std::fabs(_currentAlpha) <= kAlphaEpsilon || !Owner().ActiveInHierarchy())
        return;
    // Hidden at once, since ShowFadedViews only ever switches the heat map on.
    if (engine::SceneObject* heatmap = _heatmap.Get())
        heatmap->SetActive(false);
    StartFade(0.0f);
}

void PanelFade::StartFade(float target)
{
    _inProgress = true;
    _fade = StartRoutine(Fade(target));
}

void PanelFade::ApplyAlpha()
{
    for (const auto& group : _canvasGroup)
        if (engine::CanvasGroup* live = group.Get())
            live->alpha = _currentAlpha;
}

engine::Routine PanelFade::Fade(float target)
{
    while (true)
    {
        _inProgress = true;
        if (std::fabs(_currentAlpha - target) <= kAlphaEpsilon)
        {
            _currentAlpha = target;
            ApplyAlpha();
            // Copied before the reset, so the calls below already see IsShown() as true and can
            // request a new fade.
            const bool wasFadeIn = _isFadeIn;
            _isFadeIn = false;
            _inProgress = false;
            if (wasFadeIn)
            {
                ++_fadeInsCompleted;
                // The panels count the shot's values up once they are fully visible.
                if (NumericDisplays* displays =
                        _gameUiHolder != nullptr ? _gameUiHolder->NumericDisplaysView() : nullptr)
                    displays->AnimateData();
                ClubDataHooks::OnPostShotFadeEnd(_gameUiHolder);
            }
            co_return;
        }
        // Each step covers a share k of the remaining distance: with fadeTime 0.1 and a 0.02 s
        // frame, k is 0.4 and a fade-out goes 1, 0.6, 0.36. The approach slows near the target,
        // hence the snap within kAlphaEpsilon above. Clamping k to 1 keeps a long frame from
        // overshooting.
        const float k = engine::Time::SmoothDeltaTime() * 2.0f / fadeTime;
        _currentAlpha = std::clamp(_currentAlpha + (target - _currentAlpha) * std::clamp(k, 0.0f, 1.0f), 0.0f, 1.0f);
        ApplyAlpha();
        ShowFadedViews(target >= 1.0f);
        co_await engine::WaitForNextFrame();
    }
}

void PanelFade::ShowFadedViews(bool fadingIn)
{
    if (_gameUiHolder == nullptr)
        return;
    // The top-view dispersion circles go with the panels; the heat map comes back with them while
    // the bottom detail tiles are up.
    if (games::DispersionCirclesOverheadView* circles = _gameUiHolder->DispersionCirclesOverheadView_.Get())
        circles->Show(fadingIn, _gameUiHolder->GameSettingsView());
    if (!fadingIn)
        return;
    const BottomNumDetailPanel* bottom = _gameUiHolder->BottomNumDetailPanel_.Get();
    if (engine::SceneObject* heatmap = _heatmap.Get();
        heatmap != nullptr && bottom != nullptr && bottom->Owner().ActiveInHierarchy() && bottom->IsEnabled())
        heatmap->SetActive(true);
}

void PanelFade::OnDisable()
{
    // With alpha at 0, the next FadeIn passes its check and runs a whole fade, while FadeOut is
    // refused.
    _currentAlpha = 0.0f;
    _inProgress = false;
    _isFadeIn = false;
}

} // namespace hud
