#pragma once
// The weight inspector: a non-modal window that shows the current network neuron by neuron.
#include <QWidget>

class TfmSpy : public QWidget {
    Q_OBJECT

public:
    explicit TfmSpy(QWidget* parent = nullptr);
};
