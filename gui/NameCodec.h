// The one place where names held as bytes (the receiver's single-byte code
// page, Windows-1252) become text on screen and back. Every byte value maps
// to one character and back again, so a name the user did not edit keeps
// its bytes; a typed character the code page lacks becomes '?'.
#pragma once

#include <QString>
#include <string>

QString DecodeName(const std::string& bytes);
std::string EncodeName(const QString& text);
// A name the user typed, as bytes: tab, CR, LF and byte 26, which would break
// the channel text's lines and fields, become spaces.
std::string EncodeTypedName(QString text);
