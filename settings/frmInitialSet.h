// The operation settings dialog "Quarlin Operation Setting": serial port,
// baud rate, receiver model with its defaults, menu type, flash type,
// system ID and the four name lists. OK stores everything at once into the
// program-wide settings; CANCEL, Esc and the close box store nothing.
#pragma once

#include <QDialog>
#include <QListWidget>

#include "settings/Models.h"
#include "settings/SystemInfo.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The model list: one row selectable, by mouse only. Its keys scroll the
// list without selecting, and a left-button click is reported after the
// list has selected the row under the mouse.
class TModelListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TModelListBox(QWidget* parent = nullptr);

signals:
    void Clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString&) override {}
};

class TfrmInitialSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInitialSet(QWidget* parent = nullptr);

    // The defaults of a receiver model (any index outside 0..23 gives model 0's).
    static TDefaultSet GetDefaultSet(int index) { return ::GetDefaultSet(index); }

    // The item texts of the four check lists and of the model list.
    static const QStringList& MenuLanguageItems();
    static const QStringList& AudioLanguageItems();
    static const QStringList& SubtitleLanguageItems();
    static const QStringList& SatelliteItems();
    static const QStringList& ModelListItems();

    QComboBox* FC1 = nullptr;  // port
    QComboBox* FC2 = nullptr;  // baud rate
    QComboBox* FC3 = nullptr;  // menu type
    QComboBox* FC4 = nullptr;  // flash type
    QLineEdit* FC5 = nullptr;  // system ID
    TModelListBox* FL1 = nullptr;
    QListWidget* FL2 = nullptr;  // menu languages
    QListWidget* FL3 = nullptr;  // audio languages
    QListWidget* FL4 = nullptr;  // subtitle languages
    QListWidget* FL5 = nullptr;  // satellites
    QPushButton* FlatButton1 = nullptr;  // CANCEL
    QPushButton* FlatButton2 = nullptr;  // OK
    QPushButton* FlatButton3 = nullptr;  // Quarlin Default Setting

    // The handlers.
    void FormCreate();
    void FL1Click();
    void FlatButton3Click();
    void FlatButton2Click();
    void FlatButton1Click();
    // True when the key was taken (Esc).
    bool FormKeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
