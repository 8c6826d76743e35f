/*
 * Shows the player's settings as pages painted in OnEraseBkgnd, with the controls of the current
 * page shown on top; m_nCurPage decides both. Opening loads the skin, creates the controls and
 * lists, reads info.ini and then fits the dialog over the host window. Clicks and list choices
 * change only members. OK writes them to info.ini and hands them to the host and its map window,
 * while Cancel drops them. Either way the host gets a posted message that the dialog has closed,
 * and OnDestroy frees the drop-down lists.
 */
#include "VeskPlayerSettingDlg.h"

#include "PopupSwitches.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemeDraw.h"
#include "ThemeListBox.h"
#include "ThemePath.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"

IMPLEMENT_DYNAMIC(CVeskPlayerSettingDlg, CThemeDialog)

// The plain dialog's map: of the skin framework's handlers only destruction, the press and the
// timer run, through the handlers here.
BEGIN_MESSAGE_MAP(CVeskPlayerSettingDlg, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_BTN_PLAYER_SET, &CVeskPlayerSettingDlg::OnBnClickedBtnPlayerSet)
    ON_BN_CLICKED(IDC_BTN_BB_SET, &CVeskPlayerSettingDlg::OnBnClickedBtnBBSet)
    ON_BN_CLICKED(IDC_BTN_MERGE_FILES_PAGE, &CVeskPlayerSettingDlg::OnBnClickedMergeFilesPage)
    ON_BN_CLICKED(IDC_BTN_LANGUAGE_SET, &CVeskPlayerSettingDlg::OnBnClickedBtnLanguageSet)
    ON_BN_CLICKED(IDC_BTN_SKIN_SET, &CVeskPlayerSettingDlg::OnBnClickedBtnSkinSet)
    ON_BN_CLICKED(IDC_BTN_CALL_PLAYER_SET, &CVeskPlayerSettingDlg::OnBnClickedBtnSetProgram)
    ON_BN_CLICKED(IDC_BTN_UPDATE_FIRMWARE, &CVeskPlayerSettingDlg::OnBnClickedBtnUpdateFirmware)
    ON_BN_CLICKED(IDC_BTN_FORMATER, &CVeskPlayerSettingDlg::OnBnClickedBtnFormater)
    ON_BN_CLICKED(IDC_BTN_SELECT_FILES, &CVeskPlayerSettingDlg::OnBnClickedBtnSelectFiles)
    ON_BN_CLICKED(IDC_BTN_START_MERGE_FILES, &CVeskPlayerSettingDlg::OnBnClickedBtnStartMergeFiles)
    ON_BN_CLICKED(IDC_BTN_STOP_MERGE_FILES, &CVeskPlayerSettingDlg::OnBnClickedBtnStopMergeFiles)
    ON_BN_CLICKED(IDOK, &CVeskPlayerSettingDlg::OnBnClickedOk)
    ON_BN_CLICKED(IDCANCEL, &CVeskPlayerSettingDlg::OnBnClickedCancel)
    ON_LBN_SELCHANGE(IDC_MAP_TYPE_LIST, &CVeskPlayerSettingDlg::OnLbnSelchangeMapTypeList)
    ON_LBN_SELCHANGE(IDC_SKIN_LIST, &CVeskPlayerSettingDlg::OnLbnSelchangeSkinList)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kSettingsFile[] = L"info.ini";
constexpr COLORREF kPageBack = RGB(17, 17, 17);
// These hex colors are COLORREF values, with blue in the high byte and red in the low one:
// 0xDC8100 is a blue with red 0, and 0x0067FF an orange with red 255.
constexpr COLORREF kLabelText = 0xEBEBEB;
constexpr COLORREF kModelText = 0xDC8100;
constexpr COLORREF kProgressText = 0x0067FF;
constexpr COLORREF kListTextSelected = 0x035FE9;
// RDW_UPDATENOW paints before the call returns, so ShowPage has the new background in place before
// it shows the page's controls.
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// The skins as info.ini names them and as the skin list shows them, by skin index.
struct SkinName {
    const wchar_t* folder;
    const wchar_t* caption;
};
// The position in this table is the skin index everywhere: the row in the skin list, m_nSkinSel
// and the number handed to the host. A changed order changes what all of them mean.
constexpr SkinName kSkins[] = { { L"black", L"Black" }, { L"gray", L"Gray" }, { L"white", L"White" } };
constexpr wchar_t kMapTypeCaption[] = L"Google Map";

