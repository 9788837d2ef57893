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

// What the Response tab's switches ask for on top of the plain plan.
struct PlotOptions {
    // The phase of S21 (or of each driver) on the right axis, in degrees, instead of |Zin|.
    bool phase = false;
    // Sections and matching networks: the Smith chart of the input's reflection instead of the
    // frequency plot.
    bool smith = false;
    // Frequencies found by the design check (edges, notch, crossing, best match), in hertz:
    // marked beside the typed ones, each labelled with its frequency.
    std::vector<double> foundHz;
};
ChartPlan responseChartPlan(const circuit::Design& design,
                            const std::vector<circuit::ResponsePoint>& points,
                            const PartsOverlay& overlay, const PlotOptions& options);

// The Smith chart's grid: the circles of constant resistance (0, 0.2, 0.5, 1, 2, 5) and the
// arcs of constant reactance (±0.2, ±0.5, ±1, ±2, ±5, and the real axis), each as a parametric
// series in the reflection plane, inside the unit circle.
std::vector<ChartSeries> smithGrid();

// Whether the design has a Smith chart: sections and matching networks do, crossovers not.
bool hasSmithChart(const circuit::Design& design);
