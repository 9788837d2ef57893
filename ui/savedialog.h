#pragma once

#include <QString>

class QWidget;

// The save dialog of the report and of every export.

// Asks for a file to write in a save dialog titled `title` with the filters of `filterPairs`
// ("label|pattern|…"), starting in the user's folder with `name`; an existing file is
// overwritten only when the user says so. Empty when the user gave up.
QString AskSaveFile(QWidget* parent, const QString& title, const QString& filterPairs,
                    const QString& name);
