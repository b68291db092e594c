// The block protocol's rules at one end of the line, against a scripted far
// end: damaged and missing frames are asked for or sent
// again a bounded number of times, a repeated block is taken once, and
// anything out of order ends the transfer with an abort.
#include "qv3dll/Qv3Link.h"

#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace qv3;

namespace {

// The two ends of a line: `Near` for the link (non-blocking), `Far` for the
// script. A socket pair keeps what one end wrote last readable after that
// end has closed, so the script sees every byte.
struct TLine {
    int Near = -1;
    int Far = -1;
    bool Open()
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
            return false;
        Near = fds[0];
        Far = fds[1];
        return ::fcntl(Near, F_SETFL, ::fcntl(Near, F_GETFL) | O_NONBLOCK) == 0;
    }
    void CloseNear()
    {
        if (Near >= 0)
            ::close(Near);
        Near = -1;
    }
    ~TLine()
    {
        CloseNear();
        if (Far >= 0)
            ::close(Far);
    }
};

// A byte from the far end, or -1 when none comes in `ms` or the line is gone.
int ReadByte(int fd, int ms)
{
    pollfd p {fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN))
        return -1;
    uint8_t b = 0;
    return ::read(fd, &b, 1) == 1 ? b : -1;
}

void WriteBytes(int fd, const TBytes& bytes) { (void)!::write(fd, bytes.data(), bytes.size()); }

TBytes BlockData(int n) { return TBytes(BlockSize, uint8_t('a' + n)); }

// The end frame for blocks 0 to count - 1.
TFrame EndFrame(int count, bool wrongCrc)
{
    TBytes all;
    for (int n = 0; n < count; ++n) {
        TBytes b = BlockData(n);
        all.insert(all.end(), b.begin(), b.end());
    }
    TFrame end{EndOfData, 0, {}};
    PutU32(end.Payload, uint32_t(all.size()));
    PutU32(end.Payload, Crc32(all) ^ (wrongCrc ? 1u : 0u));
    return end;
}

QString ControlName(int byte)
{
    switch (byte) {
    case Ack: return "ACK";
    case Nak: return "NAK";
    case Can: return "CAN";
    case -1: return "-";
    default: return QString::number(byte);
    }
}

// What is left on the line until the link's end closes, by name.
QStringList Trailing(int fd)
{
    QStringList rest;
    for (int b; (b = ReadByte(fd, 5000)) >= 0;)
        rest << ControlName(b);
    return rest;
}

// Reads one frame from the far end: "B0", "E", ...; "?" for a damaged one.
QString ReadFrameName(int fd)
{
    int b;
    while ((b = ReadByte(fd, 5000)) >= 0 && b != Stx) {
    }
    if (b < 0)
        return "-";
    TBytes body;
    auto take = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) {
            int c = ReadByte(fd, 5000);
            if (c < 0)
                return false;
            body.push_back(uint8_t(c));
        }
        return true;
    };
    if (!take(5) || !take(size_t(GetU16(&body[3])) + 4))
        return "-";
    if (Crc32(body.data(), body.size() - 4) != GetU32(&body[body.size() - 4]))
        return "?";
    return body[0] == DataBlock ? "B" + QString::number(GetU16(&body[1])) : QString(QChar(body[0]));
}

QString NameOf(TLinkResult r)
{
    switch (r) {
    case TLinkResult::Ok: return "ok";
    case TLinkResult::Stopped: return "stopped";
    case TLinkResult::Aborted: return "aborted";
    case TLinkResult::Timeout: return "timeout";
    case TLinkResult::ProtocolError: return "protocol error";
    case TLinkResult::PortError: return "port error";
    }
    return "?";
}

}  // namespace

class TestQv3dllLink : public QObject {
    Q_OBJECT

private slots:
    void receiving_data();
    void receiving();
    void sending_data();
    void sending();
    void watcherStopsTheTransfer();
};

void TestQv3dllLink::receiving_data()
{
    QTest::addColumn<QStringList>("script");   // what the far end sends, step by step
    QTest::addColumn<QStringList>("answers");  // the link's answer to each step
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("blocks");           // blocks taken

    // "B<n>" a block, "B<n>!" the block damaged, "E" the end frame, "E!" an
    // end frame whose CRC does not match, "U" the request again, "CAN".
    QTest::newRow("in good order") << QStringList{"B0", "B1", "E"} << QStringList{"ACK", "ACK", "ACK"} << "ok" << 2;
    QTest::newRow("damaged block asked for again") << QStringList{"B0!", "B0", "B1", "E"}
                                                   << QStringList{"NAK", "ACK", "ACK", "ACK"} << "ok" << 2;
    QTest::newRow("repeated block taken once") << QStringList{"B0", "B0", "B1", "E"}
                                               << QStringList{"ACK", "ACK", "ACK", "ACK"} << "ok" << 2;
    QTest::newRow("request repeated before the first block") << QStringList{"U", "B0", "E"}
                                                             << QStringList{"ACK", "ACK", "ACK"} << "ok" << 1;
    QTest::newRow("damaged too often") << QStringList{"B0!", "B0!", "B0!", "B0!"}
                                       << QStringList{"NAK", "NAK", "NAK", "CAN"} << "protocol error" << 0;
    QTest::newRow("block out of order") << QStringList{"B0", "B2"} << QStringList{"ACK", "CAN"} << "protocol error"
                                        << 1;
    QTest::newRow("request in the middle") << QStringList{"B0", "U"} << QStringList{"ACK", "CAN"}
                                           << "protocol error" << 1;
    QTest::newRow("end that does not match the data") << QStringList{"B0", "E!"} << QStringList{"ACK", "CAN"}
                                                      << "protocol error" << 1;
    QTest::newRow("far end aborts") << QStringList{"B0", "CAN"} << QStringList{"ACK", "-"} << "aborted" << 1;
}

