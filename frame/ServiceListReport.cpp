#include "frame/ServiceListReport.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "common/IntegerText.h"
#include "document/ValueNames.h"
#include "gui/NameCodec.h"
#include "gui/WindowStyle.h"

namespace {

// The layout, in pixels at 96 per inch.
constexpr int PageHeight = 1123;  // A4
constexpr int TitleBandHeight = 58;
constexpr int HeaderBandHeight = 27;
constexpr int DetailBandHeight = 19;
constexpr int FooterBandHeight = 41;
// 1123 - 41 = 1082, the lowest point a detail line may reach.
constexpr int FooterTop = PageHeight - FooterBandHeight;

// Header and value have separate boxes because their widths differ. Field picks the text from a
// TServiceListLine, so the order of the table need not follow the enum.
struct TColumn {
    const char* Header;
    int HeaderLeft, HeaderWidth;
    TServiceListField Field;
    int FieldLeft, FieldWidth;
};

// The columns across the page.
constexpr TColumn Columns[] = {
    {"No.", 8, 50, fldNumber, 10, 45},
    {"Service Name", 63, 142, fldName, 62, 146},
    {"Frequency", 215, 71, fldFrequency, 222, 58},
    {"Symbolrates", 285, 75, fldSymbolRate, 293, 58},
    {"Polar.", 362, 42, fldPolarization, 364, 33},
    {"FEC", 405, 32, fldFEC, 407, 33},
    {"Video PID", 438, 61, fldVideoPID, 443, 52},
    {"Audio PID", 502, 57, fldAudioPID, 504, 50},
    {"PCR PID", 561, 56, fldPCRPID, 562, 52},
    {"Provider Name", 615, 123, fldProvider, 619, 118},
};

// Arial and MS Sans Serif are printed with their metric twin.
QFont ReportFont(int pointSize, bool bold, bool italic = false)
{
    QFont f = ProgramFont(pointSize, bold);
    f.setItalic(italic);
    return f;
}

int LinesOnPage(int page)
{
    // Page 1 holds (1082 - 85) / 19 = 52 lines and later pages (1082 - 27) / 19 = 55; the division
    // drops the part line that would run into the footer.
    const int top = page == 1 ? TitleBandHeight + HeaderBandHeight : HeaderBandHeight;
    return (FooterTop - top) / DetailBandHeight;
}

QString Decimal(uint32_t value)
{
    return QString::number(value);
}

// Draws in layout pixels and multiplies each coordinate by k_, so at 1200 dots per inch (k_ 12.5)
// x = 8 lands at 100. Fonts are given in points, which Qt scales by the device itself, so they
// must not be multiplied too.
class TReportPainter {
public:
    TReportPainter(QPainter& painter, double scale) : p_(painter), k_(scale) {}

    QRectF Rect(double x, double y, double w, double h) const { return QRectF(x * k_, y * k_, w * k_, h * k_); }

    void Text(double x, double y, double w, double h, int flags, const QString& text, const QFont& font)
    {
        p_.setFont(font);
        p_.drawText(Rect(x, y, w, h), flags, text);
    }

    void Bar(double x, double y, double w, double h) { p_.fillRect(Rect(x, y, w, h), Qt::black); }

    void TitleBand(const QString& caption)
    {
        Text(5, 6, 262, 25, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(TServiceListReport::TitleText),
             ReportFont(15, true, true));
        Bar(18, 28, 240, 3);
        // TextDontClip lets a caption longer than its box run on instead of being cut off.
        Text(40, 39, 754, 13, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, caption, ReportFont(8, true));
    }

    void HeaderBand(int top)
    {
        const QFont font = ReportFont(9, true);
        for (const TColumn& c : Columns)
            Text(c.HeaderLeft, top + 6, c.HeaderWidth, 13, Qt::AlignHCenter | Qt::AlignTop,
                 QString::fromLatin1(c.Header), font);
        Bar(9, top + 20, 733, 2);
    }

    void DetailBand(int top, const TServiceListLine& line)
    {
        const QFont font = ReportFont(8, false);
        for (const TColumn& c : Columns)
            Text(c.FieldLeft, top + 1, c.FieldWidth, 13, Qt::AlignHCenter | Qt::AlignTop, line[c.Field], font);
    }

