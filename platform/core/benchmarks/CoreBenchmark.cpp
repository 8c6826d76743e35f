// Costs of the calls the skin framework makes by the hundred: private-profile reads (one per
// key, at most 32 per control) and string formatting.
#include "core/CString.h"
#include "core/IniFile.h"
#include "core/Profile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A skin-sized file: 40 sections of 25 keys each.
std::wstring MakeSkinText()
{
    std::wstring text;
    // Yields 1000 keys; the last line is Btn24(Pos)=24,10,120,40 under [Dialog39], the entry that
    // the read benchmarks look up.
    for (int s = 0; s < 40; ++s) {
        text += L"[Dialog" + std::to_wstring(s) + L"]\r\n";
        for (int k = 0; k < 25; ++k)
            text += L"Btn" + std::to_wstring(k) + L"(Pos)=" + std::to_wstring(k) + L",10,120,40\r\n";
    }
    return text;
}

// Gives a benchmark its own profile on disk: the constructor writes it in a new temporary folder
// and the destructor deletes the folder with its contents.
class SkinFile {
public:
    SkinFile()
    {
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "morvel-bench-XXXXXX").string();
        m_folder = mkdtemp(pattern.data());
        std::wstring text = MakeSkinText();
        // The temporary stream closes at the end of this statement, so the data is written out
        // before a benchmark reads it. Copying character by character is enough because the
        // generated text is ASCII.
        std::ofstream(m_folder / "ConfigPos.ini") << std::string(text.begin(), text.end());
        m_path = CString::FromUtf8((m_folder / "ConfigPos.ini").string());
    }
    ~SkinFile() { std::filesystem::remove_all(m_folder); }
    const CString& path() const { return m_path; }

private:
    std::filesystem::path m_folder;
    CString m_path;
};

void ProfileReadOfUnchangedFile(benchmark::State& state)
{
    // Built before the loop, so creating the file is not timed.
    SkinFile file;
    wchar_t buffer[260];
    for (auto _ : state) {
        DWORD n = GetPrivateProfileString(L"Dialog39", L"Btn24(Pos)", L"", buffer, 260, file.path());
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(ProfileReadOfUnchangedFile);

// One write: parse-free (the file is cached), edit, encode, write, flush and rename.
void ProfileWriteOfSkinFile(benchmark::State& state)
{
    SkinFile file;
    for (auto _ : state) {
        BOOL ok = WritePrivateProfileString(L"Dialog20", L"Btn3(Pos)", L"1,2,3,4", file.path());
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(ProfileWriteOfSkinFile)->Unit(benchmark::kMicrosecond);

void IniParseOfSkinFile(benchmark::State& state)
{
    std::wstring text = MakeSkinText();
    for (auto _ : state) {
        // Constructed inside the loop, so each pass pays for building the object as well as one
        // lookup.
        morvel::IniFile ini(text);
        benchmark::DoNotOptimize(ini.value(L"Dialog39", L"Btn24(Pos)"));
    }
}
BENCHMARK(IniParseOfSkinFile);

void FormatRectangle(benchmark::State& state)
{
    CString s;
    for (auto _ : state) {
        s.Format(L"%d,%d,%d,%d", 10, 20, 300, 400);
        // Handing the result to the library keeps the optimiser from discarding the work.
        benchmark::DoNotOptimize(s.GetString());
    }
}
BENCHMARK(FormatRectangle);

} // namespace
