#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <vector>

namespace app
{

/// Something that can show and hide itself; a slide panel forwards to one on its own object.
class IShowable
{
  public:
    virtual ~IShowable() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/// Keeps the slide-in panels that are open, in opening order, so that `HideAll` can close them all.
class SlideInAndOutPanel : public engine::Cloneable<SlideInAndOutPanel>
{
  public:
    void Show();
    void Hide();
    /// Hides the newest open panel until none is left.
    static void HideAll();
    [[nodiscard]] static std::size_t ActivePanelCount() { return _activePanels.size(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static void RemoveDead();

    static inline std::vector<engine::Ref<SlideInAndOutPanel>> _activePanels;
    IShowable* _showable = nullptr;
};

} // namespace app
