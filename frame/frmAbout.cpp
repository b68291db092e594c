#include "frame/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "gui/WindowStyle.h"

namespace {

QLabel* AboutLabel(QWidget* parent, const char* name, const char* text, int x, int y, const char* colour,
                   int pointSize)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QString::fromLatin1(colour)));
    l->setFont(ProgramFont(pointSize, true));
    l->adjustSize();
    l->move(x, y);
    return l;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Quarlin V3"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(272, 197);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("TfrmAbout { background: black; }"));

    FlatPanel1 = new QFrame(this);
    FlatPanel1->setObjectName(QStringLiteral("FlatPanel1"));
    FlatPanel1->setGeometry(0, 0, 272, 165);
    // The id selector keeps the border off the labels: QLabel derives from QFrame, so a plain
    // QFrame rule would frame them as well.
    FlatPanel1->setStyleSheet(QStringLiteral("QFrame#FlatPanel1 { background: black; border: 1px solid gray; }"));

    Label1 = AboutLabel(FlatPanel1, "Label1", "Quarlin V3", 7, 11, "white", 14);
    Label2 = AboutLabel(FlatPanel1, "Label2", "ver 2.06", 98, 42, "yellow", 12);
    Label4 = AboutLabel(FlatPanel1, "Label4", "Last Updates 2001.3.8", 138, 135, "white", 9);
    Label5 = AboutLabel(FlatPanel1, "Label5", "Last Build 2001.3.8", 157, 149, "white", 9);

    FlatButton2 = new QPushButton(QStringLiteral("OK"), this);
    FlatButton2->setObjectName(QStringLiteral("FlatButton2"));
    FlatButton2->setGeometry(196, 172, 75, 23);
    FlatButton2->setDefault(true);
    FlatButton2->setStyleSheet(QStringLiteral(
        "QPushButton { background: navy; color: white; border: 1px solid yellow;"
        " font-family: 'Liberation Sans'; font-weight: bold; font-size: 9pt; }"
        "QPushButton:focus, QPushButton:pressed { background: blue; }"));
    connect(FlatButton2, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::showEvent(QShowEvent* event)
{
    // On a 1920 x 1080 area the centres are (959, 539) and (135, 98), so the dialog goes to (824,
    // 441).
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
