#include "exporttitle.h"

#include <QStringList>

#include "moduletable.h"

QString inputsText(const Calculation& calculation) {
    const CircuitModule* module = commonproc::ModuleAt(calculation.module);
    if (!module) return {};
    QStringList given;
    for (int s = 0; s < module->InputCount(); ++s)
        given << module->Input(Slot(s)).symbolText() + '=' +
                     QString::number(calculation.inputs[s], 'g', 12);
    return given.join(' ');
}

QString exportTitle(const QString& program, const Calculation& calculation) {
    return QStringLiteral("%1: module_%2 %3, %4")
        .arg(program)
        .arg(calculation.module + 1, 2, 10, QLatin1Char('0'))
        .arg(commonproc::ModuleNames[calculation.module], inputsText(calculation));
}
