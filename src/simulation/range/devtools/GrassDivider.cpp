/*
 * Thins the direct children of one parent by switching them off, which `Back` can undo until
 * `Clear` destroys the inactive ones.
 */
#include "simulation/range/devtools/GrassDivider.h"

#include "engine/scene/SceneObject.h"

namespace simulation
{

void GrassDivider::Divide()
{
    if (_parent == nullptr)
        return;
    const std::vector<engine::SceneObject*> children = _parent->Children();
    const int n = static_cast<int>(children.size());
    const int k = static_cast<int>(static_cast<float>(n) / 100.0f * static_cast<float>(_dividePercents));
    // The division rounds down, so more may stay than asked: 200 children at 30 percent give k =
    // 60 and step 3, which keeps 67.
    const int step = k != 0 ? n / k : 0;
    for (int i = 0; i < n; ++i)
    {
        // When k rounds down to 0, only the first child stays.
        const bool keep = step == 0 ? i == 0 : i % step == 0;
        children[static_cast<std::size_t>(i)]->SetActive(keep);
    }
}

void GrassDivider::Back()
{
    if (_parent == nullptr)
        return;
    for (engine::SceneObject* child : _parent->Children())
        if (!child->ActiveSelf())
            child->SetActive(true);
}

void GrassDivider::Clear()
{
    if (_parent == nullptr)
        return;
    for (engine::SceneObject* child : _parent->Children())
        if (!child->ActiveSelf())
            engine::DestroyImmediate(child);
}

} // namespace simulation
