#pragma once

#include <QString>
#include <vector>

#include "parts.h"

// What the Parts tab adds to the Response tab: the curves with standard values, the tolerance
// band around them and a note of how far the key frequency moves. Empty: nothing is drawn.
struct PartsOverlay {
    std::vector<circuit::ResponsePoint> standard;
    parts::Band band;
    QString note;
    bool empty() const { return standard.empty() && band.hz.empty() && note.isEmpty(); }
};
