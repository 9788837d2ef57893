// The Parts tab's coil choices: the coil's form (single layer, multi-layer on a bobbin, a ring
// core), its former, wire and enamel, pitch or bobbin, and a catalogue core or a typed AL in
// the unit the user's catalogue prints.
#pragma once

#include <QWidget>

#include "coilsettings.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class CoilPanel : public QWidget {
    Q_OBJECT

public:
    explicit CoilPanel(QWidget* parent = nullptr);

    // Shows `settings`; emits nothing.
    void setSettings(const parts::CoilSettings& settings);
    const parts::CoilSettings& settings() const { return settings_; }

    QComboBox* form() const { return form_; }
    QDoubleSpinBox* former() const { return former_; }
    QComboBox* gauge() const { return gauge_; }
    QDoubleSpinBox* wireSize() const { return wire_; }
    QComboBox* enamel() const { return enamel_; }
    QDoubleSpinBox* pitch() const { return pitch_; }
    QDoubleSpinBox* bobbin() const { return bobbin_; }
    QComboBox* core() const { return core_; }
    QDoubleSpinBox* al() const { return al_; }
    QComboBox* alUnit() const { return alUnit_; }
    QPushButton* useForAll() const { return useForAll_; }

signals:
    // The user changed a choice; settings() holds it.
    void changed();
    // "Use for all modules" was pressed.
    void useForAllModules();

private:
    void take();  // controls → settings, then changed()
    void display(const parts::CoilSettings& s);
    void enableForForm();

    parts::CoilSettings settings_;
    bool showing_ = false;  // the controls are being set from settings_: no take()

    QComboBox* form_ = nullptr;
    QDoubleSpinBox* former_ = nullptr;
    QComboBox* gauge_ = nullptr;
    QDoubleSpinBox* wire_ = nullptr;
    QComboBox* enamel_ = nullptr;
    QDoubleSpinBox* pitch_ = nullptr;
    QDoubleSpinBox* bobbin_ = nullptr;
    QComboBox* core_ = nullptr;
    QDoubleSpinBox* al_ = nullptr;
    QComboBox* alUnit_ = nullptr;
    QPushButton* useForAll_ = nullptr;
    QLabel* alOther_ = nullptr;  // the AL in the other units
};
