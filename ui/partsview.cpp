#include "partsview.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPromise>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <cmath>

#include "responseview.h"

using circuit::Design;
using circuit::ElementType;

namespace {

// About 400 frequencies over the plotted range for the band and the standard-value curves.
constexpr int kBandPoints = 400;

QChar decimalPoint() {
    return QLocale().decimalPoint().front();
}

QString fixed(double v, int decimals) {
    return QLocale().toString(v, 'f', decimals);
}

QDoubleSpinBox* spin(QWidget* parent, const QString& name, double low, double high, int decimals,
                     const QString& suffix) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false);  // recompute when a value is complete, not at every key
    return box;
}

QComboBox* seriesBox(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (eseries::Series s : eseries::kAllSeries)
        box->addItem(eseries::seriesName(s), QVariant::fromValue(int(s)));
    return box;
}

void selectSeries(QComboBox* box, eseries::Series s) {
    box->setCurrentIndex(box->findData(int(s)));
}

eseries::Series seriesOf(const QComboBox* box) {
    return eseries::Series(box->currentData().toInt());
}

}  // namespace

OverlayFigures overlayFigures(const Design& ideal, const parts::Choice& choice) {
    OverlayFigures figures;
    const Design standard = parts::standardDesign(ideal, choice);
    const circuit::Range range = circuit::plotRange(ideal);
    if (!standard.valid || !range.valid()) return figures;
    const double decades = std::log10(range.highHz / range.lowHz);
    const auto hz =
        circuit::logFrequencies(range, std::max(1, int(std::lround(kBandPoints / decades))));
    figures.hasCurve = true;
    figures.standard = circuit::analyse(standard, hz);
    figures.band = parts::toleranceBand(standard, choice, hz);
    figures.shift = parts::keyShiftPercent(ideal, standard);
    return figures;
}

PartsView::PartsView(ResponseView* response, QWidget* parent)
    : QWidget(parent), response_(response) {
    connect(response_, &ResponseView::designChanged, this, &PartsView::follow);
    connect(&overlayWatcher_, &QFutureWatcherBase::finished, this, &PartsView::takeOverlay);
    response_->installEventFilter(this);
}

const PartsSettings& PartsView::settings() {
    if (!loaded_) {
        settings_ = LoadPartsSettings(PartsSettingsPath());
        loaded_ = true;
    }
    return settings_;
}

parts::Choice PartsView::choice() const {
    return {settings_.capacitorSeries, settings_.inductorSeries, settings_.capacitorTolerance,
            settings_.inductorTolerance};
}

parts::Winding PartsView::winding() const {
    return {settings_.onCore, settings_.formerDiameter, settings_.wireDiameter, settings_.al};
}

void PartsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const bool made = !table_;
    if (made) build();
    if (overlayStale_ || rowsStale_)
        refresh();
    else if (made)
        fillTable();
}

