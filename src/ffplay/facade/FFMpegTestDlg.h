// A stand-alone test window for the media engine: it plays every AVI file of a chosen folder in
// turn through its own facade, one channel per video stream of the file (at most four), with a
// seek bar and time read-outs. The facade's calling order in its simplest form.
#pragma once

#include "KFFMpegPlayer.h"

#include "Afx.h"

#include <array>
#include <memory>
#include <vector>

class CFFMpegTestDlg : public CDialogEx {
    DECLARE_DYNAMIC(CFFMpegTestDlg)

public:
    static constexpr UINT IDD = 206; // IDD_FFMPEG_TEST
    static constexpr int kListId = 1010;
    static constexpr int kLoadId = 1049;
    static constexpr int kPlayId = 1060;
    static constexpr int kPauseId = 1064;
    static constexpr int kStopId = 1066;
    static constexpr int kSliderId = 1202;
    static constexpr int kSeekPosId = 1204;
    static constexpr int kLengthId = 1206;   // channel 1's is two further
    static constexpr int kPositionId = 1384; // channel 1's is two further
    static constexpr int kPlayCountId = 1388;
    static constexpr int kFileCountId = 1400;
    static constexpr int kCurrentFileId = 1403;
    static constexpr UINT_PTR IDT_TEST_STATUS = 0x1001;
    static constexpr int kShownChannels = 2;

    explicit CFFMpegTestDlg(CWnd* pParent = nullptr);
    ~CFFMpegTestDlg() override;

    KFFMpegPlayer* GetPlayer() const { return m_pPlayer.get(); }
    const CString& GetFolder() const { return m_strFolder; }
    void SetFolder(const CString& folder) { m_strFolder = folder; }
    const std::vector<CString>& GetFilePaths() const { return m_filePaths; }
    int GetFileIndex() const { return m_nFileIndex; }
    int GetChannels() const { return m_nChannels; }
    int GetPlayState() const { return m_nPlayState; }
    int GetPlayCount() const { return m_nPlayCount; }
    CListBox& GetFileList() { return m_listFiles; }
    CSliderCtrl& GetSeekBar() { return m_sliderSeek; }

    // The seek bar's range for the longest channel: whole seconds rounded up, in tenths; 0 (nothing
    // to seek) when the duration is unknown or the tenths don't fit an int.
    static int SeekRangeTenths(double seconds);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnBnClickedLoadFiles();
    afx_msg void OnBnClickedPlay();
    afx_msg void OnBnClickedPause();
    afx_msg void OnBnClickedStop();
    afx_msg void OnReleasedCaptureSlider(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnPlayNext(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool PlayCurrentFile();
    void Stop();
    bool AnyChannelEnded() const;
    bool AllChannelsEnded() const;
    void SetNumber(int id, double value);
    void SetNumber(int id, int value);

    std::unique_ptr<KFFMpegPlayer> m_pPlayer;
    CListBox m_listFiles;
    CSliderCtrl m_sliderSeek;
    CString m_strFolder { L"C:\\" };
    std::vector<CString> m_fileNames;
    std::vector<CString> m_filePaths;
    int m_nFileIndex { 0 };
    int m_nChannels { 0 };
    int m_nPlayState { -1 }; // -1 stopped, 1 playing
    int m_nPauseToggle { 1 }; // 1: the next "Pause" pauses
    int m_nPlayCount { 0 };
    std::array<double, KFFMpegPlayer::kChannels> m_dDuration {};
};
