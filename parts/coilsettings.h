// How a module's inductors are wound: the coil's form, former, wire and core, kept per module
// (a crossover's bobbin is no choice for an RF filter), with its text form for the parts
// settings file and the coil it designs.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>

#include "circuitmodule.h"
#include "coildesign.h"
#include "toroid.h"
#include "wire.h"

namespace parts {

enum class CoilForm { SingleLayer, MultiLayer, Core };

struct CoilSettings {
    CoilForm form = CoilForm::SingleLayer;
    double formerMm = 10;  // former (single layer) or bobbin core (multi-layer) diameter
    wire::Gauge gauge = wire::Gauge::Metric;
    double wireSize = 1.0;  // copper diameter in mm (Metric) or the gauge number
    wire::Enamel enamel = wire::Enamel::Grade1;
    double pitchMm = 0;    // single layer: 0 is close wound
    double bobbinMm = 20;  // multi-layer: winding width
    double flangeMm = 0;   // multi-layer: largest outer diameter, 0 for none
    QString core;          // a catalogue designation ("T-50-2"), or empty for a typed AL
    double al = 100;       // a typed AL, in alUnit
    toroid::AlUnit alUnit = toroid::AlUnit::NanohenryPerTurnSquared;

    bool operator==(const CoilSettings&) const = default;
};

// What a module starts with: crossovers a multi-layer coil on a 20 mm bobbin of AWG 18 (crossover
// coils carry amperes); the RF matching networks (MHz) a close-wound single layer of 1 mm wire
// on a 10 mm former; the filter sections (kHz, millihenries) a multi-layer coil of 0.5 mm wire.
CoilSettings defaultCoilSettings(ModuleIndex index);

// The group of a module's entries in the parts settings file: "module_03".
QString coilSettingsGroup(ModuleIndex index);

// The settings as key-value entries with "." decimals, in a fixed order: "form", "former_mm",
// "gauge", "wire", "enamel", "pitch_mm", "bobbin_mm", "flange_mm", "core", "al", "al_unit".
QList<std::pair<QString, QString>> coilSettingsEntries(const CoilSettings& s);

// The settings read back from entries; a missing, unreadable or out-of-range entry (a wire the
// gauge does not list, a core not in the table, a length outside 0.01 mm … 10 m, an AL outside
// (0, 10⁶]) keeps `fallback`'s value for that entry.
CoilSettings coilSettingsFrom(const QMap<QString, QString>& entries, const CoilSettings& fallback);

// The entries coilSettingsFrom would not take (each key once, in the order given): for a
// command line, where a choice silently left at its default would be a wrong coil. A "wire"
// entry is judged with the "gauge" entry given before it.
QStringList refusedCoilEntries(const QList<std::pair<QString, QString>>& entries);

// The wire the settings name; none for a gauge number the table does not list.
std::optional<wire::Wire> wireOf(const CoilSettings& s);

// The AL in nH per turn²: the catalogue core's, or the typed one converted.
double alNanohenry(const CoilSettings& s);

// The coil of `microhenry` wound as the settings say.
coil::Result designCoil(const CoilSettings& s, double microhenry, const coil::Frequencies& f);

}  // namespace parts
