#pragma once

#include "responsechart.h"

// The Response tab's plot drawn with QCustomPlot.
ResponseChart* makeQcpChart(QWidget* parent);
