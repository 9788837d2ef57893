#pragma once

#include <vector>

#include "analysis.h"
#include "chartplan.h"
#include "partsoverlay.h"

// What the Response tab draws for `design`, whose response at the plotted frequencies is
// `points` (all of them, computed or not): the level curves and |Zin| of the ideal values, the
// design frequencies' markers, the axis ranges, and the real parts' overlay when there is one.
// The frequency axis is in the module's own unit.
ChartPlan responseChartPlan(const circuit::Design& design,
                            const std::vector<circuit::ResponsePoint>& points,
                            const PartsOverlay& overlay);
