/*
 * Reads the screen size afresh from the widget set at each call; other indexes give 0.
 */
#include "vcl/Windows.h"

#include "vcl/WidgetSet.h"

namespace vcl {

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return WidgetSet()->ScreenSize().X;
    case SM_CYSCREEN:
        return WidgetSet()->ScreenSize().Y;
    default:
        return 0;
    }
}

}  // namespace vcl