// The keys of the skin images in CVeskPlayerSettingDlg::SkinImage order.
constexpr const wchar_t* kImageKeys[] = {
    L"Dlg(SetOpt)",
    L"Dlg(VerLine)",
    L"Dlg(HorLine)",
    L"Dlg(PlayerSet)",
    L"Dlg(GpsDot)",
    L"Dlg(BBSet)",
    L"Dlg(BBFMUP)",
    L"Dlg(MergeFiles)",
    L"Dlg(MergeFiles1)",
    L"Dlg(MergeFiles2)",
    L"Dlg(GraphDot)",
};
// Guards the number of keys only; their order must be kept in step with SkinImage by hand.
static_assert(std::size(kImageKeys) == CVeskPlayerSettingDlg::kSkinImages);

} // namespace

// The cast gives null when the parent is missing or does not implement the host interface. The
// dialog still works then, so each use of m_pHost has to allow for null.
CVeskPlayerSettingDlg::CVeskPlayerSettingDlg(CWnd* pParent)
    : CThemeDialog(IDD, pParent)
    , m_pHost(dynamic_cast<ISettingDlgHost*>(pParent))
{
}

CVeskPlayerSettingDlg::~CVeskPlayerSettingDlg() = default;

void CVeskPlayerSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CThemeDialog::DoDataExchange(pDX);
}

// The order matters. LoadData sets captions and list selections, so the controls and the filled
// lists must exist. PlaceOkCancel compares screen positions, so it has to follow PlaceOverHost,
// which moves the dialog and the buttons with it. m_nMapTypeAtOpen is taken after LoadData, as the
// value OK compares with.
BOOL CVeskPlayerSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadSkin();
    CreateSkinControls();
    CreateDropDownLists();
    LoadData();
    PlaceOverHost();
    m_nMapTypeAtOpen = m_nMapTypeSel;
    m_bMapTypeListOpen = 0;
    m_bSkinListOpen = 0;
    m_strFirmwareVersion.Empty();
    m_strFirmwareLink.Empty();
    PlaceOkCancel();
    return TRUE;
}

void CVeskPlayerSettingDlg::LoadSkin()
{
    // Has to come first, because LoadDialogSkin takes its image folder from the theme folder.
    gf_LoadThemePath();
    LoadDialogSkin(kSkinSection);
    SetTransparentByColor(TRUE);
    // The images lie in the dialog's image folder, which LoadDialogSkin took from the theme
    // folder: the one skin every window shows.
    for (int image = 0; image < kSkinImages; ++image) {
        CBitmap& bitmap = m_Images[static_cast<size_t>(image)];
        // Releases the bitmap of an earlier load, so the method can run again on the same array.
        bitmap.DeleteObject();
        CString name;
        // When the key is missing, the file load is not tried. Either failure is only traced, and
        // DrawImage later skips the empty bitmap.
        if (GetConfigImage(kSkinSection, kImageKeys[image], &name) == 0 || !gf_LoadPictureFile(GetImagePath() + name, &bitmap))
            TRACE_ERR_AT("CVeskPlayerSettingDlg::LoadSkin", L"no image for %s\n", kImageKeys[image]);
    }
}

