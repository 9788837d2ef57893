#include "driverpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "circuit.h"

namespace {

constexpr std::array<const char*, 7> kFieldNames{"Re", "Le", "R2", "L2", "fs", "Qms", "Qes"};
// The fields each model shows (by index into kFieldNames).
bool fieldShown(int kind, std::size_t field) {
    switch (kind) {
        case DriverPanel::VoiceCoil:
            return field <= 3;
        case DriverPanel::ThieleSmall:
            return field <= 1 || field >= 4;
        default:
            return false;
    }
}

bool isCrossoverModule(ModuleIndex module) {
    const circuit::Circuit* c = circuit::circuitOf(module);
    return c && circuit::isCrossover(*c);
}

}  // namespace

QString driverModelText(int kind, const std::array<QString, 7>& fields, const QString& file) {
    if (kind == DriverPanel::Resistor) return QStringLiteral("R");
    if (kind == DriverPanel::ImpedanceFile) return file;
    QStringList items;
    const bool semi = kind == DriverPanel::VoiceCoil &&
                      (!fields[2].trimmed().isEmpty() || !fields[3].trimmed().isEmpty());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (!fieldShown(kind, k)) continue;
        const bool optional = k == 1 || (k >= 2 && k <= 3 && !semi);
        if (optional && fields[k].trimmed().isEmpty()) continue;
        items << QString::fromLatin1(kFieldNames[k]) + u'=' + fields[k].trimmed();
    }
    return items.join(QLatin1Char(','));
}

