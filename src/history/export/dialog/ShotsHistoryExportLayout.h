#pragma once

#include "engine/scene/SceneObject.h"

#include <string>

namespace exports
{

class ShotsHistoryExportScreen;

/// The export dialog's look: a dimmed screen with a centred card holding the activity type and
/// date, the player and notes fields, the PDF/CSV switch, the progress bar and the close and export
/// buttons.
class ShotsHistoryExportLayout
{
  public:
    ShotsHistoryExportLayout() = delete;

    /// A hidden dialog of the edition `T` named `name` under `canvas`.
    template <typename T> static T* Build(engine::SceneObject& canvas, const std::string& name)
    {
        engine::SceneObject& root = CreateRoot(canvas, name);
        T* screen = root.AddComponent<T>();
        screen->NameOfScreen = name;
        Populate(*screen, root);
        return screen;
    }

  private:
    /// The dialog's root, inactive so that the dialog wakes only when first shown.
    static engine::SceneObject& CreateRoot(engine::SceneObject& canvas, const std::string& name);
    static void Populate(ShotsHistoryExportScreen& screen, engine::SceneObject& root);
};

} // namespace exports
