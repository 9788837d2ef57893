// The main window's "Parts" tab and the parts-list export.
#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "frmmain.h"
#include "partsview.h"
#include "responseview.h"

void TForm1::CreatePartsTab() {
    Parts = new PartsView(Response);
    Parts->setObjectName(QStringLiteral("Parts"));
    DrawingTabs->addTab(Parts, tr("Parts"));
    MenuExportParts = MenuFile->addAction(tr("Export parts list..."));
    connect(MenuExportParts, &QAction::triggered, this, &TForm1::ExportPartsClick);
}

void TForm1::ExportPartsClick() {
    if (!Response->hasDesign()) {
        ShowInformation(Response->noticeText());
        return;
    }
    const QString csv = Parts->partsListCsv();
    if (csv.isEmpty()) return;
    const QString fileName =
        ChooseSaveFile(tr("Export parts list"), tr("CSV files (*.csv)|*.csv| all files (*.*)|*.*|"),
                       QStringLiteral("parts.csv"));
    if (!fileName.isEmpty()) WriteWholeFile(fileName, csv.toUtf8());
}
