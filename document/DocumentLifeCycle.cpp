#include "document/DocumentLifeCycle.h"

#include <filesystem>
#include <system_error>

#include "document/ChannelText.h"
#include "common/MessageSeam.h"
#include "library/ConverterLibrary.h"
#include "library/Qv3dllApi.h"
#include "common/ProgramPaths.h"

namespace {

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A conversion's text is there only when it is a file with something in it.
bool HasText(const std::string& path)
{
    std::error_code ec;
    return FileExists(path) && std::filesystem::file_size(path, ec) > 0 && !ec;
}

void RemoveFile(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

void ShowError(const std::string& text)
{
    Messages().Message(TMsgType::Error, text, TMsgButtons::Ok);
}

// Reads the channel text that a conversion left at textFile into the host's
// document (the reader deletes the file) and builds the tree. fileName names
// the document in the messages.
TOpenResult ReadConvertedText(TDocumentHost& host, const std::string& textFile, const std::string& fileName)
{
    TOpenResult result;
    if (!HasText(textFile)) {
        RemoveFile(textFile);
        ShowError("Cannot open \"" + fileName + "\": the converter library gave no channel data.");
        return result;
    }
    const TReadResult read = ReadChannelText(host.Document(), textFile);
    RemoveFile(textFile);
    if (!read.Completed) {
        ShowError("Cannot open \"" + fileName + "\": " + read.Error);
        return result;
    }
    host.BuildTree();
    result.Ok = true;
    result.DroppedLines = read.DroppedLines;
    return result;
}

// Why a conversion failed, in words, with the library's number at the end.
std::string FailureOf(int status, bool opening)
{
    std::string cause = StatusCause(status);
    // Opening writes the channel text into the program's working folder.
    if (opening && status == qvCannotWrite) cause = "the program's working folder is not writable";
    return cause + ". " + StatusNumber(status);
}

}  // namespace

TOpenResult OpenDocument(TDocumentHost& host, const std::string& fileName, bool isNew)
{
    host.Document().Untitled = isNew ? 1 : 0;
    host.SetCaption(fileName);
    TOpenResult result;
    if (isNew) {
        host.InitDocument();
        host.BuildTree();
        result.Ok = true;
    } else {
        result = LoadChannelFile(host, fileName);
        if (!result.Ok) return result;
    }
    host.Document().Modified = 0;
    return result;
}

TOpenResult LoadChannelFile(TDocumentHost& host, const std::string& fileName)
{
    host.InitDocument();
    if (const std::string problem = WorkFolderProblem(); !problem.empty()) {
        ShowError("Cannot open \"" + fileName + "\": " + problem + ".");
        return {};
    }
    const std::string textFile = WorkFile(TextTempLeaf);
    RemoveFile(textFile);  // only this conversion's text may be read

    TLibResult converted;
    {
        TConverterLibrary library;
        library.Load();
        converted = library.V3TnfToTnf(fileName, textFile);
        library.Release();
    }
    if (converted.Call == TLibCall::Missing) {
        RemoveFile(textFile);  // the library was reported already
        return {};
    }
    if (!converted.Ok()) {
        RemoveFile(textFile);
        ShowError("Cannot open \"" + fileName + "\": " + FailureOf(converted.Status, true));
        return {};
    }
    return ReadConvertedText(host, textFile, fileName);
}

TOpenResult OpenConvertedText(TDocumentHost& host, const std::string& caption, bool isNew)
{
    host.SetCaption(caption);
    host.Document().Untitled = isNew ? 1 : 0;
    host.InitDocument();
    TOpenResult result = ReadConvertedText(host, WorkFile(TextTempLeaf), caption);
    if (!result.Ok) return result;
    // Received data counts as changed from the start, so closing asks first.
    host.Document().Modified = 1;
    return result;
}

bool SaveChannelFile(TDocumentHost& host, const std::string& fileName)
{
    if (const std::string problem = WorkFolderProblem(); !problem.empty()) {
        ShowError("Cannot save \"" + fileName + "\": " + problem + ".");
        return false;
    }
    const std::string textFile = WorkFile(SaveTempLeaf);
    RemoveFile(textFile);
    const bool written = WriteChannelText(host.Document(), textFile);

    TLibResult converted;
    if (written) {
        TConverterLibrary library;
        library.Load();
        converted = library.TnfToV3Tnf(textFile, fileName);
        library.Release();
    }
    RemoveFile(textFile);

    if (!written) {
        ShowError("Cannot save \"" + fileName + "\": the channel data could not be written.");
        return false;
    }
    if (converted.Call == TLibCall::Missing) return false;  // reported already
    if (!converted.Ok()) {
        ShowError("Cannot save \"" + fileName + "\": " + FailureOf(converted.Status, false));
        return false;
    }
    if (!FileExists(fileName)) {
        ShowError("Cannot save \"" + fileName + "\": the converter library did not write it.");
        return false;
    }
    // Only a complete save clears the flags and names the document.
    host.Document().Untitled = 0;
    host.Document().Modified = 0;
    host.SetCaption(fileName);
    return true;
}
