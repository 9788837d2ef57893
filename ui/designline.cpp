#include "designline.h"

#include <QLocale>

#include "designmodel.h"
#include "verdictline.h"

DesignLine::DesignLine(const DesignModel* model, QWidget* parent) : QLabel(parent), model_(model) {
    setObjectName(QStringLiteral("DesignLine"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    // Two lines' room, so a long verdict never pushes the tabs about.
    setFixedHeight(2 * fontMetrics().lineSpacing() + 2);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(model_, &DesignModel::changed, this, &DesignLine::follow);
    connect(model_, &DesignModel::staleChanged, this, &DesignLine::showStale);
    follow();
}

void DesignLine::follow() {
    const VerdictLine line = verdictLine(*model_, QLocale().decimalPoint().front());
    failing_ = line.tone == VerdictLine::Tone::Failed;
    setText(line.text);
    QFont f = font();
    f.setBold(failing_);
    setFont(f);
    showStale(model_->stale());
}

void DesignLine::showStale(bool stale) {
    setEnabled(!stale);  // the disabled palette greys it
    setToolTip(stale && !text().isEmpty() ? staleText() : QString());
}
