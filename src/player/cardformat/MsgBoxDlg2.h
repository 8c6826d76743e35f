// The drive selection box: the user picks a removable drive (a memory card in a reader) and
// formats it as FAT32. Every removable drive with a recognised file system is listed as
// "root   ::   file system"; the first, or the last one formatted exFAT, is chosen at start.
// A press on the drive box or BtnDriveSet drops the list down; BtnDriveRefresh reads the drives
// again; OK formats the chosen drive and reports the outcome in a message box, and the box stays
// open. BtnExit and Escape end it with IDCANCEL, BtnCancel with 7. Its size, look and wording
// come from the skin section named by its key ("DlgMsgBox2_Find_Drive").
#pragma once

#include "DriveTable.h"
#include "ThemeDialog.h"

#include <memory>

class CThemeButton;
class CThemeListBox;
class CThemeStatic;

class CMsgBoxDlg2 : public CThemeDialog {
    DECLARE_DYNAMIC(CMsgBoxDlg2)

public:
    // The box's drive list id, its result for BtnCancel, and its geometry in client pixels.
    static constexpr UINT kDriveListId = 108;
    static constexpr INT_PTR kCancelResult = 7;
    static constexpr int kItemHeight = 23;
    static constexpr int kBoxToggleMargin = 28;
    static constexpr RECT kDriveBox { 169, 73, 329, 96 };

    // `drives` lists the drives; by default the machine's removable drives.
    explicit CMsgBoxDlg2(CWnd* pParent = nullptr, CDriveTable::Source drives = {});
    ~CMsgBoxDlg2() override;

    // The skin section, set before DoModal.
    CString m_strMsgKey;

    // The drive reading steps: the drives and their file systems, then the list built again
    // and the default drive chosen.
    void EnumRemovableDrives();
    void CreateDriveList();
    void ListLoad();
    // The section's dialog skin; OnInitDialog does the same.
    void LoadSkin();
    void CreateSkinControls();

    // What tests read: the drives as last read, the list, whether it is dropped down, and the
    // chosen drive's text.
    const CDriveTable& Drives() const { return m_Drives; }
    CThemeListBox* DriveList() const { return m_pDriveList.get(); }
    BOOL IsDriveListOpen() const { return m_bDriveListOpen; }
    CString GetChosenText() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Runs the outcome's message box ("DlgMsgBox_Format_OK" or "DlgMsgBox_Format_Fail").
    virtual void ShowFormatResult(const CString& key);

    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnBnClickedBtnOk();
    afx_msg void OnBnClickedBtnExit();
    afx_msg void OnBnClickedBtnCancel();
    afx_msg void OnBnClickedBtnDriveSet();
    afx_msg void OnBnClickedBtnDriveRefresh();
    afx_msg void OnLbnSelchangeDriveList();
    DECLARE_MESSAGE_MAP()

private:
    void ChooseItem(int index);
    void CloseDriveList();

    CThemeButton* m_pBtnOk { nullptr };
    CThemeButton* m_pBtnCancel { nullptr };
    CThemeButton* m_pBtnExit { nullptr };
    CThemeButton* m_pBtnDriveSet { nullptr };
    CThemeButton* m_pBtnDriveRefresh { nullptr };
    CThemeStatic* m_pStaticDrive { nullptr };
    std::unique_ptr<CThemeListBox> m_pDriveList;

    CDriveTable m_Drives;
    CRect m_rcDriveBox { kDriveBox };
    CRect m_rcDriveList;
    BOOL m_bDriveListOpen { FALSE };
    int m_nDriveCount { 0 };
};
