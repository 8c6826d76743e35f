#include "shell/PrintDialog.h"

#include "core/LastError.h"
#include "gdi/Printer.h"
#include "shell/ModalWait.h"
#include "shell/ShellHost.h"

BOOL PrintDlgW(LPPRINTDLGW pd)
{
    if (!pd || pd->lStructSize < sizeof(PRINTDLGW))
        return morvel::FailWith(ERROR_INVALID_PARAMETER);
    morvel::PrintRequest request;
    request.owner = pd->hwndOwner;
    request.allowPageRange = !(pd->Flags & PD_NOPAGENUMS);
    request.allowPrintToFile = !(pd->Flags & PD_HIDEPRINTTOFILE);
    std::optional<std::wstring> output = morvel::WaitModally(pd->hwndOwner, morvel::ShellHost::Current().ChoosePrinter(request));
    if (!output || output->empty())
        return FALSE;
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        pd->hDC = CreatePrinterDC(output->c_str());
        if (!pd->hDC)
            return FALSE;
    }
    if (pd->nCopies == 0)
        pd->nCopies = 1;
    return TRUE;
}
