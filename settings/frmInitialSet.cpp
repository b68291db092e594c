#include "settings/frmInitialSet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <climits>

#include "common/MessageSeam.h"
#include "gui/NameCodec.h"
#include "gui/WindowStyle.h"

namespace {

// What "Quarlin Default Setting" does to each item of a check list.
enum TDefaultMark { On, Off, Kept };

// Text and mark share a row so that ApplyDefaultMarks can pair table rows with list items by index
// alone.
struct TCheckItem {
    const char* Text;
    TDefaultMark Mark;
};

// The rows appear in the dialog in this order. The two Kept rows at the end hold whatever mark the
// user or the stored set gave them.
const TCheckItem MenuLanguageTable[] = {
    {"ENGLISH", On},    {"CHINESE", Off},  {"GERMAN", On},   {"FRENCH", On},     {"ITALIAN", On},
    {"SPANISH", On},    {"PORTUGUESE", On}, {"FINNISH", On},  {"HUNGARIAN", On},  {"TURKISH", On},
    {"CZECH", On},      {"DANISH", On},    {"SWEDISH", On},  {"RUSSIAN", Off},   {"NORWEGIAN", Off},
    {"ARABIC", Off},    {"POLISH", Kept},  {"GREEK", Kept},
};

const TCheckItem AudioLanguageTable[] = {
    {"ENGLISH", On},  {"GERMAN", On},   {"FRENCH", On},     {"ITALIAN", On},  {"SPANISH", On},
    {"PORTUGUESE", On}, {"HUNGARIAN", On}, {"FINNISH", On},  {"DUTCH", On},    {"DANISH", On},
    {"SWEDISH", On},  {"RUSSIAN", On},  {"TURKISH", On},    {"CZECH", On},    {"RUMANIAN", On},
    {"CHINESE", On},  {"NORWEGIAN", Off},
};

const TCheckItem SubtitleLanguageTable[] = {
    {"ENGLISH", On},  {"GERMAN", On},    {"FRENCH", On},    {"ITALIAN", On}, {"SPANISH", On},
    {"PORTUGUESE", On}, {"HUNGARIAN", On}, {"FINNISH", On},  {"CHINESE", On}, {"DANISH", On},
    {"NORWEGIAN", On}, {"RUSSIAN", On},  {"SWEDISH", Kept},
};

// With 26 rows this is the only list longer than the 21 names a set can hold, so it is the one
// that can run into the limit in FlatButton2Click. Its defaults mark 17 rows, which fits.
const TCheckItem SatelliteTable[] = {
    {"ASTRA 1", On},      {"ASTRA 2", On},      {"HOTBIRD", On},      {"EUTELSAT W2", On},
    {"KOPERNIKUS 2", On}, {"KOPERNIKUS 3", On}, {"ORION", On},        {"TURKSAT 1C", On},
    {"INTELSAT 605", On}, {"INTELSAT707", On},  {"HISPASAT", On},     {"THOR", On},
    {"SIRIUS 2", On},     {"ARABSAT2A", On},    {"AMOS 1", On},       {"NILESAT 101", On},
    {"TELECOM 2B2D", On}, {"EUTELSAT W4", Off}, {"MOST 1", Off},      {"PANAMSAT-8", Off},
    {"PANAMSAT-2", Off},  {"MEASAT-2", Off},    {"JCSAT-3", Off},     {"ST-1", Off},
    {"PALAPA-C2", Off},   {"APSTAR-2R", Off},
};

// N is deduced from the array, so a table can grow or shrink without a separate count to maintain.
template <size_t N>
QStringList TextsOf(const TCheckItem (&table)[N])
{
    QStringList texts;
    for (const TCheckItem& item : table) texts << QString::fromLatin1(item.Text);
    return texts;
}

template <size_t N>
void ApplyDefaultMarks(QListWidget* list, const TCheckItem (&table)[N])
{
    // Bounded by both lengths, so a list with fewer items than its table is never read past its
    // end.
    for (int i = 0; i < int(N) && i < list->count(); ++i) {
        if (table[i].Mark == Kept) continue;
        list->item(i)->setCheckState(table[i].Mark == On ? Qt::Checked : Qt::Unchecked);
    }
}

// The index of a drop-down list as the 8-bit field stores it: no item is 255.
uint8_t StoredIndex(const QComboBox* combo)
{
    // With nothing chosen currentIndex() is -1, which wraps to 255 in the conversion.
    return uint8_t(combo->currentIndex());
}

// An index past the last item shows an empty box. A stored 255 therefore comes back as no choice,
// since the lists here have four to six items.
void ShowItem(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index < combo->count() ? index : -1);
}

