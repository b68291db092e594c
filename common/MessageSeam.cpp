/*
 * Holds one program-wide pointer to the current seam and hands out a static silent object while
 * that pointer is null.
 */
#include "common/MessageSeam.h"

namespace {

class SilentSeam final : public TMessageSeam {
public:
    TMsgResult Message(TMsgType, const std::string&, TMsgButtons) override { return TMsgResult::Ok; }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool OpenFileName(const TFileDialogSpec&, std::string&) override { return false; }
    bool SaveFileName(const TFileDialogSpec&, std::string&) override { return false; }
    int ExecDialog(TModalDialog&) override { return 0; }
};

SilentSeam silentSeam;
// Messages() dereferences this on each call, so a seam must be replaced through SetMessages before
// it is destroyed.
TMessageSeam* installed = nullptr;

}  // namespace

TMessageSeam& Messages()
{
    return installed ? *installed : silentSeam;
}

void SetMessages(TMessageSeam* seam)
{
    installed = seam;
}
