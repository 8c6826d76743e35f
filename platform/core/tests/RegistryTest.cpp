/*
 * Tests the registry functions, which keep user keys in a text file under the configuration folder
 * and read machine keys from a separate file. The fixture points both at its scratch folder before
 * a test and puts the environment back afterwards, so the real user's settings stay untouched.
 * Tests go through the Reg* calls with handles, or use RegistryHive directly to check the text
 * format. Where persistence matters they look at the file itself, either its mode or its parsed
 * content.
 */
#include "core/Registry.h"
#include "core/RegistryHive.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const wchar_t kIeKey[] = L"Software\\Microsoft\\Internet Explorer";

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // The text is copied because the setenv below may invalidate the pointer from getenv. The
        // optional keeps an unset variable apart from one set to an empty string, and TearDown
        // restores each case differently.
        m_oldConfig = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (m_dir.Path() / "config").c_str(), 1);
        morvel::SetMachineRegistryFile(CString::FromUtf8((m_dir.Path() / "machine.reg").string()).GetString());
    }
    void TearDown() override
    {
        if (m_oldConfig)
            setenv("XDG_CONFIG_HOME", m_oldConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // The machine file is a setting of the whole process, so it is cleared here to keep this
        // test's path from reaching the next one.
        morvel::SetMachineRegistryFile({});
    }

    std::string userFile() const { return m_dir.Read("config/MORVEL/registry.reg"); }

    // The text of a value, or the error of opening or reading it.
    static std::pair<LSTATUS, std::wstring> QueryText(HKEY root, const wchar_t* path, const wchar_t* name)
    {
        HKEY key = nullptr;
        LSTATUS status = RegOpenKeyExW(root, path, 0, KEY_READ, &key);
        if (status != ERROR_SUCCESS)
            return { status, {} };
        wchar_t buffer[260] {};
        // The size is in bytes, not characters, and the call overwrites it with the size of the
        // value.
        DWORD type = 0, size = sizeof buffer;
        status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
        RegCloseKey(key);
        // A value of another type is reported as an error, so a DWORD cannot pass for text in a
        // comparison.
        if (status == ERROR_SUCCESS && type != REG_SZ)
            return { ERROR_INVALID_PARAMETER, {} };
        return { status, buffer };
    }

    morvel::testing::ScratchFolder m_dir;
    std::optional<std::string> m_oldConfig;
};

