#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class SceneObject;
}

namespace simulation
{

/// Thins out a group of foliage objects: `Divide` keeps every step-th child of `_parent` active so
/// that about `_dividePercents` percent stay, `Back` brings every child back and `Clear` destroys
/// the inactive ones for good.
class GrassDivider : public engine::Cloneable<GrassDivider>
{
  public:
    /// The group to thin; set in the scene. Not owned.
    engine::SceneObject* _parent = nullptr;
    int _dividePercents = 50;

    void Divide();
    void Back();
    void Clear();
};

} // namespace simulation
