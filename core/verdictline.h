#pragma once

#include <QString>

#include "designmodel.h"

// What the line below the drawing tabs says after F3, whichever tab is in front: the design
// check's verdict, why there is no physical circuit, or that the calculation failed.
struct VerdictLine {
    enum class Tone { None, Passed, Failed };
    QString text;  // empty: nothing to say (nothing calculated, reset, another module)
    Tone tone = Tone::None;
};

// The line for what `model` holds; `point` is the decimal separator of the figures.
VerdictLine verdictLine(const DesignModel& model, QChar point = u'.');

// Said over figures that no longer match the inputs: the grid's tooltip, the tabs' banner.
QString staleText();