    void FooterBand(int page)
    {
        Text(369, FooterTop + 24, 39, 13, Qt::AlignLeft | Qt::AlignTop, QString::number(page), ReportFont(8, false));
    }

private:
    QPainter& p_;
    double k_;
};

}  // namespace

bool FillServiceListLines(const TChannelDocument& doc, bool cableModel, const std::vector<TGridRowCells>& rows,
                          std::vector<TServiceListLine>& lines, std::string& error)
{
    lines.clear();
    std::vector<TServiceListLine> filled;
    filled.reserve(rows.size());
    for (const TGridRowCells& row : rows) {
        if (row.RI.isEmpty()) continue;
        const std::string ri = row.RI.toLocal8Bit().toStdString();
        int32_t k = 0;
        if (!TryStrToInt(ri, k)) {
            error = InvalidIntegerMessage(ri);
            return false;
        }
        if (k < 0 || k >= doc.Services.Used()) continue;
        const TServiceItem& s = doc.Services.Items[size_t(k)];

        TServiceListLine line;
        line[fldNumber] = (s.ServiceType == skTV ? QStringLiteral("V") : QStringLiteral("A")) + row.Index;
        line[fldName] = DecodeName(s.Name);
        // A slot at or beyond the list's count but within its capacity is
        // printed as it stands; an index beyond the capacity names no slot.
        if (s.TSIndex < doc.TSList.Items.size()) {
            const TTSItem& t = doc.TSList.Items[s.TSIndex];
            line[fldFrequency] = Decimal(t.Frequency);
            line[fldSymbolRate] = Decimal(t.SymbolRate);
            line[fldPolarization] = t.Polarization == 0   ? QStringLiteral("H")
                                    : t.Polarization == 1 ? QStringLiteral("V")
                                                          : QStringLiteral("A");
            line[fldFEC] = QString::fromLatin1(cableModel ? NameAt(QAMNames, int64_t(t.FEC) - 1).c_str()
                                                          : NameAt(FECNames, t.FEC).c_str());
        }
        line[fldVideoPID] = Decimal(s.VideoPID);
        line[fldAudioPID] = Decimal(s.AudioPID);
        line[fldPCRPID] = Decimal(s.PCRPID);
        if (s.ProviderIndex < doc.Providers.Items.size())
            line[fldProvider] = DecodeName(doc.Providers.Items[s.ProviderIndex].Name);
        filled.push_back(std::move(line));
    }
    if (filled.empty()) {
        error = InvalidIntegerMessage("");
        return false;
    }
    lines = std::move(filled);
    return true;
}

int ServiceListPageCount(int count)
{
    int pages = 1;
    // 52 lines take one page, 53 take two, 107 still two and 108 three. LinesOnPage(2) stands for
    // every later page.
    for (int left = count - LinesOnPage(1); left > 0; left -= LinesOnPage(2)) ++pages;
    return pages;
}

bool PrintServiceList(QPrinter& printer, const TServiceListReport& report)
{
    printer.setDocName(QString::fromLatin1(TServiceListReport::JobName));
    // Full page puts the origin at the paper's corner, not at the printable area, as the layout's
    // positions require.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setPen(Qt::black);
    // Dividing by 96.0 keeps the fraction: 300 dots per inch gives 3.125, where integer division
    // would give 3.
    TReportPainter out(painter, printer.resolution() / 96.0);

    int page = 1;
    out.TitleBand(report.Caption);
    out.HeaderBand(TitleBandHeight);
    int top = TitleBandHeight + HeaderBandHeight;
    for (const TServiceListLine& line : report.Lines) {
        // Checked only when another line is waiting, so an exactly full last page is not followed
        // by an empty one. The footer must be drawn before newPage, as a finished page cannot be
        // returned to.
        if (top + DetailBandHeight > FooterTop) {
            out.FooterBand(page);
            printer.newPage();
            ++page;
            out.HeaderBand(0);
            top = HeaderBandHeight;
        }
        out.DetailBand(top, line);
        top += DetailBandHeight;
    }
    // The last page gets its footer here, as does the single page of a report without lines.
    out.FooterBand(page);
    return painter.end();
}
