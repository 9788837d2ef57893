// The plot module's one entry: the window looks it up after loading the module.
#include "qcpchart.h"

extern "C" __attribute__((visibility("default"))) ResponseChart* reactonomix_make_chart(
    QWidget* parent) {
    return makeQcpChart(parent);
}