// The casts leave a member null when a control cannot be added or has another type, which is why
// the code tests these pointers before use. The controls of the device and merge pages end up
// hidden here, and ShowPage brings most of them back.
void CVeskPlayerSettingDlg::CreateSkinControls()
{
    const auto button = [this](UINT id, const wchar_t* name) { return dynamic_cast<CThemeButton*>(AddThemeCtrl(id, name)); };
    const auto label = [this](UINT id, const wchar_t* name) { return dynamic_cast<CThemeStatic*>(AddThemeCtrl(id, name)); };

    m_pBtnPlayerSet = button(IDC_BTN_PLAYER_SET, L"BtnPlayerSet");
    if (m_pBtnPlayerSet)
        m_pBtnPlayerSet->SetSelected(TRUE);
    m_pBtnBBSet = button(IDC_BTN_BB_SET, L"BtnBBSet");
    if (m_pBtnBBSet)
        m_pBtnBBSet->SetSelected(FALSE);
    m_pBtnOk = button(IDOK, L"BtnOk");
    m_pBtnCancel = button(IDCANCEL, L"BtnCancel");
    m_pBtnLanguageSet = button(IDC_BTN_LANGUAGE_SET, L"BtnLanguageSet");
    m_pBtnSkinSet = button(IDC_BTN_SKIN_SET, L"BtnSkinSet");
    m_pBtnCallPlayerSet = button(IDC_BTN_CALL_PLAYER_SET, L"BtnCallPlayerSet");
    m_pBtnUpdateFirmware = button(IDC_BTN_UPDATE_FIRMWARE, L"BtnUpdateFirmware");
    m_pBtnFormater = button(IDC_BTN_FORMATER, L"BtnFormater");
    m_pBtnSelectFiles = button(IDC_BTN_SELECT_FILES, L"BtnSelectFiles");
    m_pBtnStartMergeFiles = button(IDC_BTN_START_MERGE_FILES, L"BtnStartMergeFiles");
    m_pBtnStopMergeFiles = button(IDC_BTN_STOP_MERGE_FILES, L"BtnStopMergeFiles");

    const auto styled = [](CThemeStatic* control, COLORREF color, int size) {
        if (control) {
            control->SetTextColor(color);
            control->SetFontSize(size);
        }
        return control;
    };
    m_pStaticLanguage = styled(label(IDC_STATIC_LANGUAGE, L"StaticLanguage"), kLabelText, 12);
    m_pStaticSkin = styled(label(IDC_STATIC_SKIN, L"StaticSkin"), kLabelText, 12);
    m_pStaticModelVersion = styled(label(IDC_STATIC_MODEL_VERSION, L"StaticModelVersion"), kModelText, 13);
    m_pStaticMergeFileCompleted = label(IDC_STATIC_MERGE_FILE_COMPLETED, L"StaticMergeFileCompleted");
    m_pStaticMergeFileProgress = styled(label(IDC_STATIC_MERGE_FILE_PROGRESS, L"StaticMergeFileProgress"), kProgressText, 12);
    if (m_pStaticMergeFileProgress)
        m_pStaticMergeFileProgress->SetCaption(L"0 %");
    m_pSliderMergeFile = dynamic_cast<CThemeSlider*>(AddThemeCtrlEx(IDC_SLIDER_MERGE_FILE, L"SliderMergeFileLeft",
        L"SliderMergeFileMiddle", L"SliderMergeFileRight", 233, 173, 765, 181));

    // These three have no member, so they are looked up by id; ShowItem copes with one that is not
    // there.
    for (int id : { IDC_BTN_MERGE_FILES_PAGE, IDC_STATIC_SETTING_NOTE1, IDC_STATIC_SETTING_NOTE2 })
        ShowItem(GetDlgItem(id), FALSE);
    // The list names CWnd* because its pointers have different types, from which no common type
    // could be deduced. The stop button, the slider and the two merge labels are not in ShowPage's
    // table, so changing pages does not bring them back.
    for (CWnd* hidden : std::initializer_list<CWnd*> { m_pBtnCallPlayerSet, m_pBtnUpdateFirmware, m_pBtnFormater, m_pBtnSelectFiles,
             m_pBtnStartMergeFiles, m_pStaticModelVersion, m_pBtnStopMergeFiles, m_pSliderMergeFile, m_pStaticMergeFileCompleted,
             m_pStaticMergeFileProgress })
        ShowItem(hidden, FALSE);
}

