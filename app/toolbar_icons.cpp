#include "app/toolbar_icons.h"

#include <QString>

#include "platform/controls/svg_picture.h"

namespace {

// The picture of each button, in app/icons.
const char* fileOf(ToolIcon kind) {
    switch (kind) {
        case ToolIcon::NewContest:
            return "new_contest.svg";
        case ToolIcon::DeleteContest:
            return "delete_contest.svg";
        case ToolIcon::Open:
            return "open.svg";
        case ToolIcon::Save:
            return "save.svg";
        case ToolIcon::FindContest:
            return "find_contest.svg";
        case ToolIcon::Oldest:
            return "oldest.svg";
        case ToolIcon::Newest:
            return "newest.svg";
        case ToolIcon::Print:
            return "print.svg";
        case ToolIcon::Voicebug:
            return "voicebug.svg";
        case ToolIcon::LocatorCalc:
            return "locator_calc.svg";
        case ToolIcon::QsoList:
            return "qso_list.svg";
        case ToolIcon::Clock:
            return "clock.svg";
        case ToolIcon::Bearing:
            return "bearing.svg";
        case ToolIcon::Exit:
            return "exit.svg";
    }
    return "";
}

}  // namespace

// The icons are compiled into a static library: naming their initialiser keeps the linker from
// leaving them out, and registers them before the first use. (The initialiser is named outside
// every namespace.)
QIcon toolIcon(ToolIcon kind) {
    static const bool registered = [] {
        Q_INIT_RESOURCE(toolbar_icons);
        return true;
    }();
    Q_UNUSED(registered);
    return ctl::svgIcon(QStringLiteral(":/icons/") + QLatin1String(fileOf(kind)), {16, 32});
}