void TestQv3dllLink::receiving()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, answers);
    QFETCH(QString, result);
    QFETCH(int, blocks);
    TLine line;
    QVERIFY(line.Open());

    QStringList got;
    QStringList trailing;
    std::thread farEnd([&] {
        int good = 0;  // blocks sent whole so far
        for (const QString& step : script) {
            const bool damaged = step.endsWith('!');
            TBytes bytes;
            if (step == "CAN") {
                bytes = {Can};
            } else if (step.startsWith('B')) {
                const int n = step.mid(1).remove('!').toInt();
                bytes = EncodeFrame(TFrame{DataBlock, uint16_t(n), BlockData(n)});
                if (!damaged)
                    good = std::max(good, n + 1);
            } else if (step.startsWith('E')) {
                bytes = EncodeFrame(EndFrame(good, damaged));
            } else {
                bytes = EncodeFrame(TFrame{UploadRequest, 0, {}});
            }
            if (damaged && step.startsWith('B'))
                bytes[20] ^= 0x01;
            WriteBytes(line.Far, bytes);
            got << ControlName(ReadByte(line.Far, step == "CAN" ? 200 : 5000));
        }
        trailing = Trailing(line.Far);
    });

    TLink link(line.Near, 1000);
    TBytes data;
    const TLinkResult r = link.ReceiveData(data, 1 << 20);
    line.CloseNear();
    farEnd.join();

    QCOMPARE(NameOf(r), result);
    QCOMPARE(got, answers);
    QVERIFY(trailing.isEmpty());
    QCOMPARE(link.Progress().Blocks, size_t(blocks));
    TBytes expected;
    for (int n = 0; n < blocks; ++n) {
        TBytes b = BlockData(n);
        expected.insert(expected.end(), b.begin(), b.end());
    }
    QVERIFY(data == expected);
}

void TestQv3dllLink::sending_data()
{
    QTest::addColumn<QStringList>("answers");  // the far end's answer to each frame it reads; "-" none
    QTest::addColumn<QStringList>("frames");   // the frames it read
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("trailing");  // what followed on the line

    QTest::newRow("in good order") << QStringList{"ACK", "ACK", "ACK"} << QStringList{"B0", "B1", "E"} << "ok"
                                   << QStringList{};
    QTest::newRow("NAK: sent again") << QStringList{"ACK", "NAK", "ACK", "ACK"}
                                     << QStringList{"B0", "B1", "B1", "E"} << "ok" << QStringList{};
    QTest::newRow("no answer: sent again after the timeout") << QStringList{"-", "ACK", "ACK", "ACK"}
                                                             << QStringList{"B0", "B0", "B1", "E"} << "ok"
                                                             << QStringList{};
    QTest::newRow("NAK too often") << QStringList{"NAK", "NAK", "NAK", "NAK"}
                                   << QStringList{"B0", "B0", "B0", "B0"} << "protocol error" << QStringList{"CAN"};
    QTest::newRow("no answer at all") << QStringList{"-", "-", "-", "-"} << QStringList{"B0", "B0", "B0", "B0"}
                                      << "timeout" << QStringList{"CAN"};
    QTest::newRow("far end aborts") << QStringList{"ACK", "CAN"} << QStringList{"B0", "B1"} << "aborted"
                                    << QStringList{};
    QTest::newRow("end frame not taken") << QStringList{"ACK", "ACK", "CAN"} << QStringList{"B0", "B1", "E"}
                                         << "aborted" << QStringList{};
}

void TestQv3dllLink::sending()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, frames);
    QFETCH(QString, result);
    QFETCH(QStringList, trailing);
    TLine line;
    QVERIFY(line.Open());

    QStringList read;
    QStringList rest;
    std::thread farEnd([&] {
        for (const QString& answer : answers) {
            read << ReadFrameName(line.Far);
            if (answer != "-")
                WriteBytes(line.Far, {uint8_t(answer == "ACK" ? Ack : answer == "NAK" ? Nak : Can)});
        }
        rest = Trailing(line.Far);
    });

    TLink link(line.Near, 150);
    TBytes data = BlockData(0);
    TBytes second = BlockData(1);
    data.insert(data.end(), second.begin(), second.end());
    const TLinkResult r = link.SendData(data);
    line.CloseNear();
    farEnd.join();

    QCOMPARE(NameOf(r), result);
    QCOMPARE(read, frames);
    QCOMPARE(rest, trailing);
}

void TestQv3dllLink::watcherStopsTheTransfer()
{
    // A watcher that says stop after the first block: the far end gets an abort.
    TLine line;
    QVERIFY(line.Open());
    QStringList read;
    QStringList rest;
    std::thread farEnd([&] {
        read << ReadFrameName(line.Far);
        WriteBytes(line.Far, {Ack});
        rest = Trailing(line.Far);
    });
    TLink link(line.Near, 1000);
    link.SetWatcher([](const TLinkProgress& p) { return p.Blocks < 1; });
    const TLinkResult r = link.SendData(TBytes(3 * BlockSize, 'x'));
    line.CloseNear();
    farEnd.join();
    QCOMPARE(NameOf(r), QStringLiteral("stopped"));
    QCOMPARE(read, QStringList{"B0"});
    QCOMPARE(rest, QStringList{"CAN"});
}

QTEST_GUILESS_MAIN(TestQv3dllLink)
#include "tst_qv3dll_link.moc"
