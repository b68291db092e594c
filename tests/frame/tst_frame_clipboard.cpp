// Services moved between two document windows of the frame through the
// program's service clipboard, both lists saved and opened again.
#include "FrameFixture.h"

#include <QMdiSubWindow>

#include "editor/ServiceClipboard.h"
#include "editor/EditorFixtures.h"
#include "support/DocumentFixtures.h"

namespace {

bool SameService(const TServiceItem& a, const TServiceItem& b)
{
    return a.Name == b.Name && a.ServiceID == b.ServiceID && a.PMTPID == b.PMTPID && a.VideoPID == b.VideoPID &&
           a.AudioPID == b.AudioPID && a.PCRPID == b.PCRPID && a.ServiceType == b.ServiceType &&
           a.Genre == b.Genre && a.Lock == b.Lock && a.Skip == b.Skip && a.ExtraFlag == b.ExtraFlag &&
           a.ChannelNo == b.ChannelNo && a.TSIndex == b.TSIndex && a.ProviderIndex == b.ProviderIndex;
}

void Activate(TfrmMain& frame, TfrmChild* child)
{
    frame.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
}

// Opens the file in a new document window and watches the window's grid
// model for as long as the window lives.
TfrmChild* Open(TfrmMain& frame, THookedMessages& messages, const std::string& path)
{
    messages.Files = {path};
    frame.FileOpen->trigger();
    TfrmChild* child = frame.ActiveChild();
    if (child) WatchGridModel(*child);
    return child;
}

}  // namespace

class TestFrameClipboard : public QObject {
    Q_OBJECT
private slots:
    void init() { FailOnProgramWarnings(); }

    void cutInOneWindowPasteIntoAnother()
    {
        TProgramFolder folder;
        folder.WriteSettings(0);
        THookedMessages messages;

        // A full list, and a list of its first 1000 services over the same
        // transport streams, networks and providers.
        const auto full = MakeFullDocument(11);
        auto partial = std::make_unique<TChannelDocument>(*full);
        partial->Services.TVCount = partial->Services.RadioCount = 0;
        for (int i = 0; i < 1000; ++i)
            ++(partial->Services.Items[size_t(i)].ServiceType == skTV ? partial->Services.TVCount
                                                                      : partial->Services.RadioCount);
        partial->Favorites = {};
        const std::string fullPath = folder.StdPath("full.tnf");
        const std::string partialPath = folder.StdPath("partial.tnf");
        QVERIFY(MakeChannelFile(*full, fullPath));
        QVERIFY(MakeChannelFile(*partial, partialPath));

        TfrmMain frame;
        frame.show();
        TfrmChild* first = Open(frame, messages, fullPath);
        TfrmChild* second = Open(frame, messages, partialPath);
        QVERIFY(first && second && first != second);
        QVERIFY(SameChannelData(first->Document(), *full));

        // Cut 100 rows of "All Service" in the first window.
        Activate(frame, first);
        QVERIFY(SelectRoot(*first, "All Service"));
        SelectRows(*first, 11, 110);
        std::vector<TServiceItem> cut;
        for (int r = 11; r <= 110; ++r)
            cut.push_back(full->Services.Items[size_t(first->SG->Cell(colRI, r).toInt())]);
        const int tvBefore = first->Document().Services.TVCount;
        QTest::keyClick(first->SG, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(ServiceBuf.Count, 100);
        QCOMPARE(int(first->Document().Services.TVCount), tvBefore - 100);

        // Paste them in front of the fifth service of the second window.
        Activate(frame, second);
        QVERIFY(SelectRoot(*second, "All Service"));
        SelectRows(*second, 5, 5);
        const int r = second->SG->Cell(colRI, 5).toInt();
        QTest::keyClick(second->SG, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(second->Document().Services.Used(), 1100);
        for (int k = 0; k < 100; ++k)
            QVERIFY2(SameService(second->Document().Services.Items[size_t(r + k)], cut[size_t(k)]),
                     qPrintable(QStringLiteral("pasted service %1").arg(k)));
        QVERIFY(SameService(second->Document().Services.Items[size_t(r + 100)], partial->Services.Items[size_t(r)]));
        QVERIFY(messages.Texts().empty());

        // Save both, open both again: the records are those of the windows.
        const auto firstDoc = std::make_unique<TChannelDocument>(first->Document());
        const auto secondDoc = std::make_unique<TChannelDocument>(second->Document());
        Activate(frame, first);
        frame.FileSave->trigger();
        Activate(frame, second);
        frame.FileSave->trigger();
        QVERIFY(!first->Document().Modified && !second->Document().Modified);
        std::string where;
        TfrmChild* firstAgain = Open(frame, messages, fullPath);
        QVERIFY2(SameChannelData(firstAgain->Document(), *firstDoc, &where), where.c_str());
        TfrmChild* secondAgain = Open(frame, messages, partialPath);
        QVERIFY2(SameChannelData(secondAgain->Document(), *secondDoc, &where), where.c_str());
        QVERIFY(messages.Texts().empty());
    }
};

QTEST_MAIN(TestFrameClipboard)
#include "tst_frame_clipboard.moc"