// Returns a hidden, fully set up list that the caller owns through a plain pointer, or null on
// failure. OnDestroy deletes it.
CThemeListBox* CVeskPlayerSettingDlg::CreateDropDownList(UINT id, const CRect& rect, UINT backImage)
{
    auto list = std::make_unique<CThemeListBox>();
    list->m_bPopup = 1;
    if (!list->Create(WS_CHILD | WS_TABSTOP, rect, this, id)) {
        TRACE_ERR_AT("CVeskPlayerSettingDlg::CreateDropDownLists", L"list %u cannot be created\n", id);
        // A failed creation can still leave a window, which must go before the unique_ptr frees
        // the object behind it.
        if (list->GetSafeHwnd())
            list->DestroyWindow();
        return nullptr;
    }
    list->SetNotifyWnd(this);
    list->SetBackImage(backImage);
    list->SetCheckImage(IDB_SETTING_LIST_CHECK);
    list->SetFontSize(12);
    list->SetFontColors(kLabelText, kListTextSelected, kListTextSelected);
    list->SetTextMargin(6);
    // Three skins of 24 pixels fill the skin list's 72 exactly, so a further skin needs a taller
    // rectangle in CreateDropDownLists.
    list->SetItemHeight(24);
    list->SetVScroll(0);
    list->ShowWindow(SW_HIDE);
    return list.release();
}

// The map list comes first, and if it cannot be created the skin list is not tried either. Both
// pointers are therefore tested wherever they are used.
void CVeskPlayerSettingDlg::CreateDropDownLists()
{
    m_pMapTypeList = CreateDropDownList(IDC_MAP_TYPE_LIST, CRect(0, 0, 220, 49), IDB_MAP_LIST_BACK);
    if (!m_pMapTypeList)
        return;
    // One map service only: its list shows but takes no choice, and its arrow is hidden.
    m_pMapTypeList->ShowWindow(SW_HIDE);
    m_pMapTypeList->EnableWindow(FALSE);
    m_pMapTypeList->ShowWindow(SW_HIDE);
    ShowItem(m_pBtnLanguageSet, FALSE);
    m_pMapTypeList->AddString(kMapTypeCaption);

    m_pSkinList = CreateDropDownList(IDC_SKIN_LIST, CRect(0, 0, 220, 72), IDB_SKIN_LIST_BACK);
    if (!m_pSkinList)
        return;
    // Adds the rows in table order, so that a row number can serve directly as the skin index.
    for (const SkinName& skin : kSkins)
        m_pSkinList->AddString(skin.caption);
}

// Fills the members and then the controls from them. A SubPath that matches no folder name leaves
// skin 0, black; the comparison is case-sensitive, so "gray" gives 1 but "Gray" gives 0.
void CVeskPlayerSettingDlg::LoadData()
{
    CString subPath;
    gf_ReadUserIni(kSettingsFile, L"Theme", L"SubPath", &subPath);
    m_bGpsPopupOn = ReadGpsPopup();
    m_bGraphPopupOn = ReadGraphPopup();
    m_nSkinSel = 0;
    for (int index = 0; index < static_cast<int>(std::size(kSkins)); ++index)
        if (subPath == kSkins[index].folder)
            m_nSkinSel = index;
    // OnInitDialog copies this into m_nMapTypeAtOpen, so the two differ at OK only after
    // OnLbnSelchangeMapTypeList has run.
    m_nMapTypeSel = 1;

    if (m_pStaticLanguage)
        m_pStaticLanguage->SetCaption(kMapTypeCaption);
    if (m_pMapTypeList)
        m_pMapTypeList->SetCurSel(0);
    if (m_pStaticSkin)
        m_pStaticSkin->SetCaption(kSkins[m_nSkinSel].caption);
    if (m_pSkinList)
        m_pSkinList->SetCurSel(m_nSkinSel);
    if (m_pStaticModelVersion)
        m_pStaticModelVersion->SetCaption(m_pHost ? m_pHost->DeviceModel() : CString());
}

// Lays the dialog over the host's content area. For a host 1200 wide and 700 high it becomes 577
// high and 1191 wide, or 883 wide with the side panel spread. Without a host window it stays where
// it is.
void CVeskPlayerSettingDlg::PlaceOverHost()
{
    CWnd* host = m_pHost ? m_pHost->SettingHostWindow() : nullptr;
    if (!host || !host->GetSafeHwnd())
        return;
    CRect main;
    host->GetWindowRect(&main);
    const int width = main.Width() - (m_pHost->IsPanelExpanded() ? 317 : 9);
    SetWindowPos(host, main.left + 3, main.top + 35, width, main.Height() - 123, 0);

    // The page area: from the main window's corner plus (170, 50), in this window's client
    // coordinates, to a fixed point.
    CPoint corner = main.TopLeft();
    // The dialog sits 3 right of and 35 below the host's corner. Without a frame of its own the
    // corner becomes (-3, -35) here, and the page area runs from (167, 15) to (700, 550).
    ScreenToClient(&corner);
    m_rcPage.SetRect(corner.x + 170, corner.y + 50, 700, 550);
}

