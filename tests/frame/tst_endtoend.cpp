// The program used as a person would: first start, New, Save As, Open it
// again, upload a list from the receiver, download it back, print it, exit.
#include "FrameFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "PdfText.h"
#include "qv3dll/Qv3Formats.h"
#include "settings/frmInitialSet.h"
#include "support/DocumentFixtures.h"

// Runs one long session through the frame window, so later steps build on what earlier ones left
// behind. Answers to dialogs and questions are queued in the scripted messages before the command
// that asks for them, and a simulated receiver process sits on the serial line for the two
// transfers. One channel text ties the session together: the receiver sends it, the frame holds it
// as an unsaved window, the downloaded payload must equal it, and the printout must show its TV
// service.
class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void aSessionWithTheProgram()
    {
        TProgramFolder folder;
        THookedMessages messages;

        // The receiver's list.
        auto list = NewDocument();
        AddTransportStream(*list, {1, 1, 0, 0, 11778, 27500, 0, 5});
        AddNetwork(*list, "ASTRA");
        AddProvider(*list, "ARD");
        TServiceItem& tv = AddService(*list, skTV, "Das Erste");
        tv.VideoPID = 101;
        tv.AudioPID = 102;
        AddService(*list, skRadio, "Bayern 3").AudioPID = 2001;
        // Kept as the reference: the receiver sends this text, and the payload downloaded later
        // must equal it byte for byte.
        const std::string receiverText = ChannelTextOf(*list);
        folder.Write("receiver.txt", QByteArray(receiverText.data(), qsizetype(receiverText.size())));

        // First start: the question, then the settings dialog: a model
        // clicked, the default marks, OK.
        messages.Answers = {TMsgResult::Ok};
        messages.OnDialog = [](TModalDialog& modal) {
            TfrmInitialSet* d = DialogOf<TfrmInitialSet>(modal);
            if (!d) return 0;
            // visualItemRect gives a place on the viewport, so the dialog is shown first to have
            // its list laid out. Row 2 is the model that FE1 then names RX-1030 and that the exit
            // writes as MODEL=2.
            d->show();
            const QRect r = d->FL1->visualItemRect(d->FL1->item(2));
            QTest::mouseClick(d->FL1->viewport(), Qt::LeftButton, {}, r.center());
            d->FlatButton3->click();
            d->FlatButton2->click();
            return d->result();
        };
        // The constructor itself asks the first-run question, so the answers above have to be in
        // place before this line.
        TfrmMain frame;
        frame.show();
        QCOMPARE(messages.Texts(), std::vector<std::string>{FirstRunQuestion});
        QCOMPARE(frame.FE1->text(), QStringLiteral("RX-1030"));
        QCOMPARE(SystemInfo.MenuType, 2);
        QCOMPARE(AntennaLanguages.Count, 17);

        // New, add nothing, Save As.
        frame.NewFile->trigger();
        const std::string saved = folder.StdPath("mine.tnf");
        messages.Files = {saved};
        frame.SaveAs->trigger();
        QCOMPARE(frame.ActiveChild()->Caption(), saved);
        QVERIFY(folder.Exists("mine.tnf"));

        // Open it again: a second window with the file's name.
        messages.Files = {saved};
        frame.FileOpen->trigger();
        QCOMPARE(frame.Children().size(), 2);
        QCOMPARE(frame.ActiveChild()->Caption(), saved);
        QVERIFY(!frame.ActiveChild()->Document().Modified);

        // Upload the receiver's list.
        {
            // The receiver prints its device on start and PointPort writes that into the port
            // file, so both come before the trigger. The inner block ends this receiver before the
            // next one is started.
            TSimulatedReceiver receiver({"--text", folder.Path("receiver.txt")});
            folder.PointPort(1, receiver.Device());
            frame.DataUpload->trigger();
            QCOMPARE(receiver.Outcome(), QStringLiteral("upload ok 401408"));
        }
        QCOMPARE(frame.Children().size(), 3);
        TfrmChild* uploaded = frame.ActiveChild();
        QCOMPARE(uploaded->Caption(), std::string("upload.tnf"));
        // Uploaded data counts as modified although nobody edited it, which is why this window
        // asks at exit and the two windows on mine.tnf don't.
        QVERIFY(uploaded->Document().Modified);

        // Download it back.
        {
            TSimulatedReceiver receiver({"--store", folder.Path("back.tdf")});
            folder.PointPort(1, receiver.Device());
            frame.DataDownLoad->trigger();
            QVERIFY(receiver.Outcome().startsWith(QStringLiteral("download ok")));
        }
        const QByteArray back = folder.Read("back.tdf");
        qv3::TDownloadHeader header;
        qv3::TBytes payload;
        QCOMPARE(qv3::ReadDownloadFile(qv3::TBytes(back.begin(), back.end()), &header, &payload), int(qvOk));
        QCOMPARE(std::string(payload.begin(), payload.end()), receiverText);
        QCOMPARE(int(header.MenuType), 2);

        // Print its service list.
        QVERIFY(SelectRoot(*uploaded, "All Service"));
        frame.Printer().setOutputFormat(QPrinter::PdfFormat);
        frame.Printer().setOutputFileName(folder.Path("list.pdf"));
        frame.Print->trigger();
        const QString printed = PdfText(folder.Path("list.pdf"));
        // Layout mode pads the columns with a varying number of blanks, hence \s+ between the
        // fields; 101 and 102 are the PIDs given to the TV service above.
        QVERIFY(QRegularExpression("V1\\s+Das Erste\\s+11778\\s+27500\\s+H\\s+Auto\\s+101\\s+102\\s+0\\s+ARD")
                    .match(printed).hasMatch());

        // Exit: only the uploaded list asks; the settings are written.
        QVERIFY(messages.TextsOf(TMsgType::Error).empty());
        const size_t asked = messages.Texts().size();
        messages.Answers = {TMsgResult::Ok};
        frame.Exit->trigger();
        QCOMPARE(messages.Texts().size(), asked + 1);
        QCOMPARE(messages.Texts().back(), std::string("This data is modified.\rDo you really exit?"));
        QVERIFY(!frame.isVisible());
        const QByteArray settings = folder.Read("RE32.cfg");
        QVERIFY(settings.contains("MODEL=2"));
        QVERIFY(settings.contains("LANGUAGE 16=TELECOM 2B2D"));
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