DriverPanel::DriverPanel(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    buildDriverRow(0, tr("Tweeter"), grid, 0);
    buildDriverRow(1, tr("Woofer"), grid, 1);

    auto* bottom = new QHBoxLayout;
    zobel_ = new QCheckBox(tr("Zobel"), this);
    zobel_->setObjectName(QStringLiteral("DriverZobel"));
    zobel_->setToolTip(
        tr("An RC network across each driver modelled with Re and Le, so that it "
           "looks like a resistor to the crossover"));
    lpad_ = new QDoubleSpinBox(this);
    lpad_->setObjectName(QStringLiteral("DriverLpad"));
    lpad_->setRange(0, drivers::kMaxLpadDb);
    lpad_->setSingleStep(0.5);
    lpad_->setDecimals(1);
    lpad_->setSuffix(QStringLiteral(" dB"));
    lpad_->setToolTip(
        tr("The tweeter's L-pad: two resistors that lower its level and keep the "
           "impedance the crossover sees"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("DriverMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00000"));
    bottom->addWidget(zobel_);
    bottom->addWidget(new QLabel(tr("L-pad:"), this));
    bottom->addWidget(lpad_);
    bottom->addWidget(message_, 1);
    grid->addLayout(bottom, 2, 0, 1, -1);

    connect(zobel_, &QCheckBox::toggled, this, &DriverPanel::apply);
    connect(lpad_, &QDoubleSpinBox::editingFinished, this, &DriverPanel::apply);
    setVisible(false);
}

void DriverPanel::buildDriverRow(int which, const QString& title, QGridLayout* grid, int row) {
    DriverWidgets& w = widgets_[std::size_t(which)];
    const QString tag = which == 0 ? QStringLiteral("Tweeter") : QStringLiteral("Woofer");
    int column = 0;
    grid->addWidget(new QLabel(title + QLatin1Char(':'), this), row, column++);
    w.kind = new QComboBox(this);
    w.kind->setObjectName(tag + QStringLiteral("Model"));
    w.kind->addItems(
        {tr("resistor Z"), tr("voice coil"), tr("Thiele-Small"), tr("impedance file")});
    grid->addWidget(w.kind, row, column++);
    auto* fields = new QHBoxLayout;
    fields->setSpacing(3);
    for (std::size_t k = 0; k < kFieldNames.size(); ++k) {
        w.labels[k] = new QLabel(QLatin1String(kFieldNames[k]), this);
        w.fields[k] = new QLineEdit(this);
        w.fields[k]->setObjectName(tag + QLatin1String(kFieldNames[k]));
        w.fields[k]->setMaximumWidth(56);
        w.fields[k]->setPlaceholderText(k == 1 || k == 3 ? QStringLiteral("0.8m") : QString());
        fields->addWidget(w.labels[k]);
        fields->addWidget(w.fields[k]);
        connect(w.fields[k], &QLineEdit::editingFinished, this, &DriverPanel::apply);
    }
    w.impedanceFile = new QLineEdit(this);
    w.impedanceFile->setObjectName(tag + QStringLiteral("ImpedanceFile"));
    w.impedanceFile->setPlaceholderText(tr("impedance file (.zma)"));
    w.chooseImpedance = new QToolButton(this);
    w.chooseImpedance->setObjectName(tag + QStringLiteral("ChooseImpedance"));
    w.chooseImpedance->setText(QStringLiteral("…"));
    fields->addWidget(w.impedanceFile, 1);
    fields->addWidget(w.chooseImpedance);
    fields->addStretch();
    grid->addLayout(fields, row, column++);

    w.responseFile = new QLineEdit(this);
    w.responseFile->setObjectName(tag + QStringLiteral("ResponseFile"));
    w.responseFile->setPlaceholderText(tr("response file (.frd)"));
    w.chooseResponse = new QToolButton(this);
    w.chooseResponse->setObjectName(tag + QStringLiteral("ChooseResponse"));
    w.chooseResponse->setText(QStringLiteral("…"));
    grid->addWidget(w.responseFile, row, column++);
    grid->addWidget(w.chooseResponse, row, column++);
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(3, 1);

    connect(w.kind, &QComboBox::activated, this, [this, which] {
        showKindFields(which);
        apply();
    });
    connect(w.impedanceFile, &QLineEdit::editingFinished, this, &DriverPanel::apply);
    connect(w.responseFile, &QLineEdit::editingFinished, this, &DriverPanel::apply);
    connect(w.chooseImpedance, &QToolButton::clicked, this,
            [this, &w] { chooseFile(w.impedanceFile, false); });
    connect(w.chooseResponse, &QToolButton::clicked, this,
            [this, &w] { chooseFile(w.responseFile, true); });
    showKindFields(which);
}

void DriverPanel::showKindFields(int which) {
    DriverWidgets& w = widgets_[std::size_t(which)];
    const int kind = w.kind->currentIndex();
    for (std::size_t k = 0; k < w.fields.size(); ++k) {
        w.fields[k]->setVisible(fieldShown(kind, k));
        w.labels[k]->setVisible(fieldShown(kind, k));
    }
    w.impedanceFile->setVisible(kind == ImpedanceFile);
    w.chooseImpedance->setVisible(kind == ImpedanceFile);
}

void DriverPanel::chooseFile(QLineEdit* edit, bool response) {
    QFileDialog dialog(this, response ? tr("Choose the driver's response file")
                                      : tr("Choose the driver's impedance file"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({response ? tr("response files (*.frd)") : tr("impedance files (*.zma)"),
                           tr("all files (*)")});
    // Opens where the last file was; selecting it too would win over a name typed afresh.
    if (!edit->text().isEmpty()) dialog.setDirectory(QFileInfo(edit->text()).absolutePath());
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return;
    edit->setText(chosen.first());
    apply();
}

DriverPanel::State DriverPanel::read() const {
    State s;
    for (std::size_t d = 0; d < 2; ++d) {
        const DriverWidgets& w = widgets_[d];
        DriverState& ds = s.drivers[d];
        ds.kind = w.kind->currentIndex();
        for (std::size_t k = 0; k < w.fields.size(); ++k) ds.fields[k] = w.fields[k]->text();
        ds.impedanceFile = w.impedanceFile->text();
        ds.responseFile = w.responseFile->text();
    }
    s.zobel = zobel_->isChecked();
    s.lpadDb = lpad_->value();
    return s;
}

void DriverPanel::showState(const State& s) {
    showing_ = true;
    for (std::size_t d = 0; d < 2; ++d) {
        DriverWidgets& w = widgets_[d];
        const DriverState& ds = s.drivers[d];
        w.kind->setCurrentIndex(ds.kind);
        for (std::size_t k = 0; k < w.fields.size(); ++k) w.fields[k]->setText(ds.fields[k]);
        w.impedanceFile->setText(ds.impedanceFile);
        w.responseFile->setText(ds.responseFile);
        showKindFields(int(d));
    }
    zobel_->setChecked(s.zobel);
    lpad_->setValue(s.lpadDb);
    message_->setText(s.problem);
    showing_ = false;
}

void DriverPanel::setModule(ModuleIndex module) {
    module_ = module;
    showState(states_[module]);
    setVisible(isCrossoverModule(module));
}

drivers::Setup DriverPanel::setupFor(ModuleIndex module) const {
    const auto it = setups_.find(module);
    return it == setups_.end() ? drivers::Setup{} : it->second;
}

QString DriverPanel::problem() const {
    const auto it = states_.find(module_);
    return it == states_.end() ? QString() : it->second.problem;
}

bool DriverPanel::sameChoice(const State& a, const State& b) {
    for (std::size_t d = 0; d < 2; ++d) {
        const DriverState &x = a.drivers[d], &y = b.drivers[d];
        if (x.kind != y.kind || x.fields != y.fields || x.impedanceFile != y.impedanceFile ||
            x.responseFile != y.responseFile)
            return false;
    }
    return a.zobel == b.zobel && a.lpadDb == b.lpadDb;
}

void DriverPanel::apply() {
    if (showing_ || !isCrossoverModule(module_)) return;
    State s = read();
    State& kept = states_[module_];
    // Editing ends on every focus change: the same accepted choice again is nothing new.
    if (kept.problem.isEmpty() && sameChoice(s, kept) && setups_.count(module_)) return;

    driverchoice::Choice choice;
    QString* models[] = {&choice.tweeter, &choice.woofer};
    QString* responses[] = {&choice.tweeterFrd, &choice.wooferFrd};
    QString problem;
    for (std::size_t d = 0; d < 2; ++d) {
        const DriverState& ds = s.drivers[d];
        if (ds.kind == ImpedanceFile && ds.impedanceFile.trimmed().isEmpty() && problem.isEmpty())
            problem =
                (d == 0 ? tr("tweeter") : tr("woofer")) + tr(": choose its impedance file (.zma).");
        *models[d] = driverModelText(ds.kind, ds.fields, ds.impedanceFile);
        *responses[d] = ds.responseFile.trimmed();
    }
    choice.zobel = s.zobel;
    choice.lpadDb = s.lpadDb;
    driverchoice::Loaded loaded;
    if (problem.isEmpty()) {
        loaded = driverchoice::load(choice);
        problem = loaded.error;
    }
    s.problem = problem;
    kept = s;
    message_->setText(problem);
    if (!problem.isEmpty()) return;
    setups_[module_] = loaded.setup;
    emit setupChanged(module_, loaded.setup);
}
