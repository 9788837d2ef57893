#include "exports.h"

#include <QStringList>
#include <algorithm>

#include "designcheck.h"

namespace circuit {
namespace {

// QString::number ignores the locale, so the decimal point is always ".".
QString spiceNumber(double v) {
    return QString::number(v, 'g', 12);
}
QString csvNumber(double v) {
    return QString::number(v, 'g', 10);
}

QString voltage(const Network& net, const char* fn, int p, int n) {
    const QString plus = net.nodeNames[p];
    return n == 0 ? QString("%1(%2)").arg(fn, plus)
                  : QString("%1(%2,%3)").arg(fn, plus, net.nodeNames[n]);
}

}  // namespace

bool netlistCarries(const Network& net) {
    return std::none_of(net.branches.begin(), net.branches.end(),
                        [](const Network::Branch& b) { return b.kind == 'Z'; });
}

std::vector<double> exportFrequencies(const Design& d) {
    return designGrid(d).hz;
}

QString spiceNetlist(const Design& d, const QString& title) {
    if (!d.valid || !d.circuit || !plotRange(d).valid() ||
        !drivers::checkSetup(d.loudspeakers).ok())
        return {};
    const FrequencyGrid grid = designGrid(d);
    const Network net = network(d);
    if (!netlistCarries(net)) return {};
    QStringList lines;
    lines << QString(title).replace('\n', ' ');
    lines << "* The circuit as drawn; values in ohms, henries and farads.";
    lines << QString("VS %1 0 DC 0 AC 1").arg(net.nodeNames[net.sourceNode]);
    for (const Network::Branch& b : net.branches)
        lines << QString("%1 %2 %3 %4")
                     .arg(b.name, net.nodeNames[b.a], net.nodeNames[b.b], spiceNumber(b.value));
    // A small relative tolerance: with the default, a sweep whose steps are finer than a
    // thousandth runs on past its end.
    lines << ".options width=300 reltol=1e-6";
    lines << QString("* The response CSV's %1 frequencies, sweep by sweep.").arg(grid.hz.size());
    for (const SpiceSweep& s : spiceSweeps(grid))
        lines << (s.perDecade > 0 ? QString(".ac dec %1 %2 %3")
                                        .arg(s.perDecade)
                                        .arg(spiceNumber(s.fromHz), spiceNumber(s.toHz))
                                  : QString(".ac lin 1 %1 %1").arg(spiceNumber(s.fromHz)));
    QStringList print;
    if (d.circuit->kind == Kind::Section) {
        for (const char* fn : {"vdb", "vp", "vr", "vi"})
            print << voltage(net, fn, net.outP, net.outN);
        print << voltage(net, "vr", net.inP, net.inN) << voltage(net, "vi", net.inP, net.inN);
    } else {
        print << voltage(net, "vr", net.tweeterP, net.tweeterN)
              << voltage(net, "vi", net.tweeterP, net.tweeterN)
              << voltage(net, "vr", net.wooferP, net.wooferN)
              << voltage(net, "vi", net.wooferP, net.wooferN);
    }
    print << "real(i(VS))"
          << "imag(i(VS))";
    lines << ".print ac " + print.join(' ');
    lines << ".end";
    return lines.join('\n') + '\n';
}

ResponseTable responseTable(const Design& d, const std::vector<ResponsePoint>& points) {
    const bool crossover = d.circuit && isCrossover(*d.circuit);
    ResponseTable table;
    table.columns =
        crossover ? QStringList{"frequency [Hz]", "tweeter [dB]", "woofer [dB]", "sum [dB]",
                                "|Zin| [ohm]"}
                  : QStringList{"frequency [Hz]", "S21 [dB]", "return loss [dB]", "|Zin| [ohm]"};
    // With a response file for either driver, the sound pressure too: each driver's and the
    // sum's, in dB SPL at the files' own drive level; empty where a file does not reach.
    const bool acoustic =
        crossover && (d.loudspeakers.tweeter.response || d.loudspeakers.woofer.response);
    if (acoustic)
        table.columns << "tweeter SPL [dB]"
                      << "woofer SPL [dB]"
                      << "acoustic sum [dB]";
    for (const ResponsePoint& p : points) {
        const std::vector<double> figures =
            crossover ? std::vector<double>{p.tweeterDb, p.wooferDb, p.sumDb, p.zinOhms}
                      : std::vector<double>{p.s21Db, p.returnLossDb, p.zinOhms};
        std::vector<std::optional<double>> row{p.hz};
        for (double v : figures) row.push_back(p.computed ? std::optional(v) : std::nullopt);
        if (acoustic) {
            const ResponsePoint::Acoustic& a = p.acoustic;
            for (const auto& [known, db] :
                 {std::pair{a.tweeterKnown, a.tweeterDb}, std::pair{a.wooferKnown, a.wooferDb},
                  std::pair{a.sumKnown, a.sumDb}})
                row.push_back(p.computed && known ? std::optional(db) : std::nullopt);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

QString responseCsv(const Design& d, const std::vector<ResponsePoint>& points) {
    const ResponseTable table = responseTable(d, points);
    QStringList lines{table.columns.join(',')};
    for (const auto& row : table.rows) {
        QStringList fields;
        for (const std::optional<double>& v : row) fields << (v ? csvNumber(*v) : QString());
        lines << fields.join(',');
    }
    return lines.join('\n') + '\n';
}

}  // namespace circuit
