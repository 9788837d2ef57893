#include "translations.h"

// TODO(translation)
void LoadTranslations(QCoreApplication&, const QStringList&) {}
