#pragma once

#include <optional>
#include <vector>

#include "analysis.h"
#include "chartplan.h"

// What a crossover's real drivers add to the Response tab's plan (responseChartPlan): the
// acoustic curves where response files are given (each driver's transfer times its response,
// and their complex sum), drawn on the level axis relative to the loudest acoustic level, and
// the minimum of the impedance the amplifier sees, marked where it lies. Nothing for sections.
void addDriverCurves(ChartPlan& plan, const circuit::Design& design,
                     const std::vector<circuit::ResponsePoint>& points,
                     const std::optional<circuit::ZinMinimum>& zinMinimum);

// The whole dB above which the acoustic curves are drawn: the loudest known acoustic level,
// rounded up; nothing when no acoustic level is known.
std::optional<double> acousticReference(const std::vector<circuit::ResponsePoint>& points);
