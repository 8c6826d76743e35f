/*
 * Checks that the ids declared in ResourceIds.h lead to registered resources, and that an unknown
 * template id fails with a trace. The ids are read from the header's text at run time, and the
 * first four letters of a name choose the check. The first test does the registration itself, so
 * it does not depend on another test having run.
 */
#include "ProgramResources.h"

#include "Afx.h"
#include "core/Utf.h"
#include "testing/PlatformTest.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace morvel {
namespace {

struct ResourceId {
    std::string name;
    int id;
};

// Every id that ResourceIds.h declares ("inline constexpr int NAME = 123;"), so that a
// resource added there is checked here too.
std::vector<ResourceId> DeclaredIds()
{
    // The build must define MORVEL_RESOURCE_IDS as the header's path. A file that cannot be opened
    // gives an empty list, which the test's ASSERT_FALSE reports.
    std::ifstream file(MORVEL_RESOURCE_IDS);
    std::vector<ResourceId> ids;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string inlineWord, constexprWord, type, name, equals;
        int id = 0;
        if (words >> inlineWord >> constexprWord >> type >> name >> equals >> id && constexprWord == "constexpr"
            && type == "int" && equals == "=")
            ids.push_back({ name, id });
    }
    return ids;
}

using ProgramResources = PlatformTest;

TEST_F(ProgramResources, EveryDeclaredResourceIsFoundAfterRegistration)
{
    RegisterProgramResources();
    RegisterProgramResources();
    EXPECT_EQ(traceText(), L"") << "a second registration changes nothing";

    const std::vector<ResourceId> ids = DeclaredIds();
    ASSERT_FALSE(ids.empty()) << MORVEL_RESOURCE_IDS;
    // IDC_ names a cursor or a control of one of the program's templates.
    auto isControlOfATemplate = [&ids](int control) {
        // Control ids repeat between dialogs, so a match in any registered template is enough. A
        // template that is not found counts as one without controls.
        for (const ResourceId& resource : ids) {
            const DialogTemplate* dialog = resource.name.starts_with("IDD_") ? DialogTemplates::Find(resource.id) : nullptr;
            for (const DialogItem& item : dialog ? dialog->controls : std::vector<DialogItem> {})
                if (item.id == control)
                    return true;
        }
        return false;
    };
    for (const ResourceId& resource : ids) {
        SCOPED_TRACE(resource.name);
        const std::string kind = resource.name.substr(0, 4);
        if (kind == "IDD_") {
            // An ASSERT leaves the whole test, so the ids after a missing template are not checked
            // in that run.
            ASSERT_NE(DialogTemplates::Find(resource.id), nullptr);
            // A child template needs a parent to be created in.
            HWND host = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
            HWND dialog = CreateDialogParamW(AfxGetInstanceHandle(), MAKEINTRESOURCE(resource.id), host, nullptr, 0);
            EXPECT_NE(dialog, nullptr);
            // Destroying the host also destroys the dialog, whether it is a child or an owned
            // pop-up.
            DestroyWindow(host);
        } else if (kind == "IDB_") {
            HBITMAP bitmap = LoadBitmapW(AfxGetInstanceHandle(), MAKEINTRESOURCE(resource.id));
            EXPECT_NE(bitmap, nullptr);
            DeleteObject(bitmap);
        } else if (kind == "IDR_") {
            // A picture resource under its file type, as the pages and lists ask for it, or a page.
            EXPECT_FALSE(FindResourceData(L"JPG", resource.id).empty() && FindResourceData(L"PNG", resource.id).empty()
                && FindResourceData(RT_HTML, resource.id).empty());
        } else if (kind == "IDC_") {
            EXPECT_TRUE(FindResourceW(AfxGetInstanceHandle(), MAKEINTRESOURCE(resource.id), RT_CURSOR)
                || isControlOfATemplate(resource.id));
        } else if (kind == "IDI_") {
            // LR_SHARED leaves the icon with the system, so it is not destroyed here.
            EXPECT_NE(LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCE(resource.id), IMAGE_ICON, 32, 32, LR_SHARED), nullptr);
        } else {
            // A new prefix in ResourceIds.h fails here until it gets a branch of its own.
            ADD_FAILURE() << "no check for this kind of resource";
        }
    }
}

TEST_F(ProgramResources, ATemplateNeverRegisteredGivesATraceAndNothing)
{
    const UINT unknown = 4321;
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCE(unknown), nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCE(unknown), nullptr, nullptr, 0), -1);
    CDialog dialog(unknown);
    EXPECT_FALSE(dialog.Create(unknown));
    EXPECT_EQ(dialog.DoModal(), -1);

    const std::wstring trace = traceText();
    size_t mentions = 0;
    for (size_t at = trace.find(L"no dialog template 4321"); at != std::wstring::npos;
         at = trace.find(L"no dialog template 4321", at + 1))
        ++mentions;
    // One trace for each of the four failed attempts: CreateDialogParamW, DialogBoxParamW, Create
    // and DoModal.
    EXPECT_EQ(mentions, 4u) << morvel::WideToUtf8(trace);
}

} // namespace
} // namespace morvel
