// The printed service list: a banded report on A4 portrait paper. The title
// band stands at the top of the first page, the column header at the top of
// every page below it (on page 1 below the title), then one detail line per
// row, and every page ends with a footer holding its page number.
// Positions are pixels at 96 per inch, measured from the paper's edges, and
// turned into printer units by the printer's resolution.
#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "document/Records.h"

class QPrinter;

// The ten detail fields, numbered as the report numbers them (the FEC field
// is the tenth, though it stands in the sixth column).
enum TServiceListField {
    fldNumber = 0,    // "V" or "A" and the number the grid shows
    fldName,          // service name
    fldFrequency,     // MHz
    fldSymbolRate,    // kS/s
    fldPolarization,  // "H", "V" or "A"
    fldVideoPID,
    fldAudioPID,
    fldPCRPID,
    fldProvider,      // provider name
    fldFEC,           // FEC (on the cable models the constellation)
    ServiceListFieldCount
};

using TServiceListLine = std::array<QString, ServiceListFieldCount>;

struct TServiceListReport {
    static constexpr const char* JobName = "Quarlin V3 Printing.";
    static constexpr const char* TitleText = "Quarlin V3 Service List";

    QString Caption;                      // the listed view's caption, under the title
    std::vector<TServiceListLine> Lines;  // in print order
};

// One grid row as the printout reads it: its "INDEX" and "RI" cells.
struct TGridRowCells {
    QString Index;
    QString RI;
};

// Fills the report's lines from grid rows and the document they list. Every
// line is made before anything is printed: on a bad "RI" cell the lines
// stay empty and error holds "'%s' is not a valid integer value". Rows with
// an empty "RI" (a favourite key that names no service) are passed over;
// when no row names a service the message is the one for the empty text.
bool FillServiceListLines(const TChannelDocument& doc, bool cableModel, const std::vector<TGridRowCells>& rows,
                          std::vector<TServiceListLine>& lines, std::string& error);

// The number of pages that count detail lines take (at least one).
int ServiceListPageCount(int count);

// Sets the printer up for the report (A4 portrait, no side margins, the
// job name) and prints it. False when the printer could not be started;
// nothing is printed then.
bool PrintServiceList(QPrinter& printer, const TServiceListReport& report);
