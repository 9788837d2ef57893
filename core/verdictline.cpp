#include "verdictline.h"

#include <QCoreApplication>

#include "designcheck.h"

VerdictLine verdictLine(const DesignModel& model, QChar point) {
    if (!model.hasDesign()) {
        if (model.missing() != DesignModel::Missing::CalculationFailed) return {};
        return {QCoreApplication::translate("verdictline",
                                            "The calculation failed: there is no design to check."),
                VerdictLine::Tone::Failed};
    }
    const circuit::Design& design = model.design();
    const QString reason = circuit::noCircuitReason(design, point);
    if (!reason.isEmpty()) return {reason, VerdictLine::Tone::Failed};
    const circuit::DesignCheck check = circuit::checkDesign(design);
    if (!check.computed)
        return {QCoreApplication::translate("verdictline",
                                            "The design check cannot be made for these values."),
                VerdictLine::Tone::Failed};
    return {circuit::checkVerdict(check, point),
            check.pass() ? VerdictLine::Tone::Passed : VerdictLine::Tone::Failed};
}

QString staleText() {
    return QCoreApplication::translate("verdictline", "The inputs changed: press F3");
}
