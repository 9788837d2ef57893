#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <vector>

// What the Response tab draws, as plain data: the window works it out from the calculation, and
// the plot library, loaded only when the tab is first shown, draws it. The frequency axis and the
// |Zin| axis on the right are logarithmic; levels are on the left.

// One curve. A NaN in `y` leaves a gap (a point that could not be computed).
struct ChartSeries {
    QString name;
    QColor color;
    double width = 1.6;
    Qt::PenStyle style = Qt::SolidLine;
    bool rightAxis = false;  // on the |Zin| axis
    bool inLegend = true;
    QVector<double> x, y;
    int fillToward = -1;        // index of an earlier series: the area between the two is filled
    QColor fill;                // with this colour
    bool aboveMarkers = false;  // drawn over the markers' lines (the real parts' curves)
    // The points in order along a curve, x not rising (a Smith chart's circles and locus).
    bool parametric = false;
};

// A design frequency: a dotted vertical line with its input's name at the top.
struct ChartMarker {
    double x = 0;
    QString label;
    bool labelLeftOfLine = false;  // so that the names of two close lines do not overlap
    bool found = false;            // found by the design check (an edge): a dashed line, lower
};

// A labelled point (a Smith chart's design frequencies).
struct ChartPoint {
    double x = 0, y = 0;
    QString label;
};

struct ChartPlan {
    QString xLabel, yLabel, y2Label;
    double xLow = 1, xHigh = 10;
    double yLow = 0, yHigh = 1;
    bool hasY2Range = false;  // without it the |Zin| axis keeps its last range
    double y2Low = 1, y2High = 10;
    std::vector<ChartSeries> series;  // in drawing order
    std::vector<ChartMarker> markers;
    QString note;  // under the plot, wrapped; none when empty
    // The right axis is logarithmic (|Zin|), or linear (a phase in degrees).
    bool y2Log = true;
    // A Smith chart instead of the frequency plot: x and y are the real and imaginary parts of
    // the input's reflection coefficient, on equal scales from −1 to 1, with no right axis; the
    // series are parametric and the design frequencies are `points`.
    bool smith = false;
    std::vector<ChartPoint> points;
};
