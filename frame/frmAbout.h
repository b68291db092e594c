// The about box: the program's name, version and dates on black, with an
// OK button. Modal, fixed size, kept on top, centred on the screen.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    QFrame* FlatPanel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* FlatButton2 = nullptr;  // OK

protected:
    void showEvent(QShowEvent* event) override;
};
