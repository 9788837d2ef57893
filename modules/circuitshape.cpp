/*
 * Builds the drawn circuits that the module files declare: single elements, series and parallel
 * groups, arms placed in the line or as shunts, and whole sections or crossovers. Each finished
 * circuit passes through withPorts, which copies the source and load input slots and the used
 * frequency slots from Ports. The crossover builders append each branch's driver as its last,
 * shunt, arm before the ports are set. The port labels, the module's index and the tweeter's
 * polarity stay at their defaults here.
 */
#include "circuitshape.h"

namespace circuit::draw {
namespace {

Group element(ElementType type, const char* symbol, Slot slot) {
    Group g;
    g.element = {type, QString::fromUtf8(symbol), slot};
    return g;
}

Circuit withPorts(Circuit c, const Ports& ports) {
    c.source.slot = ports.source;
    c.load.slot = ports.load;
    // Only the first frequencyCount slots are copied: kCutoffPorts gives {0} (f), kBandPorts gives
    // {0, 1} (fmin, fmax).
    c.frequencySlots.assign(ports.frequencies.begin(),
                            ports.frequencies.begin() + ports.frequencyCount);
    return c;
}

Circuit crossover(Kind kind, const Ports& ports, Ladder tweeter, Ladder woofer) {
    Circuit c;
    c.kind = kind;
    c.tweeter = std::move(tweeter);
    c.woofer = std::move(woofer);
    // The drivers' slot 0 means nothing; their impedance is the ports' Z.
    c.tweeter.push_back(shunt(element(ElementType::Driver, "tweeter", 0)));
    c.woofer.push_back(shunt(element(ElementType::Driver, "woofer", 0)));
    return withPorts(std::move(c), ports);
}

}  // namespace

Group L(const char* symbol, Slot slot) {
    return element(ElementType::Inductor, symbol, slot);
}

Group C(const char* symbol, Slot slot) {
    return element(ElementType::Capacitor, symbol, slot);
}

Group inSeries(std::vector<Group> parts) {
    // The element is left at its default, since Series and Parallel groups only use parts.
    return {Group::Shape::Series, {}, std::move(parts)};
}

Group inParallel(std::vector<Group> parts) {
    return {Group::Shape::Parallel, {}, std::move(parts)};
}

Arm series(Group group) {
    return {Place::Series, std::move(group)};
}

Arm shunt(Group group) {
    return {Place::Shunt, std::move(group)};
}

Circuit section(const Ports& ports, Ladder arms) {
    Circuit c;
    c.kind = Kind::Section;
    c.arms = std::move(arms);
    return withPorts(std::move(c), ports);
}

Circuit balancedSection(const Ports& ports, Ladder arms) {
    Circuit c = section(ports, std::move(arms));
    // Set after section returns, so the ports copied there are kept.
    c.balanced = true;
    return c;
}

Circuit parallelCrossover(const Ports& ports, Ladder tweeter, Ladder woofer) {
    return crossover(Kind::ParallelCrossover, ports, std::move(tweeter), std::move(woofer));
}

Circuit seriesCrossover(const Ports& ports, Ladder tweeter, Ladder woofer) {
    return crossover(Kind::SeriesCrossover, ports, std::move(tweeter), std::move(woofer));
}

}  // namespace circuit::draw
