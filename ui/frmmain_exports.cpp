// The exports of the model's design: one table, one handler, the menu entries made from it.
#include <QAction>
#include <QMenu>
#include <algorithm>

#include "designmodel.h"
#include "exports.h"
#include "frmmain.h"
#include "moduletable.h"
#include "partsview.h"
#include "responseview.h"

namespace {

QByteArray netlistBytes(const circuit::Design& d) {
    const QString title =
        QStringLiteral("* Reactonomix: ") + commonproc::ModuleNames[d.circuit->index];
    return circuit::spiceNetlist(d, title).toUtf8();
}

QByteArray responseBytes(const circuit::Design& d) {
    const std::vector<double> hz = circuit::exportFrequencies(d);
    const std::vector<circuit::ResponsePoint> points = circuit::analyse(d, hz);
    // A file of empty fields says nothing: the reason instead, and no file.
    if (std::none_of(points.begin(), points.end(),
                     [](const circuit::ResponsePoint& p) { return p.computed; }))
        return {};
    return circuit::responseCsv(d, points).toUtf8();
}

}  // namespace

// One row per export, in the order of the File menu.
std::vector<TForm1::ExportRow> TForm1::ExportTable() {
    const QString csv = tr("CSV files (*.csv)|*.csv| all files (*.*)|*.*|");
    // clang-format off
    // menu entry, dialog title, filters, file name, content
    return {
        {tr("Export netlist..."), tr("Export netlist"),
         tr("SPICE netlists (*.cir)|*.cir| all files (*.*)|*.*|"), "circuit.cir", netlistBytes},
        {tr("Export response..."), tr("Export response"), csv, "response.csv", responseBytes},
        {tr("Export parts list..."), tr("Export parts list"), csv, "parts.csv",
         [this](const circuit::Design&) { return Parts->partsListCsv().toUtf8(); }},
    };
    // clang-format on
}

void TForm1::CreateExportEntries() {
    MenuFile->addSeparator();
    for (const ExportRow& row : ExportTable()) {
        QAction* entry = MenuFile->addAction(row.entry);
        connect(entry, &QAction::triggered, this, [this, row] { Export(row); });
        ExportEntries.push_back(entry);
    }
}

void TForm1::Export(const ExportRow& row) {
    if (!Model->hasDesign()) {
        ShowInformation(ResponseView::noCurveText(Model->missing()));
        return;
    }
    const QByteArray bytes = row.content(Model->design());
    if (bytes.isEmpty()) {
        ShowInformation(tr("The response of these values cannot be computed."));
        return;
    }
    const QString fileName = ChooseSaveFile(row.title, row.filters, row.fileName);
    if (!fileName.isEmpty()) WriteWholeOrTellUser(fileName, bytes);
}