void PartsView::build() {
    settings();
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    capacitorSeries_ = seriesBox(this, QStringLiteral("CapacitorSeries"));
    inductorSeries_ = seriesBox(this, QStringLiteral("InductorSeries"));
    capacitorTolerance_ = spin(this, QStringLiteral("CapacitorTolerance"), 0, 50, 1, " %");
    inductorTolerance_ = spin(this, QStringLiteral("InductorTolerance"), 0, 50, 1, " %");
    power_ = spin(this, QStringLiteral("Power"), 0.001, 1e6, 3, " W");
    winding_ = new QComboBox(this);
    winding_->setObjectName(QStringLiteral("Winding"));
    winding_->addItems({tr("air-core coil, close-wound"), tr("on a core")});
    former_ = spin(this, QStringLiteral("FormerDiameter"), 0.01, 1000, 2, " mm");
    wire_ = spin(this, QStringLiteral("WireDiameter"), 0.01, 100, 2, " mm");
    al_ = spin(this, QStringLiteral("AL"), 0.01, 1e6, 2, tr(" nH/turn²"));

    grid->addWidget(new QLabel(tr("Capacitors:"), this), 0, 0);
    grid->addWidget(capacitorSeries_, 0, 1);
    grid->addWidget(new QLabel(tr("tolerance ±"), this), 0, 2);
    grid->addWidget(capacitorTolerance_, 0, 3);
    grid->addWidget(new QLabel(tr("Inductors:"), this), 1, 0);
    grid->addWidget(inductorSeries_, 1, 1);
    grid->addWidget(new QLabel(tr("tolerance ±"), this), 1, 2);
    grid->addWidget(inductorTolerance_, 1, 3);
    grid->addWidget(new QLabel(tr("Power:"), this), 2, 0);
    grid->addWidget(power_, 2, 1);
    grid->addWidget(new QLabel(tr("Coils:"), this), 3, 0);
    grid->addWidget(winding_, 3, 1, 1, 3);
    grid->addWidget(new QLabel(tr("former Ø"), this), 4, 0);
    grid->addWidget(former_, 4, 1);
    grid->addWidget(new QLabel(tr("wire Ø"), this), 4, 2);
    grid->addWidget(wire_, 4, 3);
    grid->addWidget(new QLabel(tr("AL"), this), 5, 0);
    grid->addWidget(al_, 5, 1);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("PartsNote"));
    note_->setWordWrap(true);
    layout->addWidget(note_);
    table_ = new QTableWidget(0, 8, this);
    table_->setObjectName(QStringLiteral("PartsTable"));
    table_->setHorizontalHeaderLabels({tr("Part"), tr("Qty"), tr("Computed"), tr("Standard"),
                                       tr("Deviation"), tr("At f"), tr("Maximum"), tr("Turns")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table_, 1);

    selectSeries(capacitorSeries_, settings_.capacitorSeries);
    selectSeries(inductorSeries_, settings_.inductorSeries);
    capacitorTolerance_->setValue(settings_.capacitorTolerance);
    inductorTolerance_->setValue(settings_.inductorTolerance);
    power_->setValue(settings_.power);
    winding_->setCurrentIndex(settings_.onCore ? 1 : 0);
    former_->setValue(settings_.formerDiameter);
    wire_->setValue(settings_.wireDiameter);
    al_->setValue(settings_.al);
    former_->setEnabled(!settings_.onCore);
    wire_->setEnabled(!settings_.onCore);
    al_->setEnabled(settings_.onCore);

    for (QComboBox* box : {capacitorSeries_, inductorSeries_, winding_})
        connect(box, &QComboBox::activated, this, &PartsView::takeControls);
    for (QDoubleSpinBox* box :
         {capacitorTolerance_, inductorTolerance_, power_, former_, wire_, al_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &PartsView::takeControls);
}

void PartsView::takeControls() {
    settings_.capacitorSeries = seriesOf(capacitorSeries_);
    settings_.inductorSeries = seriesOf(inductorSeries_);
    settings_.capacitorTolerance = capacitorTolerance_->value();
    settings_.inductorTolerance = inductorTolerance_->value();
    settings_.power = power_->value();
    settings_.onCore = winding_->currentIndex() == 1;
    settings_.formerDiameter = former_->value();
    settings_.wireDiameter = wire_->value();
    settings_.al = al_->value();
    former_->setEnabled(!settings_.onCore);
    wire_->setEnabled(!settings_.onCore);
    al_->setEnabled(settings_.onCore);
    SavePartsSettings(PartsSettingsPath(), settings_);
    follow();
}

QString PartsView::shiftNote(const std::optional<double>& shift) const {
    QString what;
    switch (parts::keyOf(response_->design())) {
        case parts::Key::CutOff:
            what = tr("cut-off frequency");
            break;
        case parts::Key::Centre:
        case parts::Key::Match:
            what = tr("f0");
            break;
        case parts::Key::Crossover:
            what = tr("crossover point");
            break;
    }
    if (!shift) return tr("With standard values the %1 cannot be found.").arg(what);
    return tr("With standard values the %1 moves %2 %.")
        .arg(what, QLocale().toString(*shift, 'f', 2).prepend(*shift >= 0 ? "+" : ""));
}

void PartsView::follow() {
    overlayStale_ = rowsStale_ = true;
    ++overlayJob_;  // a job still running for the old design is not taken
    refresh();
}

bool PartsView::eventFilter(QObject* watched, QEvent* event) {
    // The Response tab shown: it gets the overlay it has not had yet.
    if (watched == response_ && event->type() == QEvent::Show) refresh();
    return QWidget::eventFilter(watched, event);
}

void PartsView::refresh() {
    if (overlayStale_ && (isVisible() || response_->isVisible())) startOverlay();
    if (isVisible() && rowsStale_) {
        computeRows();
        fillTable();
    }
}

void PartsView::startOverlay() {
    settings();
    overlayStale_ = false;
    overlay_ = {};
    noteText_.clear();
    if (!response_->hasDesign()) {
        noteText_ = response_->noticeText();
        fillTable();
        return;
    }
    // The curve with standard values, the band of hundreds of draws and the search for the key
    // frequency take tens of milliseconds: they are worked out on another thread, so F3 shows
    // the outputs, the table and the ideal curves at once and the overlay follows.
    auto promise = std::make_shared<QPromise<OverlayFigures>>();
    overlayWatcher_.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start(
        [promise, ideal = response_->design(), choice = choice(), job = overlayJob_] {
            OverlayFigures figures = overlayFigures(ideal, choice);
            figures.job = job;
            promise->addResult(std::move(figures));
            promise->finish();
        });
}

void PartsView::takeOverlay() {
    if (overlayWatcher_.future().resultCount() == 0) return;
    const OverlayFigures figures = overlayWatcher_.result();
    if (figures.job != overlayJob_ || !response_->hasDesign()) return;  // overtaken
    overlay_.standard = figures.standard;
    overlay_.band = figures.band;
    overlay_.note = figures.hasCurve ? shiftNote(figures.shift) : QString();
    noteText_ = overlay_.note;
    fillTable();
    response_->setPartsOverlay(overlay_);
}

void PartsView::computeRows() {
    settings();
    rowsStale_ = false;
    rows_.clear();
    if (!response_->hasDesign()) return;
    const Design& ideal = response_->design();
    rows_ = parts::partRows(ideal, choice(), settings_.power, winding());
}

const std::vector<parts::PartRow>& PartsView::rows() {
    if (rowsStale_) computeRows();
    return rows_;
}

void PartsView::fillTable() {
    if (!table_) return;
    note_->setText(noteText_);
    table_->setRowCount(int(rows_.size()));
    const QChar point = decimalPoint();
    const QString unitSuffix =
        response_->hasDesign() ? QStringLiteral(" ") + response_->design().frequencyUnit : "";
    const double scale = response_->hasDesign() ? response_->design().frequencyScale : 1;
    for (int r = 0; r < int(rows_.size()); ++r) {
        const parts::PartRow& row = rows_[r];
        const bool capacitor = row.type == ElementType::Capacitor;
        const QString unit = capacitor ? "F" : "H";
        const QString stressUnit = capacitor ? "V" : "A";
        const QString kind = capacitor ? tr(" peak") : tr(" RMS");
        QStringList cells{row.symbol, QString::number(row.count),
                          parts::valueText(row.computed, unit, 5, point),
                          row.hasStandard ? parts::valueText(row.standard, unit, 4, point) : "–",
                          row.hasStandard ? fixed(row.deviationPercent, 2) + " %" : "–"};
        if (row.stress.computed) {
            cells << parts::valueText(row.stress.atDesign, stressUnit, 3, point) + kind;
            QString maximum = parts::valueText(row.stress.maximum, stressUnit, 3, point) + kind;
            if (row.stress.maximumHz > 0)
                maximum += tr(" at %1").arg(
                    QLocale().toString(row.stress.maximumHz / scale, 'g', 3) + unitSuffix);
            cells << maximum;
        } else {
            cells << "–"
                  << "–";
        }
        cells << (row.turns ? fixed(*row.turns, 1) : capacitor ? QString() : QStringLiteral("–"));
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
}

QString PartsView::partsListCsv() {
    if (rows().empty()) return {};
    return parts::partsListCsv(rows_);
}
