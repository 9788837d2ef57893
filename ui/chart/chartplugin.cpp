// The plot plugin: the window loads it when the Response tab is first shown.
#include <QObject>

#include "librarystamp.h"
#include "qcpchart.h"

class QcpChartPlugin : public QObject, public ResponseChartPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID REACTONOMIX_CHART_IID)
    Q_INTERFACES(ResponseChartPlugin)

public:
    ResponseChart* makeChart(QWidget* parent) override { return makeQcpChart(parent); }
};

REACTONOMIX_LIBRARY_STAMP(REACTONOMIX_CHART_IID);

#include "chartplugin.moc"