void FillCheckList(QListWidget* list, const QStringList& items)
{
    for (const QString& text : items) {
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Needed even though the items start unchecked: Qt draws a check box only for an item that
        // has a check state set.
        item->setCheckState(Qt::Unchecked);
    }
}

// Marks the first item equal to each name of the set, letters compared
// without regard to case; a name that matches no item is passed over.
void MarkNames(QListWidget* list, const TLanguageSet& set)
{
    // Only sets marks and clears none, so it relies on FillCheckList having left the items
    // unchecked.
    for (int n = 0; n < set.Used(); ++n) {
        const QString name = DecodeName(set.Names[size_t(n)]);
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
                list->item(i)->setCheckState(Qt::Checked);
                break;
            }
        }
    }
}

// Counts without a limit, unlike CheckedNames, so that FlatButton2Click can tell how many marks
// are too many.
int CheckedCount(const QListWidget* list)
{
    int count = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) ++count;
    return count;
}

// Builds a new set in list order, so the order of the names in the former set is not kept.
TLanguageSet CheckedNames(const QListWidget* list)
{
    TLanguageSet set;
    // Count is both the next free slot and the number stored: the first checked item goes to
    // Names[0] and leaves Count at 1. The capacity test keeps the slot within 0..20.
    for (int i = 0; i < list->count() && set.Count < TLanguageSet::Capacity; ++i)
        if (list->item(i)->checkState() == Qt::Checked) set.Names[size_t(set.Count++)] = EncodeName(list->item(i)->text());
    return set;
}


}  // namespace

TModelListBox::TModelListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Moves the scroll bar instead of the current row, so browsing by key never changes the model.
// Other keys are ignored explicitly, which lets them travel on to the dialog.
void TModelListBox::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: event->ignore(); return;
    }
    event->accept();
}

// The base class handles the release first because FL1Click reads the selection. A button let go
// outside the list does not count as a click.
void TModelListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

// The table is converted once, on the first call; the returned reference stays valid because the
// list is static. The next three functions work the same way.
const QStringList& TfrmInitialSet::MenuLanguageItems()
{
    static const QStringList items = TextsOf(MenuLanguageTable);
    return items;
}

const QStringList& TfrmInitialSet::AudioLanguageItems()
{
    static const QStringList items = TextsOf(AudioLanguageTable);
    return items;
}

const QStringList& TfrmInitialSet::SubtitleLanguageItems()
{
    static const QStringList items = TextsOf(SubtitleLanguageTable);
    return items;
}

const QStringList& TfrmInitialSet::SatelliteItems()
{
    static const QStringList items = TextsOf(SatelliteTable);
    return items;
}

const QStringList& TfrmInitialSet::ModelListItems()
{
    // The model table's names, with the dialog's own texts in three rows.
    static const QStringList items = [] {
        QStringList texts;
        for (const char* name : ModelNames) texts << QString::fromLatin1(name);
        // Only the shown texts change; row numbers remain model indexes, so row 20 still means
        // ModelNames[20]. Inserting a model means moving these three indexes too.
        texts[4] = QStringLiteral("RX-1040 (1 slot)");
        texts[20] = QStringLiteral("RX-2095");
        texts[24] = QStringLiteral("USER MODEL");
        return texts;
    }();
    return items;
}

