// The Parts tab's choices, kept between runs in their own INI file in the configuration
// folder, apart from the program's settings file.
#pragma once

#include <QString>

#include "eseries.h"

struct PartsSettings {
    eseries::Series capacitorSeries = eseries::Series::E12;
    eseries::Series inductorSeries = eseries::Series::E12;
    double capacitorTolerance = 5;  // ±%
    double inductorTolerance = 5;   // ±%
    double power = 100;             // W
    bool onCore = false;            // wound on a core of known AL, else air-core
    double formerDiameter = 10;     // mm
    double wireDiameter = 1;        // mm
    double al = 100;                // nH per turn²

    bool operator==(const PartsSettings&) const = default;
};

// ConfigFolder + "reactonomix-parts.ini".
QString PartsSettingsPath();

// Missing, unreadable or out-of-range entries take their defaults.
PartsSettings LoadPartsSettings(const QString& path);
// False when the file could not be written.
bool SavePartsSettings(const QString& path, const PartsSettings& settings);
