#include "coilpanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using parts::CoilForm;

namespace {

QDoubleSpinBox* lengthBox(QWidget* parent, const QString& name, double low, double high) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(2);
    box->setRange(low, high);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

// The AL in a unit, as the catalogues print it.
QString alText(double nanohenry, toroid::AlUnit unit) {
    static const char* const units[] = {"nH/turn²", "µH/100 turns", "mH/1000 turns"};
    return QLocale().toString(toroid::fromNanohenry(nanohenry, unit), 'g', 4) + u' ' +
           QString::fromUtf8(units[int(unit)]);
}

}  // namespace

CoilPanel::CoilPanel(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    form_ = new QComboBox(this);
    form_->setObjectName(QStringLiteral("CoilForm"));
    form_->addItem(tr("air-core, single layer"), int(CoilForm::SingleLayer));
    form_->addItem(tr("air-core, multi-layer on a bobbin"), int(CoilForm::MultiLayer));
    form_->addItem(tr("on a ring core"), int(CoilForm::Core));
    former_ = lengthBox(this, QStringLiteral("FormerDiameter"), 0.01, 1000);
    gauge_ = new QComboBox(this);
    gauge_->setObjectName(QStringLiteral("WireGauge"));
    gauge_->addItem(tr("mm"), int(wire::Gauge::Metric));
    gauge_->addItem(QStringLiteral("AWG"), int(wire::Gauge::Awg));
    gauge_->addItem(QStringLiteral("SWG"), int(wire::Gauge::Swg));
    wire_ = new QDoubleSpinBox(this);
    wire_->setObjectName(QStringLiteral("WireSize"));
    wire_->setKeyboardTracking(false);
    enamel_ = new QComboBox(this);
    enamel_->setObjectName(QStringLiteral("Enamel"));
    enamel_->addItem(tr("bare"), int(wire::Enamel::Bare));
    enamel_->addItem(tr("enamel grade 1"), int(wire::Enamel::Grade1));
    enamel_->addItem(tr("enamel grade 2"), int(wire::Enamel::Grade2));
    pitch_ = lengthBox(this, QStringLiteral("Pitch"), 0, 1000);
    pitch_->setSpecialValueText(tr("close-wound"));
    bobbin_ = lengthBox(this, QStringLiteral("Bobbin"), 0.01, 1000);
    core_ = new QComboBox(this);
    core_->setObjectName(QStringLiteral("Core"));
    core_->addItem(tr("typed AL"), QString());
    for (const toroid::Core& c : toroid::cores()) {
        const QString name = QString::fromLatin1(c.designation);
        core_->addItem(
            QStringLiteral("%1 (%2)").arg(name, alText(c.alNanohenry(), c.catalogueUnit)), name);
    }
    al_ = new QDoubleSpinBox(this);
    al_->setObjectName(QStringLiteral("AL"));
    al_->setDecimals(3);
    al_->setRange(0.001, 1e6);
    al_->setKeyboardTracking(false);
    alUnit_ = new QComboBox(this);
    alUnit_->setObjectName(QStringLiteral("AlUnit"));
    alUnit_->addItem(tr("nH/turn²"), int(toroid::AlUnit::NanohenryPerTurnSquared));
    alUnit_->addItem(tr("µH/100 turns"), int(toroid::AlUnit::MicrohenryPer100Turns));
    alUnit_->addItem(tr("mH/1000 turns"), int(toroid::AlUnit::MillihenryPer1000Turns));
    alOther_ = new QLabel(this);
    alOther_->setObjectName(QStringLiteral("AlOtherUnits"));
    useForAll_ = new QPushButton(tr("Use for all modules"), this);
    useForAll_->setObjectName(QStringLiteral("UseForAllModules"));

    grid->addWidget(new QLabel(tr("Coils:"), this), 0, 0);
    grid->addWidget(form_, 0, 1, 1, 3);
    grid->addWidget(useForAll_, 0, 4);
    grid->addWidget(new QLabel(tr("former Ø"), this), 1, 0);
    grid->addWidget(former_, 1, 1);
    grid->addWidget(new QLabel(tr("wire"), this), 1, 2);
    grid->addWidget(gauge_, 1, 3);
    grid->addWidget(wire_, 1, 4);
    grid->addWidget(enamel_, 1, 5);
    grid->addWidget(new QLabel(tr("pitch"), this), 2, 0);
    grid->addWidget(pitch_, 2, 1);
    grid->addWidget(new QLabel(tr("bobbin length"), this), 2, 2);
    grid->addWidget(bobbin_, 2, 3);
    grid->addWidget(new QLabel(tr("core"), this), 3, 0);
    grid->addWidget(core_, 3, 1);
    grid->addWidget(new QLabel(tr("AL"), this), 3, 2);
    grid->addWidget(al_, 3, 3);
    grid->addWidget(alUnit_, 3, 4);
    grid->addWidget(alOther_, 3, 5);

    for (QComboBox* box : {form_, gauge_, enamel_, core_, alUnit_})
        connect(box, &QComboBox::activated, this, &CoilPanel::take);
    for (QDoubleSpinBox* box : {former_, wire_, pitch_, bobbin_, al_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &CoilPanel::take);
    connect(useForAll_, &QPushButton::clicked, this, &CoilPanel::useForAllModules);
    display(settings_);
}

void CoilPanel::setSettings(const parts::CoilSettings& settings) {
    settings_ = settings;
    display(settings_);
}

void CoilPanel::display(const parts::CoilSettings& s) {
    showing_ = true;
    form_->setCurrentIndex(form_->findData(int(s.form)));
    former_->setValue(s.formerMm);
    gauge_->setCurrentIndex(gauge_->findData(int(s.gauge)));
    // A gauge is a whole number of its table; a metric wire its copper diameter.
    if (s.gauge == wire::Gauge::Metric) {
        wire_->setDecimals(2);
        wire_->setRange(0.01, 10);
        wire_->setSuffix(QStringLiteral(" mm"));
    } else {
        const auto table = wire::gaugeTable(s.gauge);
        wire_->setDecimals(0);
        wire_->setRange(table.front().number, table.back().number);
        wire_->setSuffix(QString());
    }
    wire_->setValue(s.wireSize);
    enamel_->setCurrentIndex(enamel_->findData(int(s.enamel)));
    pitch_->setValue(s.pitchMm);
    bobbin_->setValue(s.bobbinMm);
    core_->setCurrentIndex(std::max(0, core_->findData(s.core)));
    alUnit_->setCurrentIndex(alUnit_->findData(int(s.alUnit)));
    al_->setValue(s.al);
    const double nh = parts::alNanohenry(s);
    QStringList others;
    for (auto u : {toroid::AlUnit::NanohenryPerTurnSquared, toroid::AlUnit::MicrohenryPer100Turns,
                   toroid::AlUnit::MillihenryPer1000Turns})
        if (s.core.isEmpty() ? u != s.alUnit : true) others << alText(nh, u);
    alOther_->setText(s.form == CoilForm::Core ? QStringLiteral("= ") + others.join(" = ")
                                               : QString());
    enableForForm();
    showing_ = false;
}

void CoilPanel::enableForForm() {
    const auto form = CoilForm(form_->currentData().toInt());
    former_->setEnabled(form != CoilForm::Core);
    pitch_->setEnabled(form == CoilForm::SingleLayer);
    bobbin_->setEnabled(form == CoilForm::MultiLayer);
    core_->setEnabled(form == CoilForm::Core);
    const bool typed = core_->currentIndex() <= 0;
    al_->setEnabled(form == CoilForm::Core && typed);
    alUnit_->setEnabled(form == CoilForm::Core && typed);
}

void CoilPanel::take() {
    if (showing_) return;
    parts::CoilSettings s = settings_;
    s.form = CoilForm(form_->currentData().toInt());
    s.formerMm = former_->value();
    const auto gauge = wire::Gauge(gauge_->currentData().toInt());
    if (gauge != s.gauge) {
        // Another gauge: the nearest size it lists, not the number carried over.
        const double copper =
            wire::wireOf(s.gauge, s.wireSize, wire::Enamel::Bare).value_or(wire::Wire{}).copperMm;
        s.gauge = gauge;
        if (gauge == wire::Gauge::Metric) {
            s.wireSize = std::round(copper * 100) / 100;
        } else {
            const auto table = wire::gaugeTable(gauge);
            const auto near = std::min_element(table.begin(), table.end(), [&](auto a, auto b) {
                return std::abs(a.copperMm - copper) < std::abs(b.copperMm - copper);
            });
            s.wireSize = near->number;
        }
    } else {
        s.wireSize = wire_->value();
    }
    s.enamel = wire::Enamel(enamel_->currentData().toInt());
    s.pitchMm = pitch_->value();
    s.bobbinMm = bobbin_->value();
    s.core = core_->currentData().toString();
    s.al = al_->value();
    s.alUnit = toroid::AlUnit(alUnit_->currentData().toInt());
    if (s == settings_) return;
    settings_ = s;
    display(settings_);
    emit changed();
}
