// The Parts tab's choices as their INI file holds them ("reactonomix-parts.ini"): the reader
// takes only what the tab's controls can show, the writer keeps whatever else the file holds.
#pragma once

#include <QByteArray>
#include <map>

#include "coilsettings.h"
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
    // Inductors wound to their computed value rather than bought at a standard one.
    bool windInductors = false;
    // A DC voltage across every capacitor on top of the signal (a valve anode's supply).
    double dcVolts = 0;  // V
    // Each wound coil's resistance taken into the response.
    bool coilLossInResponse = false;
    // Capacitors snapped to their series and the inductors re-tuned (wound) to keep the
    // design's key frequencies.
    bool snapAndRetune = false;
    // How each module's coils are wound, for the modules whose choices were changed; the others
    // wind as defaultCoilSettings says.
    std::map<ModuleIndex, parts::CoilSettings> coils;

    bool operator==(const PartsSettings&) const = default;
};

// What a number's control on the Parts tab takes: its range and the decimals it shows.
struct NumberRange {
    double low;
    double high;
    int decimals;
};
inline constexpr NumberRange kToleranceRange{0, 50, 1};    // ±%
inline constexpr NumberRange kPowerRange{0.001, 1e6, 3};   // W
inline constexpr NumberRange kFormerRange{0.01, 1000, 2};  // mm
inline constexpr NumberRange kWireRange{0.01, 100, 2};     // mm
inline constexpr NumberRange kAlRange{0.01, 1e6, 2};       // nH per turn²
inline constexpr NumberRange kDcVoltsRange{0, 1e5, 1};     // V

// The coil settings a module winds with: its own, or its default.
parts::CoilSettings coilSettingsOf(const PartsSettings& settings, ModuleIndex module);

// A real parts settings file is a few hundred bytes; a longer file than this is not read.
inline constexpr qint64 kMaxPartsSettingsFileBytes = 64 * 1024;

// The choices in the file's bytes. A key that is missing, or whose value the control could not
// take (not a number, outside its range, a series of another name, a flag other than "true" or
// "false"), gives that choice's default. A number within range is rounded to the decimals its
// control shows, so the figures are worked out with the value on screen. A module's coil
// settings come from its own section ("module_03"); an entry there that cannot be taken keeps
// the module's default for that entry.
PartsSettings ParsePartsSettings(const QByteArray& bytes);

// The file with `settings` in it: `existing` (the file as it was, or empty) with the choices'
// keys set, every other section and key kept as it was.
QByteArray FormatPartsSettings(const PartsSettings& settings, const QByteArray& existing = {});
