/*
 * Shows the printer chooser and translates between the caller's PRINTDLGW and the host's request
 * and choice. PrintDlgW copies the restrictions into a request, waits modally for the answer,
 * makes a printer context if one was asked for, and writes the answer back last. A cancelled or
 * failed call therefore leaves Flags, the page range and the copies as they were.
 */
#include "shell/PrintDialog.h"

#include "core/LastError.h"
#include "core/Path.h"
#include "gdi/Printer.h"
#include "shell/ModalWait.h"
#include "shell/ShellHost.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A new empty file in the temporary folder for a printer's pages; empty when none can be made.
std::wstring NewSpoolFile()
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "print-XXXXXX.pdf").string();
    if (error)
        pattern = "/tmp/print-XXXXXX.pdf";
    // The 4 is the length of ".pdf", which has to stay behind the six X's. The call creates the
    // file, so the name is already taken when the descriptor is closed.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0)
        return {};
    close(fd);
    return morvel::FromNativePath(pattern);
}

} // namespace

BOOL PrintDlgW(LPPRINTDLGW pd)
{
    if (!pd || pd->lStructSize < sizeof(PRINTDLGW))
        return morvel::FailWith(ERROR_INVALID_PARAMETER);
    morvel::PrintRequest request;
    request.owner = pd->hwndOwner;
    request.allowPageRange = !(pd->Flags & PD_NOPAGENUMS);
    request.allowPrintToFile = !(pd->Flags & PD_HIDEPRINTTOFILE);
    std::optional<morvel::PrintChoice> choice = morvel::WaitModally(pd->hwndOwner, morvel::ShellHost::Current().ChoosePrinter(request));
    if (!choice || (choice->toFile && choice->output.empty()))
        return FALSE;
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        if (choice->send) {
            const std::wstring spool = NewSpoolFile();
            if (spool.empty())
                return morvel::FailWith(ERROR_ACCESS_DENIED);
            pd->hDC = morvel::CreateSendingPrinterDC(spool, std::move(choice->send));
        } else {
            pd->hDC = CreatePrinterDC(choice->output.c_str());
        }
        if (!pd->hDC)
            return FALSE;
    }
    pd->Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
    // A range in the answer is dropped when the caller ruled ranges out with PD_NOPAGENUMS.
    if (choice->pages && request.allowPageRange) {
        pd->Flags |= PD_PAGENUMS;
        pd->nFromPage = choice->pages->first;
        pd->nToPage = choice->pages->second;
    }
    if (choice->toFile)
        pd->Flags |= PD_PRINTTOFILE;
    if (choice->collate)
        pd->Flags |= PD_COLLATE;
    pd->nCopies = choice->copies == 0 ? 1 : choice->copies;
    return TRUE;
}
