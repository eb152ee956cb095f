#pragma once

#include "app/screens/UIScreen.h"

namespace accounts
{

/// A help tip of the direct connection mode: a small screen with no state of its own, shown by
/// the control of the scene that points to it.
class DirectModeScreenHelpTip : public app::UIScreen
{
  public:
    /// Shows the tip screen that carries this screen's name, pushed on the history.
    void ShowTip();
};

} // namespace accounts
