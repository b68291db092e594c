// Bringing a document into a new document window and out again as a
// channel file: new, open, converted text from an upload, and save.
#pragma once

#include <string>

#include "document/Records.h"

// What the life cycle needs of the window that holds the document.
class TDocumentHost {
public:
    virtual ~TDocumentHost() = default;
    virtual TChannelDocument& Document() = 0;
    // The window caption holds the document's file name (local 8-bit path).
    virtual void SetCaption(const std::string& caption) = 0;
    // InitDocumentRecords plus the window's own part (sort controls, sub-menus).
    virtual void InitDocument() = 0;
    virtual void BuildTree() = 0;
};

struct TOpenResult {
    bool Ok = false;        // false: an error was shown; the window must not open
    int DroppedLines = 0;   // lines the reader skipped (the caller warns once)
};

inline constexpr const char* UntitledCaption = "untitle.tnf";
inline constexpr const char* UploadCaption = "upload.tnf";
inline constexpr const char* DroppedLinesWarning =
    "%d line(s) of the channel data did not fit in the channel list and were skipped.";

TOpenResult OpenDocument(TDocumentHost& host, const std::string& fileName, bool isNew);
TOpenResult LoadChannelFile(TDocumentHost& host, const std::string& fileName);
// Reads the channel text that an upload left in the working folder.
TOpenResult OpenConvertedText(TDocumentHost& host, const std::string& caption, bool isNew);
// True when the channel file was completely written; otherwise an error was
// shown and the document keeps its flags and caption.
bool SaveChannelFile(TDocumentHost& host, const std::string& fileName);
