#include "startoptions.h"

bool OfflineSwitchGiven(const QStringList& arguments) {
    if (arguments.size() < 2) return false;
    const QString& first = arguments.at(1);
    return first == QLatin1String("-o") || first == QLatin1String("--offline");
}