// Pulls OK and Cancel up when the dialog is too low for them; when OK already fits, neither button
// moves.
void CVeskPlayerSettingDlg::PlaceOkCancel()
{
    CWnd* host = m_pHost ? m_pHost->SettingHostWindow() : nullptr;
    if (!host || !host->GetSafeHwnd() || !m_pBtnOk || !m_pBtnCancel)
        return;
    CRect main;
    host->GetWindowRect(&main);
    CRect ok;
    m_pBtnOk->GetWindowRect(&ok);
    // PlaceOverHost puts the dialog's bottom edge 88 above the host's (35 - 123), so this limit
    // lies 6 pixels inside it.
    const int bottom = main.bottom - 94;
    if (ok.bottom <= bottom)
        return;
    // Both buttons get the top that OK's height gives, which keeps them in one row. With a limit
    // of 606 and a height of 30 they start at 576, each 100 pixels left of its old place.
    for (CThemeButton* button : { m_pBtnOk, m_pBtnCancel }) {
        CRect rect;
        button->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while a child window is placed in its
        // parent's client coordinates.
        ScreenToClient(&rect);
        CPoint top(0, bottom - ok.Height());
        ScreenToClient(&top);
        button->SetWindowPos(nullptr, rect.left - 100, top.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

// Paints the whole background in layers: the fill, the frame common to all pages, then the current
// page. One memory DC serves all the images. Returning TRUE tells Windows that the background is
// done, so it is not erased again.
BOOL CVeskPlayerSettingDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    FillSolid(pDC, kPageBack, client);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    DrawImage(pDC, &memory, ImageSetOpt, 13, 34, 154, 210);
    DrawImage(pDC, &memory, ImageVerLine, 176, 34, 1, 583);
    DrawImage(pDC, &memory, ImageHorLine, 232, 553, 559, 2);
    switch (m_nCurPage) {
    case SettingPagePlayer:
        DrawPlayerPage(pDC, &memory);
        break;
    case SettingPageDevice:
        DrawDevicePage(pDC, &memory);
        break;
    case SettingPageMerge:
        DrawMergePage(pDC, &memory);
        break;
    default:
        break;
    }
    return TRUE;
}

// Draws one skin image, with the width and height cutting out its top left part instead of scaling
// it, except for the two lines.
void CVeskPlayerSettingDlg::DrawImage(CDC* dc, CDC* memory, SkinImage image, int x, int y, int width, int height)
{
    // A missing image leaves its place to the fill.
    CBitmap& bitmap = m_Images[image];
    if (!bitmap.GetSafeHandle())
        return;
    CBitmap* previous = memory->SelectObject(&bitmap);
    // The two lines are one or two pixels of their image stretched along the page.
    if (image == ImageVerLine)
        dc->StretchBlt(x, y, width, height, memory, 0, 0, 1, 1, SRCCOPY);
    else if (image == ImageHorLine)
        dc->StretchBlt(x, y, width, height, memory, 0, 0, 1, 2, SRCCOPY);
    else
        dc->BitBlt(x, y, width, height, memory, 0, 0, SRCCOPY);
    // Puts the old bitmap back, because one that is still selected can be neither selected into
    // another DC nor deleted.
    memory->SelectObject(previous);
}

// The dots go on after the page image, since they lie on top of it. Each switch has one row, with
// its dot at x 235 for on and at 367 for off.
void CVeskPlayerSettingDlg::DrawPlayerPage(CDC* dc, CDC* memory)
{
    DrawImage(dc, memory, ImagePlayerSet, 214, 34, 362, 411);
    DrawImage(dc, memory, ImageGpsDot, m_bGpsPopupOn ? 235 : 367, 200, 10, 10);
    DrawImage(dc, memory, ImageGraphDot, m_bGraphPopupOn ? 235 : 367, 129, 10, 10);
}

void CVeskPlayerSettingDlg::DrawDevicePage(CDC* dc, CDC* memory)
{
    DrawImage(dc, memory, ImageBBSet, 214, 34, 362, 133);
    DrawImage(dc, memory, ImageBBFMUP, 214, 180, 362, 138);
}

void CVeskPlayerSettingDlg::DrawMergePage(CDC* dc, CDC* memory)
{
    constexpr SkinImage kByState[] = { ImageMergeFiles, ImageMergeFiles1, ImageMergeFiles2 };
    // A state outside 0 to 2 has no image and must not index the array; the page then shows only
    // the frame.
    if (m_nMergeState >= 0 && m_nMergeState < 3)
        DrawImage(dc, memory, kByState[m_nMergeState], 214, 34, 362, 94);
}

// Repaints at once through OnEraseBkgnd, which draws whatever page m_nCurPage names, so that
// member has to be set before the call.
void CVeskPlayerSettingDlg::RedrawPage()
{
    RedrawWindow(&m_rcPage, nullptr, kRedrawNow);
}

// Accepts null and controls without a window, so callers can pass members that were never created.
void CVeskPlayerSettingDlg::ShowItem(CWnd* window, BOOL show)
{
    if (window && window->GetSafeHwnd())
        window->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Hides the list and clears its flag together, so that the next ToggleList opens it again. The
// flag is cleared even when there is no list.
void CVeskPlayerSettingDlg::CloseList(CThemeListBox* list, int& open)
{
    ShowItem(list, FALSE);
    open = 0;
}

// The page table: what each page shows. The drop-down lists close when the player page goes;
// the merge controls of a running merge stay as they are.
void CVeskPlayerSettingDlg::ShowPage(int page)
{
    // A click on the button of the current page changes nothing, so it also leaves an open list
    // open.
    if (m_nCurPage == page)
        return;
    // Stored before RedrawPage, which would otherwise paint the old page under the new controls.
    m_nCurPage = page;
    const BOOL player = page == SettingPagePlayer;
    const BOOL device = page == SettingPageDevice;
    const BOOL merge = page == SettingPageMerge;
    if (!player) {
        CloseList(m_pMapTypeList, m_bMapTypeListOpen);
        CloseList(m_pSkinList, m_bSkinListOpen);
    }
    if (!merge)
        ShowItem(m_pMergeFileList, FALSE);
    RedrawPage();
    ShowItem(m_pBtnLanguageSet, FALSE);
    ShowItem(m_pBtnSkinSet, player);
    // Needs the matching model as well as the page. The check is made again at each change to the
    // device page.
    ShowItem(m_pBtnCallPlayerSet, device && DeviceModelMatches());
    ShowItem(m_pBtnUpdateFirmware, device);
    ShowItem(m_pBtnFormater, FALSE);
    ShowItem(m_pBtnSelectFiles, merge);
    ShowItem(m_pBtnStartMergeFiles, merge);
    ShowItem(m_pStaticLanguage, player);
    ShowItem(m_pStaticSkin, player);
    ShowItem(m_pStaticModelVersion, device);
    // On the merge page neither of the two buttons is selected.
    if (m_pBtnPlayerSet)
        m_pBtnPlayerSet->SetSelected(player);
    if (m_pBtnBBSet)
        m_pBtnBBSet->SetSelected(device);
}

void CVeskPlayerSettingDlg::OnBnClickedBtnPlayerSet() { ShowPage(SettingPagePlayer); }
void CVeskPlayerSettingDlg::OnBnClickedBtnBBSet() { ShowPage(SettingPageDevice); }
void CVeskPlayerSettingDlg::OnBnClickedMergeFilesPage() { ShowPage(SettingPageMerge); }

// A press on a spot sets its switch to that spot's value, so pressing the current one again
// changes nothing. The choice stays in the member until OK. The base class gets the press in any
// case.
void CVeskPlayerSettingDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nCurPage == SettingPagePlayer) {
        const CRect gpsOn(kGpsOnSpot), gpsOff(kGpsOffSpot), graphOn(kGraphOnSpot), graphOff(kGraphOffSpot);
        if (gpsOn.PtInRect(point) || gpsOff.PtInRect(point)) {
            m_bGpsPopupOn = gpsOn.PtInRect(point) ? 1 : 0;
            // Both spots are repainted, because the dot disappears from one and appears on the
            // other.
            InvalidateRect(&gpsOn, TRUE);
            InvalidateRect(&gpsOff, TRUE);
        } else if (graphOn.PtInRect(point) || graphOff.PtInRect(point)) {
            m_bGraphPopupOn = graphOn.PtInRect(point) ? 1 : 0;
            InvalidateRect(&graphOn, TRUE);
            InvalidateRect(&graphOff, TRUE);
        }
    }
    CThemeDialog::OnLButtonDown(nFlags, point);
}

// Opens the list at a fixed offset from the client area's corner, or closes it when it is already
// open. The strip is kept because PreTranslateMessage leaves the list open for presses inside it.
void CVeskPlayerSettingDlg::ToggleList(CThemeListBox* list, int& open, CRect& storedStrip, const RECT& strip, CPoint offset)
{
    if (!list)
        return;
    if (open) {
        CloseList(list, open);
        return;
    }
    storedStrip = strip;
    CRect client;
    GetClientRect(&client);
    CPoint origin = client.TopLeft();
    ClientToScreen(&origin);
    // The position is in screen coordinates: with the client corner at (100, 80), the skin list's
    // offset (230, 366) opens it at (330, 446).
    list->SetWindowPos(nullptr, origin.x + offset.x, origin.y + offset.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    list->m_ptHover = CPoint(0, 0);
    list->ShowWindow(SW_SHOW);
    open = 1;
}

void CVeskPlayerSettingDlg::OnBnClickedBtnLanguageSet()
{
    ToggleList(m_pMapTypeList, m_bMapTypeListOpen, m_rcMapTypeStrip, kMapTypeStrip, CPoint(230, 287));
}

void CVeskPlayerSettingDlg::OnBnClickedBtnSkinSet()
{
    ToggleList(m_pSkinList, m_bSkinListOpen, m_rcSkinStrip, kSkinStrip, CPoint(230, 366));
}

// Sees messages before they reach the child windows, so it also notices presses that land on a
// control. It works only on the player page and passes every message on: a press that closes a
// list still acts on what it hit.
BOOL CVeskPlayerSettingDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_nCurPage == SettingPagePlayer && m_hWnd) {
        // The message carries its point in screen coordinates, while the areas are in client
        // coordinates.
        CPoint point(pMsg->pt);
        ScreenToClient(&point);
        const bool press = pMsg->message == WM_LBUTTONDOWN;
        const CRect mapArea(kMapTypeArea), skinArea(kSkinArea);
        // The rightmost 28 pixels of each box are its arrow button's.
        if (mapArea.PtInRect(point)) {
            // The arrow button is left out because its own click toggles the list on release:
            // opening it here on the press would make that click close it again. In a box that
            // ends at x 450, presses up to x 421 open the list.
            if (press && m_pMapTypeList && !m_pMapTypeList->IsWindowVisible() && point.x < mapArea.right - 28)
                OnBnClickedBtnLanguageSet();
        } else if (skinArea.PtInRect(point)) {
            if (press && m_pSkinList && !m_pSkinList->IsWindowVisible() && point.x < skinArea.right - 28)
                OnBnClickedBtnSkinSet();
        } else if (press) {
            // Each list is judged by its own strip, so one press can close one list and leave the
            // other alone.
            if (!m_rcMapTypeStrip.PtInRect(point))
                CloseList(m_pMapTypeList, m_bMapTypeListOpen);
            if (!m_rcSkinStrip.PtInRect(point))
                CloseList(m_pSkinList, m_bSkinListOpen);
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Takes over the chosen row, closes the list and repaints the box. Without a selection the row is
// -1 and the caption becomes empty.
void CVeskPlayerSettingDlg::OnLbnSelchangeMapTypeList()
{
    if (!m_pMapTypeList)
        return;
    const int selection = m_pMapTypeList->GetCurSel();
    CString text;
    if (selection >= 0)
        m_pMapTypeList->GetText(selection, text);
    CloseList(m_pMapTypeList, m_bMapTypeListOpen);
    if (m_pStaticLanguage)
        m_pStaticLanguage->SetCaption(text);
    m_nMapTypeSel = selection;
    const CRect area(kMapTypeArea);
    InvalidateRect(&area, TRUE);
}

// Changes only the caption and the index; the windows keep their skin until OK.
void CVeskPlayerSettingDlg::OnLbnSelchangeSkinList()
{
    if (!m_pSkinList)
        return;
    const int selection = m_pSkinList->GetCurSel();
    CString text;
    if (selection >= 0)
        m_pSkinList->GetText(selection, text);
    CloseList(m_pSkinList, m_bSkinListOpen);
    if (m_pStaticSkin)
        m_pStaticSkin->SetCaption(text);
    // This can be -1, which is why SaveData checks the range before it looks up the folder.
    m_nSkinSel = selection;
    const CRect area(kSkinArea);
    InvalidateRect(&area, TRUE);
}

// The map type comes in unnamed because it is not stored. The other three go out in one write
// call, and a failure is only traced, so OK carries on with the new choices for this run.
void CVeskPlayerSettingDlg::SaveData(int, int skin, int gpsPopup, int graphPopup)
{
    const std::wstring subPath = skin >= 0 && skin < static_cast<int>(std::size(kSkins)) ? kSkins[skin].folder : L"";
    const morvel::ProfileEntry entries[] = {
        { L"Theme", L"SubPath", subPath },
        { L"Environment", L"GpsPopup", gpsPopup ? L"1" : L"0" },
        { L"Environment", L"GraphPopup", graphPopup ? L"1" : L"0" },
    };
    if (!gf_WritePrivateUserIni(kSettingsFile, entries)) {
        // Read at once, before another call can overwrite the thread's last error.
        const DWORD error = GetLastError();
        TRACE_ERR_AT("CVeskPlayerSettingDlg::SaveData", L"info.ini not written (error %lu: %s)\n", error,
            morvel::SystemErrorText(error).c_str());
    }
}

// Posts instead of sending: the host destroys the dialog on this message, so it must not be
// handled before the click handler that called this has returned.
void CVeskPlayerSettingDlg::PostClosed()
{
    TRACE(L"Send WM_USER_SETTING_DLG_CLOSED\n");
    CWnd* host = m_pHost ? m_pHost->SettingHostWindow() : nullptr;
    if (host && host->GetSafeHwnd())
        host->PostMessage(WM_USER_SETTING_DLG_CLOSED, 0, 0);
}

// Saves first, so that whatever reads info.ini from here on finds the new choices. The host is
// re-skinned before its map window, and the closing message goes out after all calls to the host.
void CVeskPlayerSettingDlg::OnBnClickedOk()
{
    SaveData(m_nMapTypeSel, m_nSkinSel, m_bGpsPopupOn, m_bGraphPopupOn);
    if (m_pHost) {
        m_pHost->ApplyPlayerSettings(m_nSkinSel, m_bGpsPopupOn);
        m_pHost->ReloadHostSkin();
        if (ISettingMapWindow* map = m_pHost->SettingMapWindow()) {
            map->ReloadMapSkin();
            // An unchanged map type brings the map window back, while a changed one closes it.
            // Nothing may use the pointer after that, since closing leads to its deletion.
            if (m_nMapTypeAtOpen == m_nMapTypeSel)
                map->ShowMapWindow();
            else
                map->ExitMapWindow();
        }
    }
    PostClosed();
    CThemeDialog::OnOK();
}

// Saves nothing and hands nothing over, so the choices are lost with the dialog. The map window is
// shown again here just as OK does when the map type is unchanged.
void CVeskPlayerSettingDlg::OnBnClickedCancel()
{
    if (ISettingMapWindow* map = m_pHost ? m_pHost->SettingMapWindow() : nullptr)
        map->ShowMapWindow();
    PostClosed();
    CThemeDialog::OnCancel();
}

void CVeskPlayerSettingDlg::OnDestroy()
{
    CThemeDialog::OnDestroy();
    // Goes through the addresses of the members, so that each is set to null and not just a copy.
    // A later ShowItem or CloseList then finds null instead of a freed list.
    for (CThemeListBox** list : { &m_pMapTypeList, &m_pSkinList, &m_pMergeFileList }) {
        if (*list) {
            // The window has to go before its object, because messages for the window are handled
            // by that object.
            if ((*list)->GetSafeHwnd())
                (*list)->DestroyWindow();
            delete *list;
            *list = nullptr;
        }
    }
}
