#pragma once

#include "chartplan.h"

class QWidget;

// The plot of the Response tab as the window sees it. Its one implementation lives in the plot
// module (reactonomix_chart), which the window loads when the tab is first shown, so the plot
// library is not mapped at start-up. The widget belongs to the parent given to the factory, and
// deleting the widget deletes the chart.
class ResponseChart {
public:
    virtual ~ResponseChart() = default;

    virtual QWidget* widget() = 0;
    // Replaces whatever was drawn.
    virtual void draw(const ChartPlan& plan) = 0;
    virtual void clear() = 0;
    // The frequency under a horizontal pixel position of the widget.
    virtual double xAtPixel(double px) const = 0;
};

// The module's factory: extern "C" ResponseChart* reactonomix_make_chart(QWidget* parent).
using MakeResponseChart = ResponseChart* (*)(QWidget* parent);
constexpr char kMakeResponseChart[] = "reactonomix_make_chart";
