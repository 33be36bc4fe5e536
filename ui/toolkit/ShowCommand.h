#pragma once

namespace kalvora::toolkit {

class TForm;

// How whoever started the program asked for its main window to be shown.
enum class ShowCommand { Normal, Maximized, MinimizedNoActivate };

// The platform's show command value: 3 opens maximised, 7 minimised without activation, any
// other value normally.
ShowCommand ShowCommandFromValue(int value);

// The show command the program was started with (only Windows passes one; elsewhere Normal).
ShowCommand StartupShowCommand();

// The first showing of the main window under a show command.
void ShowMainWindow(TForm& form, ShowCommand command);

}  // namespace kalvora::toolkit
