#include "verdictline.h"

#include <QCoreApplication>

#include "designcheck.h"

namespace {
QString tr(const char* text) {
    return QCoreApplication::translate("verdictline", text);
}
}  // namespace

VerdictLine verdictLine(const DesignModel& model, QChar point) {
    if (!model.hasDesign()) {
        if (model.missing() != DesignModel::Missing::CalculationFailed) return {};
        return {tr("The calculation failed: there is no design to check."),
                VerdictLine::Tone::Failed};
    }
    const circuit::Design& design = model.design();
    const QString reason = circuit::noCircuitReason(design, point);
    if (!reason.isEmpty()) return {reason, VerdictLine::Tone::Failed};
    const circuit::DesignCheck check = circuit::checkDesign(design);
    if (!check.computed)
        return {tr("The design check cannot be made for these values."),
                VerdictLine::Tone::Failed};
    return {circuit::checkVerdict(check, point),
            check.pass() ? VerdictLine::Tone::Passed : VerdictLine::Tone::Failed};
}

QString staleText() {
    return tr("The inputs changed: press F3");
}