TEST_F(Registry, UserValuesSurviveInTheUserDataFolderWithPrivateMode)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    // The path ends in a backslash, yet the key is found further down without one, so the trailing
    // separator is not part of the name.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Quendra\\Player\\", 0, nullptr, REG_OPTION_NON_VOLATILE,
                  KEY_ALL_ACCESS, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const DWORD number = 11000;
    EXPECT_EQ(RegSetValueExW(key, L"MorvelPlayer", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number), ERROR_SUCCESS);
    // Quotes, a backslash and a line break would each upset a format of one quoted value per line,
    // so this text comes back intact only if they are escaped.
    const wchar_t text[] = L"say \"hi\" \\ there\nnext";
    // The size of the array includes the terminator, as a REG_SZ value expects.
    EXPECT_EQ(RegSetValueExW(key, L"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    struct stat st {};
    // The file is checked before anything reopens the key, so the two writes alone must have
    // created the folders and set the mode.
    ASSERT_EQ(stat((m_dir.Path() / "config/MORVEL/registry.reg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Names are found whatever their case; the key reopens as existing.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\QUENDRA\\player", 0, nullptr, 0, KEY_READ, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    DWORD type = 0, read = 0, size = sizeof read;
    EXPECT_EQ(RegQueryValueExW(key, L"morvelplayer", nullptr, &type, reinterpret_cast<LPBYTE>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(read, 11000u);
    RegCloseKey(key);
    EXPECT_EQ(QueryText(HKEY_CURRENT_USER, L"Software\\Quendra\\Player", L"Text"), std::make_pair(LSTATUS(ERROR_SUCCESS), std::wstring(text)));
    // Parent keys exist through their children.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quendra", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // A parent must match up to a backslash: Software\Quend is a prefix of the stored path but not
    // a key above it.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quend", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, MachineKeysAreReadOnly)
{
    m_dir.Write("machine.reg", "[Software\\Microsoft\\Internet Explorer]\n\"svcVersion\"=\"9.11.9600.16428\"\n");
    EXPECT_EQ(QueryText(HKEY_LOCAL_MACHINE, kIeKey, L"svcVersion"), std::make_pair(LSTATUS(ERROR_SUCCESS), std::wstring(L"9.11.9600.16428")));

    HKEY key = nullptr;
    // Full access to an existing machine key is refused, as for a user without rights; a
    // read-only creation call opens it; an absent key is never created.
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kIeKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_ACCESS_DENIED);
    // A refused call leaves the handle null, so there is nothing to close.
    EXPECT_EQ(key, nullptr);
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kIeKey, 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr), ERROR_SUCCESS);
    const DWORD one = 1;
    // The handle came from a creation call but carries read access, and the write is refused for
    // it.
    EXPECT_EQ(RegSetValueExW(key, L"x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    // Read access does not help here, since opening an absent key this way would mean creating it.
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\New", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kIeKey, 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(m_dir.Read("machine.reg"), "[Software\\Microsoft\\Internet Explorer]\n\"svcVersion\"=\"9.11.9600.16428\"\n");

    // Without a machine file there are no machine keys.
    morvel::SetMachineRegistryFile({});
    EXPECT_EQ(QueryText(HKEY_LOCAL_MACHINE, kIeKey, L"svcVersion").first, ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, QuerySizesFollowTheBufferRules)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    const wchar_t text[] = L"abc";
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    // Three letters and the terminator make four characters, counted in bytes. With a four-byte
    // wchar_t that is 16.
    const DWORD needed = 4 * sizeof(wchar_t);

    DWORD size = 0;
    // Without a buffer the call succeeds and reports the size, which lets a caller ask first and
    // allocate afterwards. A null name and an empty one both stand for the key's default value.
    EXPECT_EQ(RegQueryValueExW(key, L"", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, needed);
    wchar_t small[2] = { L'#', L'#' };
    size = sizeof small;
    // Two characters are too few for four. The size is still set to what is needed, and the buffer
    // keeps its # marks because no partial text is copied.
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(small[0], L'#');
    EXPECT_EQ(RegQueryValueExW(key, L"missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, as the call could not know how much it may write.
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(small), nullptr), ERROR_INVALID_PARAMETER);

    // Bad writes change nothing.
    const DWORD number = 5;
    // A DWORD must be exactly four bytes long, so two are refused.
    EXPECT_EQ(RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, L"b", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&number), 4), ERROR_NOT_SUPPORTED);
    // A line break in a name would split its line in the file.
    EXPECT_EQ(RegSetValueExW(key, L"bad\nname", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_INVALID_NAME);
    EXPECT_EQ(RegQueryValueExW(key, L"n", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    // A key opened for reading takes no values; a closed handle is gone.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The variable still holds the old handle value after closing, and using it again must give an
    // error, not reach some other key.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, DamagedLinesAreSkippedAndTheRestKept)
{
    // Between two sound sections stand an unterminated name, a number that is not hexadecimal, a
    // name that is not UTF-8 and a header without its closing bracket. Each must cost no more than
    // itself, with one exception: the value after the broken header goes too.
    m_dir.Write("machine.reg",
        "[A]\n\"good\"=\"yes\"\n\"unterminated=\"no\n\"num\"=dword:zz\n\"\xff\"=\"bad utf-8\"\n[Broken\n\"orphan\"=\"x\"\n"
        "[B]\n\"n\"=dword:0000002A\n");
    EXPECT_EQ(QueryText(HKEY_LOCAL_MACHINE, L"A", L"good").second, L"yes");
    EXPECT_EQ(QueryText(HKEY_LOCAL_MACHINE, L"A", L"num").first, ERROR_FILE_NOT_FOUND);
    // The orphan follows a header that could not be read. Filing it under A, the last good key,
    // would give A a value it never had.
    EXPECT_EQ(QueryText(HKEY_LOCAL_MACHINE, L"A", L"orphan").first, ERROR_FILE_NOT_FOUND);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"B", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD n = 0, size = sizeof n;
    EXPECT_EQ(RegQueryValueExW(key, L"n", nullptr, nullptr, reinterpret_cast<LPBYTE>(&n), &size), ERROR_SUCCESS);
    // The number is written in hexadecimal: 2A is 2 * 16 + 10 = 42.
    EXPECT_EQ(n, 42u);
    RegCloseKey(key);
}

TEST(RegistryHive, SerializedTextParsesBackToTheSameValues)
{
    morvel::RegistryHive hive;
    hive.SetValue(L"A\\B", L"", { REG_SZ, L"default \"q\" \\ \r\n", 0 });
    // The largest DWORD shows that the number is not narrowed to a signed value on its way through
    // the text.
    hive.SetValue(L"A\\B", L"Number", { REG_DWORD, {}, 0xFFFFFFFFu });
    hive.SetValue(L"Ünïcode\\키", L"이름", { REG_SZ, L"값", 0 });
    // A key without values or subkeys has nothing else to imply it, so its header must be written
    // out.
    hive.AddKey(L"Empty");
    morvel::RegistryHive back = morvel::RegistryHive::Parse(hive.Serialize());
    EXPECT_EQ(back.Serialize(), hive.Serialize());
    // FindValue returns a pointer that is null when nothing matches, so the lookup has to succeed
    // before the text is read.
    EXPECT_EQ(back.FindValue(L"a\\b", L"")->text, L"default \"q\" \\ \r\n");
    EXPECT_EQ(back.FindValue(L"A\\B", L"NUMBER")->number, 0xFFFFFFFFu);
    EXPECT_EQ(back.FindValue(L"Ünïcode\\키", L"이름")->text, L"값");
    EXPECT_TRUE(back.HasKey(L"Empty"));
    // A sibling whose name only starts like the key does not make it exist; a subkey does.
    EXPECT_FALSE(morvel::RegistryHive::Parse("[A B]\n[A!]\n").HasKey(L"A"));
    // A space sorts before a backslash, so in character order A B stands between A and A\C. A
    // search for subkeys must not give up at that first neighbour.
    EXPECT_TRUE(morvel::RegistryHive::Parse("[A B]\n[A\\C]\n").HasKey(L"A"));
}

TEST_F(Registry, WritersInTwoProcessesLoseNothing)
{
    auto writeMany = [](const wchar_t* prefix) {
        HKEY key = nullptr;
        // Each process opens its own handle after the fork, so both write to one file without
        // sharing a handle.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return false;
        for (DWORD i = 0; i < 40; ++i) {
            std::wstring name = prefix + std::to_wstring(i);
            if (RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), sizeof i) != ERROR_SUCCESS)
                return false;
        }
        RegCloseKey(key);
        return true;
    };
    pid_t child = fork();
    // Leaving through _exit keeps the child from running the fixture's teardown and the rest of
    // the test program.
    if (child == 0)
        _exit(writeMany(L"child") ? 0 : 1);
    EXPECT_TRUE(writeMany(L"parent"));
    int status = 0;
    // The file may be read only after the child has ended; before that its last values could still
    // be on their way.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Parsing the file bypasses whatever this process holds in memory and shows what both writers
    // left on disk.
    morvel::RegistryHive hive = morvel::RegistryHive::Parse(userFile());
    for (int i = 0; i < 40; ++i) {
        EXPECT_NE(hive.FindValue(L"Shared", L"child" + std::to_wstring(i)), nullptr) << i;
        EXPECT_NE(hive.FindValue(L"Shared", L"parent" + std::to_wstring(i)), nullptr) << i;
    }
}

} // namespace
