#pragma once

#include <QLabel>

class DesignModel;

// The line below the drawing tabs: after every F3, whichever tab is in front, what the sized
// circuit really does against what was typed (or why there is nothing to judge). Greyed, with a
// tooltip, while the inputs differ from the ones it was found for.
class DesignLine : public QLabel {
    Q_OBJECT

public:
    explicit DesignLine(const DesignModel* model, QWidget* parent = nullptr);

    // The line's text is a failing check's, a missing circuit's or a failed calculation's.
    bool failing() const { return failing_; }

private:
    void follow();
    void showStale(bool stale);

    const DesignModel* model_;
    bool failing_ = false;
};
