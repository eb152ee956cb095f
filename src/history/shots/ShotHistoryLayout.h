#pragma once

#include "engine/scene/SceneObject.h"

#include <string>

namespace history
{

class ShotHistoryScreen;
class ShotHistoryTableView;

/// The shot history screen's look, in the application's dark cards laid out for 1280 x 720: a
/// header bar with the session text, tabs, export and new-session buttons, and below it the table
/// and graph areas.
class ShotHistoryLayout
{
  public:
    ShotHistoryLayout() = delete;

    /// A hidden screen of the edition `T` named `name` under `canvas`.
    template <typename T> static T* Build(engine::SceneObject& canvas, const std::string& name)
    {
        engine::SceneObject& root = CreateRoot(canvas, name);
        T* screen = root.AddComponent<T>();
        screen->NameOfScreen = name;
        Populate(*screen, root);
        return screen;
    }

  private:
    /// The screen's root, inactive so that the screen wakes only when first shown.
    static engine::SceneObject& CreateRoot(engine::SceneObject& canvas, const std::string& name);
    static void Populate(ShotHistoryScreen& screen, engine::SceneObject& root);
};

} // namespace history
