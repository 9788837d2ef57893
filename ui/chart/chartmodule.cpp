// The plot module's one entry: the window looks it up after loading the module.
#include <QtGlobal>

#include "qcpchart.h"

extern "C" Q_DECL_EXPORT ResponseChart* reactonomix_make_chart(QWidget* parent) {
    return makeQcpChart(parent);
}