TfrmInitialSet::TfrmInitialSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInitialSet"));
    setWindowTitle(QStringLiteral("Quarlin Operation Setting"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(572, 338);

    auto label = [this](const QString& text, int x, int y, bool heading = false) {
        auto* l = new QLabel(text, this);
        if (heading) l->setProperty("heading", true);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    auto combo = [this](const char* name, const QStringList& items, int x, int y, int w, int h) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->setEditable(false);
        c->setGeometry(x, y, w, h);
        c->setCurrentIndex(-1);
        return c;
    };
    auto checkList = [this](const char* name, const QStringList& items, int x, int y) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        FillCheckList(l, items);
        l->setGeometry(x, y, 140, 100);
        return l;
    };
    auto button = [this](const char* name, const QString& text, int x, int y, int w, int h) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(x, y, w, h);
        return b;
    };

    label(QStringLiteral("Comm. Setting"), 0, 8, true);
    label(QStringLiteral("Port Setting"), 8, 40);
    FC1 = combo("FC1", {QStringLiteral("COM 1"), QStringLiteral("COM 2"), QStringLiteral("COM 3"),
                        QStringLiteral("COM 4")},
                149, 37, 125, 21);
    label(QStringLiteral("Baudrates Setting"), 8, 65);
    FC2 = combo("FC2", {QStringLiteral("9600 bps"), QStringLiteral("19200 bps"), QStringLiteral("38400 bps"),
                        QStringLiteral("57600 bps"), QStringLiteral("115200 bps")},
                149, 62, 125, 21);

    label(QStringLiteral("Select Target Model"), 8, 97, true);
    FL1 = new TModelListBox(this);
    FL1->setObjectName(QStringLiteral("FL1"));
    FL1->addItems(ModelListItems());
    FL1->setGeometry(4, 126, 142, 176);

    const QStringList types = {QStringLiteral("TYPE 0"), QStringLiteral("TYPE 1"), QStringLiteral("TYPE 2"),
                               QStringLiteral("TYPE 3"), QStringLiteral("TYPE 4"), QStringLiteral("TYPE 5")};
    label(QStringLiteral("Menu Type"), 169, 176);
    FC3 = combo("FC3", types, 169, 194, 105, 21);
    label(QStringLiteral("Flash Type"), 169, 223);
    FC4 = combo("FC4", types, 169, 241, 105, 21);
    label(QStringLiteral("System ID"), 169, 267);
    FC5 = new QLineEdit(this);
    FC5->setObjectName(QStringLiteral("FC5"));
    FC5->setMaxLength(INT_MAX);
    FC5->setGeometry(169, 285, 105, 19);

    FlatButton3 = button("FlatButton3", QStringLiteral("Quarlin Default Setting"), 283, 3, 153, 23);
    label(QStringLiteral("Menu Language"), 283, 40);
    FL2 = checkList("FL2", MenuLanguageItems(), 283, 58);
    label(QStringLiteral("Audio Language"), 427, 40);
    FL3 = checkList("FL3", AudioLanguageItems(), 427, 58);
    label(QStringLiteral("Subtitle Language"), 283, 179);
    FL4 = checkList("FL4", SubtitleLanguageItems(), 283, 197);
    label(QStringLiteral("Satellite Setting"), 427, 179);
    FL5 = checkList("FL5", SatelliteItems(), 427, 197);
    FlatButton2 = button("FlatButton2", QStringLiteral("OK"), 413, 311, 75, 24);
    FlatButton1 = button("FlatButton1", QStringLiteral("CANCEL"), 492, 311, 76, 24);

    // The black and navy look, on the dialog's own controls only: a message
    // box opened over the dialog keeps the normal look.
    ApplyDialogLook(this);

    connect(FL1, &TModelListBox::Clicked, this, &TfrmInitialSet::FL1Click);
    connect(FlatButton3, &QPushButton::clicked, this, &TfrmInitialSet::FlatButton3Click);
    connect(FlatButton2, &QPushButton::clicked, this, &TfrmInitialSet::FlatButton2Click);
    connect(FlatButton1, &QPushButton::clicked, this, &TfrmInitialSet::FlatButton1Click);

    // Key preview: the dialog sees every key before the control with the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    for (QComboBox* c : {FC1, FC2, FC3, FC4}) c->view()->installEventFilter(this);

    FormCreate();
}

void TfrmInitialSet::FormCreate()
{
    ShowItem(FC1, SystemInfo.Port);
    ShowItem(FC2, SystemInfo.Baud);
    ShowItem(FC3, SystemInfo.MenuType);
    ShowItem(FC4, SystemInfo.FlashType);
    FL1->clearSelection();
    // A stored model beyond the last row leaves no row selected, and FlatButton2Click then keeps
    // that number.
    if (SystemInfo.Model < FL1->count()) FL1->item(SystemInfo.Model)->setSelected(true);
    FC5->setText(DecodeName(SystemInfo.SystemID));
    MarkNames(FL2, MenuLanguages);
    MarkNames(FL3, AudioLanguages);
    MarkNames(FL4, SubtitleLanguages);
    MarkNames(FL5, AntennaLanguages);
}

