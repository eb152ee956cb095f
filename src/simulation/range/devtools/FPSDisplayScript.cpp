/*
 * Counts its own updates over a span of game time and shows the last completed count.
 */
#include "simulation/range/devtools/FPSDisplayScript.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <string>

namespace simulation
{

void FPSDisplayScript::Start() { timeA = engine::Time::GameTime(); }

void FPSDisplayScript::Update()
{
    ++fps;
    const double now = engine::Time::GameTime();
    // The next span starts at `now`, so any overshoot past one second is not carried over.
    if (now - timeA > 1.0)
    {
        lastFPS = fps;
        timeA = now;
        fps = 0;
    }
    if (FpsText != nullptr)
        FpsText->text = "FPS: " + std::to_string(lastFPS);
}

} // namespace simulation
