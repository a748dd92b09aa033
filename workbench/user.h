#pragma once
// The manual learning window for a 1-2-1 network (non-modal).
#include <QWidget>

class TfmUser : public QWidget {
    Q_OBJECT

public:
    explicit TfmUser(QWidget* parent = nullptr);
};
