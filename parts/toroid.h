// Ring cores amateurs buy by catalogue designation: Micrometals iron-powder toroids ("T-50-2")
// and Fair-Rite ferrite toroids as Amidon sells them ("FT-37-43"), with their inductance index
// AL, the frequency range of their material and their size.
#pragma once

#include <QString>
#include <optional>
#include <span>

namespace toroid {

// The units AL is published in. Iron-powder catalogues give µH per 100 turns, ferrite
// catalogues mH per 1000 turns, and makers' datasheets nH per turn²:
//   L[µH] = AL[µH/100 t] · N² / 10⁴, so AL[nH/t²] = AL[µH/100 t] / 10;
//   L[mH] = AL[mH/1000 t] · N² / 10⁶, so AL[nH/t²] = AL[mH/1000 t].
enum class AlUnit { NanohenryPerTurnSquared, MicrohenryPer100Turns, MillihenryPer1000Turns };

double toNanohenry(double al, AlUnit unit);
double fromNanohenry(double alNanohenry, AlUnit unit);

// "nH/t2", "uH/100t", "mH/1000t"; and back.
QString alUnitName(AlUnit unit);
std::optional<AlUnit> alUnitFromName(const QString& name);

enum class Material { IronPowder, Ferrite };

struct Core {
    const char* designation;  // "T-50-2", "FT-37-43"
    Material material;
    double catalogueAl;  // as the catalogue prints it, in catalogueUnit
    AlUnit catalogueUnit;
    double outerMm, innerMm, heightMm;
    double permeability;   // the material's initial permeability
    double lowHz, highHz;  // the range the maker gives the material for tuned inductors
    double alNanohenry() const { return toNanohenry(catalogueAl, catalogueUnit); }
};

// Every core of the table, iron powder first, each family from small to large.
std::span<const Core> cores();

// The core of a designation (case and spaces ignored: "t50-2" finds "T-50-2").
const Core* coreNamed(const QString& designation);

}  // namespace toroid
