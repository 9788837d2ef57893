// Prints the description of every module's circuit as JSON, for tools/render-figures.py.
#include <QCoreApplication>
#include <QTextStream>

#include "circuit.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << circuit::circuitsJson().toJson(QJsonDocument::Indented);
    return 0;
}
