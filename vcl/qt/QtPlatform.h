#pragma once
// Which of Qt's window-system platforms a program runs on when it names
// none itself.
#include <string>
#include <vector>

namespace vcl::qt {

// Run before Qt's application object is made, with the program's command
// line. When neither QT_QPA_PLATFORM nor a -platform option names a
// platform: on a Wayland session Wayland's, falling back to X where an X
// display is there too; where Qt's Wayland platform is not installed, X
// with a word why; with no display of either kind, a clear message on
// standard error and exit status 1, in place of Qt's abort.
void ChooseQtPlatform(const std::vector<std::string>& args);

}  // namespace vcl::qt
