#pragma once

#include <QIcon>

// The toolbar's pictures, drawn in code on a 16 x 16 grid.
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
