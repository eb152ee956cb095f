/*
 * Turns button clicks into a page index and derives the button states, indicator colours and
 * content position from it. Both click handlers end in UpdateControlView, which replaces a running
 * move with a new one. The move is a routine that closes part of the remaining gap each frame.
 * Listeners live from OnEnable to OnDisable, and enabling also refreshes the view.
 */
#include "hud/clubdata/PageControl.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

namespace hud
{

void PageControl::RemapReferences(const engine::CloneMap& map)
{
    _pagesContent = map.Remap(_pagesContent);
    _leftButton = map.Remap(_leftButton);
    _rightButton = map.Remap(_rightButton);
    _firstPageIndicator = map.Remap(_firstPageIndicator);
    _secondPageIndicator = map.Remap(_secondPageIndicator);
    // A copy has registered nothing yet, so it must not keep the original's move handle or
    // listener ids; OnDisable would otherwise try to remove listeners under ids that are not its
    // own.
    _move = {};
    _leftHandle = _rightHandle = 0;
}

void PageControl::OnEnable()
{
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
    // An id of zero means that no listener was added.
    if (engine::Button* left = _leftButton.Get(); left != nullptr && _leftHandle != 0)
        left->onClick.RemoveListener(_leftHandle);
    if (engine::Button* right = _rightButton.Get(); right != nullptr && _rightHandle != 0)
        right->onClick.RemoveListener(_rightHandle);
    _leftHandle = _rightHandle = 0;
}

void PageControl::OnLeftButtonClicked()
{
    // On page 0 a further step left gives -1, which the clamp turns back into 0.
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
    // Two moves at once would pull the content towards different pages, so the old one ends before
    // the new one starts.
    StopAllRoutines();
    _move = {};
    // While hidden no move starts; OnEnable calls this method again and sends the content off
    // then. With a page width of 800 the second page lies at x = -800.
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
        // A frame of 0.02 s covers a fifth of the remaining distance, so 100 units become 80, then
        // 64. The upper limit keeps a frame longer than 0.1 s from overshooting.
        const float step = std::clamp(engine::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
        content->anchoredPosition = engine::Vector2::Lerp(content->anchoredPosition, pos, step);
        co_await engine::WaitForNextFrame();
        // The content may have been destroyed during the wait, so the earlier pointer cannot be
        // reused.
        content = _pagesContent.Get();
        if (content == nullptr)
            co_return;
    }
    content->anchoredPosition = pos;
}

} // namespace hud
