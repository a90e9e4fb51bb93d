#pragma once
// The window system's own dialogs behind the dialog seam.
#include "vcl/Dialogs.h"

namespace vcl::qt {

TDialogService* NativeDialogs();

}  // namespace vcl::qt
