/*
 * Puts one input on disk as the file a card would hold, runs the real readers or the extraction on
 * it, and aborts when the outcome breaks a rule. Both entry points write the bytes with WriteFile,
 * make their calls, check, and clear the folder with Empty so that the next input starts from
 * nothing. Names for the code under test are joined as text, which is why the folder must end in a
 * slash.
 */
#include "CardFileDriver.h"

#include "DeviceInfo.h"
#include "ZipExtractor.h"

#include "core/Path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const uint8_t* data, size_t size)
{
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a reader opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Empty(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

} // namespace

int DriveVersionFile(const uint8_t* data, size_t size, const CString& folder)
{
    const fs::path root = morvel::NativePath(folder.view());
    WriteFile(root / "card" / "ver.txt", data, size);
    fs::create_directories(root / "card" / "DCIM");

    CString version, model, parent;
    int found = GetProductParam(folder + L"card/ver.txt", version, model);
    found += GetVersionInfo(folder + L"card", version, model);
    found += CheckUpperDir(folder + L"card/DCIM/", parent, version, model);
    // Emptied so that the last read can take its values only from ver.cfg.
    WriteFile(root / "card" / "ver.txt", nullptr, 0);
    WriteFile(root / "card" / "ver.cfg", data, size);
    found += GetVersionInfo(folder + L"card/", version, model);
    Empty(root);
    // Either every reader found both values in the same bytes or none did.
    if (found != 0 && found != 4)
        std::abort();
    return found / 4;
}

int DriveZipArchive(const uint8_t* data, size_t size, const CString& folder)
{
    const fs::path root = morvel::NativePath(folder.view());
    const CString archivePath = folder + L"package/fw.zip";
    const fs::path archive = morvel::NativePath(archivePath.view());
    WriteFile(archive, data, size);
    // Limits small enough that an input of a few KB can reach them.
    constexpr ZipLimits kLimits { 4u << 20, 100, 64u << 10, 0 };
    // The result is ignored: refusing the archive is as valid as unpacking it, and only what the
    // walk below finds on disk counts.
    ExtractZipArchive(archivePath.view(), kLimits);

    int files = 0;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
        const fs::path relative = fs::relative(entry->path(), root);
        if (entry->is_symlink() || (relative != "package" && *relative.begin() != "package"))
            std::abort();
        if (entry->is_regular_file() && entry->path() != archive)
            ++files;
    }
    Empty(root);
    return files;
}
