#pragma once

#include <QIcon>

// The toolbar's pictures, drawn from the SVG files in app/icons on a 16 x 16 grid.
enum class ToolIcon {
    NewContest,
    DeleteContest,
    Open,
    Save,
    FindContest,
    Oldest,
    Newest,
    Print,
    Voicebug,
    LocatorCalc,
    QsoList,
    Clock,
    Bearing,
    Exit,
};

QIcon toolIcon(ToolIcon kind);
