// Channel documents and files for the tests, the benchmarks and the fuzz
// targets: small documents built record by record, a generated document
// that fills every list, and temporary files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "document/Records.h"

// A document as a new window holds it: zero-filled, then prepared as
// InitDocument does (numbered mode from the flash type in force).
std::unique_ptr<TChannelDocument> NewDocument();

// Appending records; each returns the new record for further changes.
TServiceItem& AddService(TChannelDocument& doc, TServiceKind kind, const std::string& name = {},
                         uint16_t channelNo = 0);
TTSItem& AddTransportStream(TChannelDocument& doc, const TTSItem& item = {});
void AddNetwork(TChannelDocument& doc, const std::string& name);
void AddProvider(TChannelDocument& doc, const std::string& name);
void AddFavorite(TChannelDocument& doc, TServiceKind kind, int list, int32_t key);

// The document of the view tests: two transport streams, two networks, two
// providers, six services and three favourite lists, in or out of
// numbered mode.
// Services, in table order (kind, transport stream, genre, provider, stored number):
//   0 TV    ts0 genre 1 provider 0 -
//   1 radio ts0 genre 1 provider 1 -
//   2 TV    ts1 genre 2 provider 1 7
//   3 TV    ts1 genre 1 provider 0 -
//   4 radio ts1 genre 0 provider 0 -
//   5 TV    ts0 genre 2 provider 1 -
// ts0 is on antenna slot 1 (index 0) in network 1, ts1 on slot 3 (index 2) in network 0.
// TV list A: keys 3, 0, 3, 9 (a duplicate and a key naming no service);
// TV list C: keys 100, 6, 101, 100 (channel numbers 101, 7, 102, 101 less one);
// radio list B: keys 1, 0.
std::unique_ptr<TChannelDocument> ViewsDocument(bool numbered);

// A document with every list full: 16 antenna slots, 1000 transport
// streams, 500 networks, 500 providers, 4000 services (about three TV to
// one radio) with names, 8 lists of 100 favourite keys and menu data. Its
// names use every byte value that the channel text carries in a name
// (every byte but NUL, tab, CR and 26), and every value survives a write
// and a read unchanged. The same seed gives the same document.
std::unique_ptr<TChannelDocument> MakeFullDocument(uint32_t seed);

// Whether two documents hold the same channel data: the used entries of
// every list, the 16 antenna slots and the menu data (not the flags).
// On a difference, where names the first field that differs.
bool SameChannelData(const TChannelDocument& a, const TChannelDocument& b, std::string* where = nullptr);

// The bytes of a file (empty when it cannot be read), and writing bytes.
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// A path of a new, unique file in the system's temporary folder, removed
// (if it still exists) when the object goes.
class TTempFile {
public:
    explicit TTempFile(const std::string& tag = "qv3");
    ~TTempFile();
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
