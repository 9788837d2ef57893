#pragma once

#include <QWidget>
#include <array>
#include <map>

#include "circuitmodule.h"
#include "driverchoice.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The Response tab's choice of the crossover's drivers: a model for each (the crossover's
// resistor Z, a voice coil, Thiele-Small, or an impedance file), a response file for each, the
// Zobel and the L-pad. Kept per module while the program runs. A choice that is refused (a bad
// field, a file with a bad line) is said under the fields; the design keeps the drivers chosen
// before it.
class DriverPanel : public QWidget {
    Q_OBJECT

public:
    explicit DriverPanel(QWidget* parent = nullptr);

    // The module on show: the panel shows its choice, and only for a crossover.
    void setModule(ModuleIndex module);
    // The drivers accepted for `module`; resistors of the crossover's Z until one is chosen.
    drivers::Setup setupFor(ModuleIndex module) const;
    // Why the last choice was refused; empty when it was accepted.
    QString problem() const;

    // The model choices in their list's order.
    enum Kind { Resistor, VoiceCoil, ThieleSmall, ImpedanceFile };

    // The widgets of one driver, for tests and the window's tab order.
    struct DriverWidgets {
        QComboBox* kind = nullptr;
        std::array<QLineEdit*, 7> fields{};  // Re, Le, R2, L2, fs, Qms, Qes
        std::array<QLabel*, 7> labels{};
        QLineEdit* impedanceFile = nullptr;
        QToolButton* chooseImpedance = nullptr;
        QLineEdit* responseFile = nullptr;
        QToolButton* chooseResponse = nullptr;
    };
    const DriverWidgets& tweeter() const { return widgets_[0]; }
    const DriverWidgets& woofer() const { return widgets_[1]; }
    QCheckBox* zobel() const { return zobel_; }
    QDoubleSpinBox* lpad() const { return lpad_; }
    QLabel* message() const { return message_; }

signals:
    // The drivers of `module` were accepted anew.
    void setupChanged(ModuleIndex module, const drivers::Setup& setup);

private:
    // What the widgets of one driver say, kept per module.
    struct DriverState {
        int kind = Resistor;
        std::array<QString, 7> fields;
        QString impedanceFile, responseFile;
    };
    struct State {
        std::array<DriverState, 2> drivers;
        bool zobel = false;
        double lpadDb = 0;
        QString problem;
    };

    void buildDriverRow(int which, const QString& title, QGridLayout* grid, int row);
    void showKindFields(int which);
    void chooseFile(QLineEdit* edit, bool response);
    void apply();  // the widgets changed
    State read() const;
    void showState(const State& state);
    static bool sameChoice(const State& a, const State& b);

    std::array<DriverWidgets, 2> widgets_;
    QCheckBox* zobel_ = nullptr;
    QDoubleSpinBox* lpad_ = nullptr;
    QLabel* message_ = nullptr;

    ModuleIndex module_ = 0;
    bool showing_ = false;  // widgets being filled: their signals are not choices
    std::map<ModuleIndex, State> states_;
    std::map<ModuleIndex, drivers::Setup> setups_;
};

// The model text a driver's fields make, in the command line's MODEL grammar: "R",
// "Re=6,Le=0.8m", "Re=6,Le=0.05m,fs=800,Qms=2,Qes=1.2", or the file's path. Empty fields are
// left out (voice coil: R2 and L2 only when either is given).
QString driverModelText(int kind, const std::array<QString, 7>& fields, const QString& file);