void TfrmInitialSet::FL1Click()
{
    const QList<QListWidgetItem*> selected = FL1->selectedItems();
    // Without a selection the row becomes 25, which lies outside 0..23 and so gives model 0's
    // defaults. Row 24, the user model, ends up there too: menu type 3, flash type 1, ID
    // "51A01010".
    const int row = selected.isEmpty() ? FL1->count() : FL1->row(selected.first());
    const TDefaultSet defaults = GetDefaultSet(row);
    ShowItem(FC3, defaults.MenuType);
    ShowItem(FC4, defaults.FlashType);
    FC5->setText(QString::fromLatin1(defaults.SystemID.c_str()));
}

// Touches the four check lists and nothing else; the port, model, types and ID stay as they are.
// The marks take effect only with OK.
void TfrmInitialSet::FlatButton3Click()
{
    ApplyDefaultMarks(FL2, MenuLanguageTable);
    ApplyDefaultMarks(FL3, AudioLanguageTable);
    ApplyDefaultMarks(FL4, SubtitleLanguageTable);
    ApplyDefaultMarks(FL5, SatelliteTable);
}

void TfrmInitialSet::FlatButton2Click()
{
    // A set holds 21 names; a list with more marks is refused before
    // anything is stored, and the dialog stays open.
    const std::pair<QListWidget*, const char*> lists[] = {
        {FL2, "Menu Language"}, {FL3, "Audio Language"}, {FL4, "Subtitle Language"}, {FL5, "Satellite Setting"}};
    // Stops at the first list that is too long, so the user sees one message at a time.
    for (const auto& [list, caption] : lists) {
        const int checked = CheckedCount(list);
        if (checked > TLanguageSet::Capacity) {
            // With 24 satellites checked the text asks to clear 3 of the 24 checked names.
            ShowMessageBox(TMsgType::Warning,
                           std::string("\"") + caption + "\" can hold at most " +
                               std::to_string(TLanguageSet::Capacity) + " names.\rPlease clear " +
                               std::to_string(checked - TLanguageSet::Capacity) + " of the " +
                               std::to_string(checked) + " checked names.");
            return;
        }
    }

    // Nothing below returns early, so the settings change together or, after a refusal above, not
    // at all.
    SystemInfo.Port = StoredIndex(FC1);
    SystemInfo.Baud = StoredIndex(FC2);
    const QList<QListWidgetItem*> selected = FL1->selectedItems();
    // An empty selection keeps the former model, whereas an empty drop-down list is stored as 255.
    if (!selected.isEmpty()) SystemInfo.Model = uint8_t(FL1->row(selected.first()));
    SystemInfo.MenuType = StoredIndex(FC3);
    SystemInfo.FlashType = StoredIndex(FC4);
    // EncodeName is the counterpart of the DecodeName call in FormCreate; the set names go through
    // the same pair in CheckedNames and MarkNames.
    SystemInfo.SystemID = EncodeName(FC5->text());
    MenuLanguages = CheckedNames(FL2);
    AudioLanguages = CheckedNames(FL3);
    SubtitleLanguages = CheckedNames(FL4);
    AntennaLanguages = CheckedNames(FL5);
    // Comes last, so the new settings are already in place when the dialog reports Accepted.
    accept();
}

void TfrmInitialSet::FlatButton1Click()
{
    reject();
}

// Shared by keyPressEvent and eventFilter, so Esc takes the same path as CANCEL wherever the focus
// is.
bool TfrmInitialSet::FormKeyDown(int key)
{
    if (key != Qt::Key_Escape) return false;
    FlatButton1Click();
    return true;
}

// Serves keys that reach the dialog itself, on which no filter is installed, including those a
// child has ignored.
void TfrmInitialSet::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key())) return;
    QDialog::keyPressEvent(event);
}

// Returning true ends the event here, so the control with the focus never sees the Esc. Other
// events go on to it unless the base class takes them.
bool TfrmInitialSet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
    return QDialog::eventFilter(watched, event);
}

// Runs at each showing, so a dialog that was moved and hidden is centred again. On a free area of
// 1920 by 1080 at the origin the centre is (959, 539); less the dialog's own (285, 168) that
// places it at (674, 371).
void TfrmInitialSet::showEvent(QShowEvent* event)
{
    // Centred on the screen.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
