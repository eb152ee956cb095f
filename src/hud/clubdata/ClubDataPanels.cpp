/*
 * Animates panels by curve and runs a two-page pager. The animation samples its move and alpha
 * curves each frame from a routine that StopAnimation can cancel. The pager keeps the page number,
 * 0 or 1, in _selectedPage; a button click changes it and UpdateControlView then sets the buttons
 * and indicators and starts the slide. Its listeners live from OnEnable to OnDisable.
 */
#include "hud/clubdata/ClubDataPanels.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

namespace hud
{

// [SECTION] Panel animation

void ClubDataPanelAnimation::RemapReferences(const engine::CloneMap& map)
{
    _canvasGroup = map.Remap(_canvasGroup);
    _animation = {};
}

void ClubDataPanelAnimation::StartAnimation(float delay) { _animation = StartRoutine(Animate(delay)); }

void ClubDataPanelAnimation::StopAnimation()
{
    if (_animation.IsRunning())
        StopRoutine(_animation);
    _animation = {};
    AnimateFrame(0.0f);
}

void ClubDataPanelAnimation::AnimateFrame(float time)
{
    engine::Transform& transform = Owner().GetTransform();
    engine::Vector3 position = transform.LocalPosition();
    position.y = _moveCurve.Evaluate(time);
    transform.SetLocalPosition(position);
    if (auto* rect = Owner().GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y = position.y;
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        group->alpha = _alphaCurve.Evaluate(time);
}

engine::Routine ClubDataPanelAnimation::Animate(float delay)
{
    co_await engine::WaitForSeconds(delay);
    const float end = _moveCurve.Keys().empty() ? 0.0f : _moveCurve.Keys().back().time;
    float time = 0.0f;
    while (end > time)
    {
        time += engine::Time::DeltaTime();
        AnimateFrame(time);
        co_await engine::WaitForNextFrame();
    }
    // The loop can overshoot: with an end of 0.5 s and frames of 0.2 s it samples 0.2, 0.4 and
    // 0.6, and this call settles the panel on 0.5.
    AnimateFrame(end);
    _animation = {};
}

// [SECTION] Pager

void PageControl::RemapReferences(const engine::CloneMap& map)
{
    _pagesContent = map.Remap(_pagesContent);
    _leftButton = map.Remap(_leftButton);
    _rightButton = map.Remap(_rightButton);
    _firstPageIndicator = map.Remap(_firstPageIndicator);
    _secondPageIndicator = map.Remap(_secondPageIndicator);
    // A clone starts with no slide and no listeners of its own; zero handles tell OnDisable that
    // there is nothing to remove.
    _move = {};
    _leftHandle = _rightHandle = 0;
}

void PageControl::OnEnable()
{
    // The listeners hold an object reference instead of this, so a click that arrives after the
    // pager is gone does nothing.
    const auto self = engine::Ref<PageControl>(this);
    if (engine::Button* left = _leftButton.Get())
        _leftHandle = left->onClick.AddListener(
            [self]
            {
                if (PageControl* live = self.Get())
                    live->OnLeftButtonClicked();
            });
    if (engine::Button* right = _rightButton.Get())
        _rightHandle = right->onClick.AddListener(
            [self]
            {
                if (PageControl* live = self.Get())
                    live->OnRightButtonClicked();
            });
    UpdateControlView();
}

void PageControl::OnDisable()
{
    if (engine::Button* left = _leftButton.Get(); left != nullptr && _leftHandle != 0)
        left->onClick.RemoveListener(_leftHandle);
    if (engine::Button* right = _rightButton.Get(); right != nullptr && _rightHandle != 0)
        right->onClick.RemoveListener(_rightHandle);
    _leftHandle = _rightHandle = 0;
}

void PageControl::OnLeftButtonClicked()
{
    // Clamping holds the page in range: a left click on page 0 gives -1, which becomes 0.
    _selectedPage = std::clamp(_selectedPage - 1, 0, 1);
    UpdateControlView();
}

void PageControl::OnRightButtonClicked()
{
    _selectedPage = std::clamp(_selectedPage + 1, 0, 1);
    UpdateControlView();
}

void PageControl::UpdateControlView()
{
    engine::EngineLog::Info("PAGE " + std::to_string(_selectedPage));
    const bool second = _selectedPage == 1;
    if (engine::Button* left = _leftButton.Get())
        left->SetInteractable(second);
    if (engine::Button* right = _rightButton.Get())
        right->SetInteractable(_selectedPage == 0);
    if (engine::Image* first = _firstPageIndicator.Get())
        first->color = second ? _inactiveColor : _activeColor;
    if (engine::Image* indicator = _secondPageIndicator.Get())
        indicator->color = _selectedPage != 0 ? _activeColor : _inactiveColor;
    // A slide still under way must stop first, or two routines would pull the content towards
    // different pages.
    StopAllRoutines();
    _move = {};
    // The second page lies one page width to the right, so the content moves left by that width.
    // An inactive pager starts no slide; OnEnable calls this method again.
    if (Owner().ActiveInHierarchy())
        _move = StartRoutine(MoveTo(second ? engine::Vector2{-_pageWidth, 0.0f} : engine::Vector2{0.0f, 0.0f}));
}

engine::Routine PageControl::MoveTo(engine::Vector2 pos)
{
    engine::RectTransform* content = _pagesContent.Get();
    if (content == nullptr)
        co_return;
    while (engine::Vector2::Distance(content->anchoredPosition, pos) > kSnapDistance)
    {
        // Each frame covers a share of the remaining distance: a 0.02 s frame gives 0.2, so 100
        // units become 80. The clamp keeps frames longer than 0.1 s from overshooting.
        const float step = std::clamp(engine::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
        content->anchoredPosition = engine::Vector2::Lerp(content->anchoredPosition, pos, step);
        co_await engine::WaitForNextFrame();
        // The content may be destroyed during the wait, so it is looked up again before use.
        content = _pagesContent.Get();
        if (content == nullptr)
            co_return;
    }
    content->anchoredPosition = pos;
}

} // namespace hud
