// A memory card written to a temporary folder: empty files named as cameras name them, in the
// root and in sub-folders, some of which the folder scan visits and some it does not.
#pragma once

#include "core/CString.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cardfixture {

namespace fs = std::filesystem;

// Files the scan lists, as paths under the card.
inline const std::vector<std::string> kListed {
    "2019-01-02-10h-20m-30s_F_normal.mp4",
    "2019-01-02-10h-20m-30s_R_normal.mp4",
    "movie.MP4",
    "Event/2019-01-03-08h-00m-00s_F_event.mp4",
    "Event/2019-01-03-08h-00m-00s_R_event.AVI",
    "normal/20190104-09h00m00s_F_N.mov",
    "MyFolder/2019-01-05-11h-00m-00s_F_my.mp4",
    "NORM_0001_20190102_1020_F.mp4",
    "clip_r.avi",
};
// Files the scan passes over: non-movie files, files in sub-folders it does not visit.
inline const std::vector<std::string> kSkipped {
    "notes.txt",
    "movie.mp4.part",
    "Event2/2019-01-06-10h-00m-00s_F_event.mp4",
    "events/2019-01-06-10h-00m-01s_F_event.mp4",
    "Event/deeper/2019-01-06-10h-00m-02s_F_event.mp4",
};
// A folder named like a recording, with a file inside.
inline const std::string kFolderLikeRecording = "2019-01-01-10h-00m-00s_F_normal.mp4";

class Card {
public:
    Card()
    {
        std::string pattern = (fs::temp_directory_path() / "card-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_root = pattern;
    }
    ~Card()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    const fs::path& Root() const { return m_root; }
    // The root as the program takes it, with or without its trailing separator.
    CString Folder(bool trailingSeparator = true) const
    {
        return CString::FromUtf8(m_root.string() + (trailingSeparator ? "/" : ""));
    }
    CString PathOf(const std::string& file) const { return CString::FromUtf8((m_root / file).string()); }

    void Write(const std::string& file, const std::string& bytes = {}) const
    {
        fs::create_directories((m_root / file).parent_path());
        std::ofstream(m_root / file, std::ios::binary) << bytes;
    }
    // The whole card: listed and skipped files and the folder named like a recording.
    void WriteAll() const
    {
        for (const std::string& file : kListed)
            Write(file);
        for (const std::string& file : kSkipped)
            Write(file);
        Write(kFolderLikeRecording + "/inside.txt");
    }

private:
    fs::path m_root;
};

} // namespace cardfixture
