/*
 * Picks the window system from the session's environment variables and the installed Qt plugins,
 * and passes the choice to Qt through QT_QPA_PLATFORM. Qt reads that variable while its
 * application object is being made, so a later call would change nothing. An explicit choice by
 * the user comes before all of this.
 */
#include "vcl/qt/QtPlatform.h"

#include <QByteArray>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace vcl::qt {

namespace {

bool NamesAPlatform(const std::vector<std::string>& args) {
    // Set but empty counts as named too.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return true;
    // rfind from position 0 tests only the start, so "-platform=xcb" matches.
    for (const std::string& arg : args)
        if (arg == "-platform" || arg == "--platform" || arg.rfind("-platform=", 0) == 0) return true;
    return false;
}

bool WaylandPlatformInstalled() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/");
    // Either plugin will do.
    return QFile::exists(folder + QStringLiteral("libqwayland-generic.so")) ||
           QFile::exists(folder + QStringLiteral("libqwayland-egl.so"));
}

}  // namespace

void ChooseQtPlatform(const std::vector<std::string>& args) {
    if (NamesAPlatform(args)) return;
    const std::string program = args.empty() ? std::string("the program") : args.front();
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    const bool x = qEnvironmentVariableIsSet("DISPLAY");
    if (wayland && WaylandPlatformInstalled()) {
        // Qt tries the names in order, so xcb is used when Wayland can't be started.
        qputenv("QT_QPA_PLATFORM", x ? "wayland;xcb" : "wayland");
        return;
    }
    if (wayland && x) {
        std::fprintf(stderr, "%s: Qt's Wayland platform is not installed (Debian package qt6-wayland); "
                     "the window shows through X\n", program.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        return;
    }
    // With X alone nothing is set, and Qt's own default stands.
    if (x) return;
    if (wayland)
        std::fprintf(stderr, "%s: Qt's Wayland platform is not installed (Debian package qt6-wayland), "
                     "and there is no X display to show the window on instead\n", program.c_str());
    else
        std::fprintf(stderr, "%s: no display to show a window on: run it in a desktop session, "
                     "or set WAYLAND_DISPLAY (Wayland) or DISPLAY (X)\n", program.c_str());
    std::exit(1);
}

}  // namespace vcl::qt
