#pragma once

namespace kalvora::toolkit {

// How whoever started the program asked for its main window to be shown.
enum class ShowCommand { Normal, Maximized, MinimizedNoActivate };

// The platform's show command value: 3 opens maximized, 7 minimized without activation, any
// other value normally.
ShowCommand ShowCommandFromValue(int value);

// The show command the program was started with (only Windows passes one; elsewhere Normal).
ShowCommand StartupShowCommand();

}  // namespace kalvora::toolkit
