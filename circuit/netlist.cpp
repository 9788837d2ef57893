#include "netlist.h"

#include <QStringList>
#include <algorithm>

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
    return logFrequencies(plotRange(d), kPointsPerDecade);
}

QString spiceNetlist(const Design& d, const QString& title) {
    const Range range = plotRange(d);
    if (!d.valid || !d.circuit || !range.valid() || !drivers::checkSetup(d.loudspeakers).ok())
        return {};
    const Network net = network(d);
    if (!netlistCarries(net)) return {};
    QStringList lines;
    lines << QString(title).replace('\n', ' ');
    lines << "* The circuit as drawn; values in ohms, henries and farads.";
    lines << QString("VS %1 0 DC 0 AC 1").arg(net.nodeNames[net.sourceNode]);
    for (const Network::Branch& b : net.branches)
        lines << QString("%1 %2 %3 %4")
                     .arg(b.name, net.nodeNames[b.a], net.nodeNames[b.b], spiceNumber(b.value));
    lines << ".options width=300";
    lines << QString(".ac dec %1 %2 %3")
                 .arg(kPointsPerDecade)
                 .arg(spiceNumber(range.lowHz), spiceNumber(range.highHz));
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

QString responseCsv(const Design& d, const std::vector<ResponsePoint>& points) {
    const bool crossover = d.circuit && isCrossover(*d.circuit);
    QStringList rows;
    rows << (crossover ? QString("frequency [Hz],tweeter [dB],woofer [dB],sum [dB],|Zin| [ohm]")
                       : QString("frequency [Hz],S21 [dB],return loss [dB],|Zin| [ohm]"));
    for (const ResponsePoint& p : points) {
        QStringList fields{csvNumber(p.hz)};
        const QList<double> values =
            crossover ? QList<double>{p.tweeterDb, p.wooferDb, p.sumDb, p.zinOhms}
                      : QList<double>{p.s21Db, p.returnLossDb, p.zinOhms};
        for (double v : values) fields << (p.computed ? csvNumber(v) : QString());
        rows << fields.join(',');
    }
    return rows.join('\n') + '\n';
}

}  // namespace circuit
