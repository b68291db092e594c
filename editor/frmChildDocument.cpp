// The document window's side of the document life cycle: new, open and
// converted text, each bringing a document into this window.
#include "editor/frmChild.h"

TOpenResult TfrmChild::OpenDocument(const std::string& fileName, bool isNew)
{
    return ::OpenDocument(*this, fileName, isNew);
}

TOpenResult TfrmChild::LoadChannelFile(const std::string& fileName)
{
    return ::LoadChannelFile(*this, fileName);
}

TOpenResult TfrmChild::OpenConvertedText(const std::string& caption, bool isNew)
{
    return ::OpenConvertedText(*this, caption, isNew);
}
