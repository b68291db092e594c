// A small ini file of the Windows private-profile kind, read and written
// line by line so that everything the program does not touch stays as it
// was: section and key names are matched without regard to case (ASCII),
// values are kept byte for byte, and the order of the lines, unknown lines
// and comments survive a rewrite. Lines end in CR LF when written; a file
// with LF-only lines reads the same.
//
// Reading follows the private-profile rules: the first section of a name
// and the first key of a name in it count; blanks and tabs around section
// names, key names and values are dropped. Key names may hold blanks
// ("LANGUAGE 0").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
public:
    enum class TLoad {
        Loaded,   // the file was read
        Missing,  // there is no file at the path (or a folder stands there)
        Failed,   // a file is there but could not be read
        NotRegular, // a named pipe, a device or a socket stands at the path (never waited on)
    };

    // Replaces the contents by the file at path; on Missing or Failed the
    // contents are empty.
    TLoad Load(const std::string& path);

    // Replaces the contents by the given bytes.
    void Parse(std::string_view bytes);

    // The value of key in section, blanks around it dropped; nothing when
    // the section or the key is not there.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    std::string ReadString(std::string_view section, std::string_view key, const std::string& def) const;

    // The value read as a number by the program's integer rule (signed
    // decimal, or hexadecimal after "$", "x" or "0x"); def when the key is
    // missing or its value is not a number.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;

    // A key that exists is replaced where it stands; a new key goes after the
    // last key of its section, a new section to the end of the file. Line
    // breaks in the value are written as blanks so that a value can never
    // add lines of its own.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);

    // The whole file as it would be written, every line ending in CR LF.
    std::string Text() const;

    // Writes the file to a temporary file beside path and renames it over
    // path only once it is complete, so a failure leaves the old file as it
    // was. The file keeps the old file's permissions. When path is a
    // symbolic link, the file it names is written and the link stays; only
    // a regular file (or none) is replaced.
    bool Save(const std::string& path) const;

private:
    enum class TKind { Other, Section, Key };
    struct TLine {
        std::string Raw;   // the line as it stands in the file, without its line break
        TKind Kind = TKind::Other;
        std::string Name;  // section name or key name, blanks dropped
        std::string Value; // a key's value, blanks dropped
    };

    static TLine ParseLine(std::string raw, bool first);
    // Index of the first section line of that name, or npos.
    size_t FindSection(std::string_view section) const;
    // Index of the first key line of that name in the section starting at
    // sectionLine, or npos.
    size_t FindKey(size_t sectionLine, std::string_view key) const;

    std::vector<TLine> lines_;
};
