// A plot plugin whose chart is never made. Stamped as the network plugin instead, it stands in
// the network's place as a plugin of another interface.
#include <QObject>

#include "httpget.h"
#include "librarystamp.h"
#include "responsechart.h"

class StubPlugin : public QObject, public ResponseChartPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID REACTONOMIX_CHART_IID)
    Q_INTERFACES(ResponseChartPlugin)

public:
    ResponseChart* makeChart(QWidget*) override { return nullptr; }
};

#ifdef STUB_NETWORK_STAMP
REACTONOMIX_LIBRARY_STAMP(REACTONOMIX_HTTPGET_IID);
#else
REACTONOMIX_LIBRARY_STAMP(REACTONOMIX_CHART_IID);
#endif

#include "stubplugin.moc"
