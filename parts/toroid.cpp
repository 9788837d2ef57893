#include "toroid.h"

#include <array>

namespace toroid {
namespace {

constexpr double kInch = 25.4;
constexpr double kMHz = 1e6;

constexpr AlUnit kIron = AlUnit::MicrohenryPer100Turns;
constexpr AlUnit kFerrite = AlUnit::MillihenryPer1000Turns;

// Sizes in inches: outer diameter, inner diameter, height.
struct Size {
    double od, id, h;
};
// Micrometals iron-powder toroids (catalogue "Iron Powder Cores for RF Applications", as
// reprinted in the Amidon data book): the size's number is its outer diameter in 1/100 inch.
constexpr Size kT25{0.255, 0.120, 0.096}, kT30{0.307, 0.151, 0.128}, kT37{0.375, 0.205, 0.128},
    kT44{0.440, 0.229, 0.159}, kT50{0.500, 0.303, 0.190}, kT68{0.690, 0.370, 0.190},
    kT80{0.795, 0.495, 0.250}, kT94{0.942, 0.560, 0.312}, kT106{1.060, 0.570, 0.437},
    kT130{1.300, 0.780, 0.437}, kT200{2.000, 1.250, 0.550};
// Fair-Rite toroids under Amidon's FT designations.
constexpr Size kFT23{0.230, 0.120, 0.060}, kFT37{0.375, 0.187, 0.125}, kFT50{0.500, 0.281, 0.188},
    kFT82{0.825, 0.520, 0.250}, kFT114{1.142, 0.750, 0.295}, kFT140{1.400, 0.900, 0.500},
    kFT240{2.400, 1.400, 0.500};

// The materials: initial permeability and the frequency range for tuned inductors (best Q) as
// Micrometals and Fair-Rite (through Amidon's tables) give them.
struct Mix {
    Material material;
    double mu, lowMHz, highMHz;
};
constexpr Mix kMix2{Material::IronPowder, 10, 0.25, 10};  // red
constexpr Mix kMix6{Material::IronPowder, 8.5, 2, 30};    // yellow
constexpr Mix kMix10{Material::IronPowder, 6, 10, 100};   // black
constexpr Mix kMix17{Material::IronPowder, 4, 20, 200};   // blue-yellow
constexpr Mix kMix43{Material::Ferrite, 850, 0.01, 1};    // NiZn
constexpr Mix kMix61{Material::Ferrite, 125, 0.2, 10};    // NiZn
constexpr Mix kMix77{Material::Ferrite, 2000, 0.001, 1};  // MnZn

constexpr Core core(const char* name, double al, const Size& s, const Mix& m) {
    return {name,
            m.material,
            al,
            m.material == Material::IronPowder ? kIron : kFerrite,
            s.od * kInch,
            s.id * kInch,
            s.h * kInch,
            m.mu,
            m.lowMHz * kMHz,
            m.highMHz * kMHz};
}

// AL as the catalogues print it: iron powder in µH per 100 turns (Micrometals), ferrite in
// mH per 1000 turns (Fair-Rite), both as the Amidon data book tabulates them for the parts it
// sells under these designations.
constexpr std::array<Core, 46> kCores = {{
    core("T-25-2", 34, kT25, kMix2),         core("T-25-6", 27, kT25, kMix6),
    core("T-25-10", 19, kT25, kMix10),       core("T-30-2", 43, kT30, kMix2),
    core("T-30-6", 36, kT30, kMix6),         core("T-30-10", 25, kT30, kMix10),
    core("T-37-2", 40, kT37, kMix2),         core("T-37-6", 30, kT37, kMix6),
    core("T-37-10", 25, kT37, kMix10),       core("T-37-17", 15, kT37, kMix17),
    core("T-44-2", 52, kT44, kMix2),         core("T-44-6", 42, kT44, kMix6),
    core("T-44-10", 33, kT44, kMix10),       core("T-50-2", 49, kT50, kMix2),
    core("T-50-6", 40, kT50, kMix6),         core("T-50-10", 31, kT50, kMix10),
    core("T-50-17", 18, kT50, kMix17),       core("T-68-2", 57, kT68, kMix2),
    core("T-68-6", 47, kT68, kMix6),         core("T-68-10", 32, kT68, kMix10),
    core("T-80-2", 55, kT80, kMix2),         core("T-80-6", 45, kT80, kMix6),
    core("T-94-2", 84, kT94, kMix2),         core("T-94-6", 70, kT94, kMix6),
    core("T-106-2", 135, kT106, kMix2),      core("T-106-6", 116, kT106, kMix6),
    core("T-130-2", 110, kT130, kMix2),      core("T-130-6", 96, kT130, kMix6),
    core("T-200-2", 120, kT200, kMix2),      core("T-200-6", 100, kT200, kMix6),
    core("FT-23-43", 188, kFT23, kMix43),    core("FT-37-43", 420, kFT37, kMix43),
    core("FT-50-43", 523, kFT50, kMix43),    core("FT-82-43", 557, kFT82, kMix43),
    core("FT-114-43", 603, kFT114, kMix43),  core("FT-140-43", 952, kFT140, kMix43),
    core("FT-37-61", 55.3, kFT37, kMix61),   core("FT-50-61", 68, kFT50, kMix61),
    core("FT-82-61", 73.3, kFT82, kMix61),   core("FT-114-61", 79.3, kFT114, kMix61),
    core("FT-37-77", 884, kFT37, kMix77),    core("FT-50-77", 990, kFT50, kMix77),
    core("FT-82-77", 1060, kFT82, kMix77),   core("FT-114-77", 1270, kFT114, kMix77),
    core("FT-240-43", 1240, kFT240, kMix43), core("FT-240-61", 173, kFT240, kMix61),
}};

QString squeezed(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c.isLetterOrNumber()) out += c.toUpper();
    return out;
}

}  // namespace

double toNanohenry(double al, AlUnit unit) {
    return unit == AlUnit::MicrohenryPer100Turns ? al / 10 : al;
}

double fromNanohenry(double alNanohenry, AlUnit unit) {
    return unit == AlUnit::MicrohenryPer100Turns ? alNanohenry * 10 : alNanohenry;
}

QString alUnitName(AlUnit unit) {
    switch (unit) {
        case AlUnit::NanohenryPerTurnSquared:
            return QStringLiteral("nH/t2");
        case AlUnit::MicrohenryPer100Turns:
            return QStringLiteral("uH/100t");
        case AlUnit::MillihenryPer1000Turns:
            return QStringLiteral("mH/1000t");
    }
    return {};
}

std::optional<AlUnit> alUnitFromName(const QString& name) {
    for (AlUnit u : {AlUnit::NanohenryPerTurnSquared, AlUnit::MicrohenryPer100Turns,
                     AlUnit::MillihenryPer1000Turns})
        if (alUnitName(u).compare(name.trimmed(), Qt::CaseInsensitive) == 0) return u;
    return std::nullopt;
}

std::span<const Core> cores() {
    return kCores;
}

const Core* coreNamed(const QString& designation) {
    const QString wanted = squeezed(designation);
    if (wanted.isEmpty()) return nullptr;
    for (const Core& c : kCores)
        if (squeezed(QString::fromLatin1(c.designation)) == wanted) return &c;
    return nullptr;
}

}  // namespace toroid
