// The library as the player meets it: a file loaded by name that offers exactly its
// three functions and hides everything else.
#include "MorvelDll.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Owns one dlopen handle and closes it on destruction. Copying is deleted because a copy would
// close the same handle again.
class Library {
public:
    Library()
        : m_handle(dlopen(MORVELDLL_PATH, RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~Library()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    // Check loaded() first: with glibc a null handle equals RTLD_DEFAULT, which searches the whole
    // process instead of this library.
    void* find(const char* name) const { return dlsym(m_handle, name); }

private:
    void* m_handle;
};

// Names of the functions and objects the file defines in its dynamic symbol table.
std::set<std::string> definedDynamicSymbols(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Turns a file offset into a pointer into the image. The structures read through it assume a
    // 64-bit ELF file in the machine's own byte order.
    const auto header = [&](std::size_t offset) { return reinterpret_cast<const void*>(image.data() + offset); };
    const auto* elf = static_cast<const Elf64_Ehdr*>(header(0));
    std::set<std::string> names;
    for (int s = 0; s < elf->e_shnum; ++s) {
        const auto* section = static_cast<const Elf64_Shdr*>(header(elf->e_shoff + std::size_t(s) * elf->e_shentsize));
        if (section->sh_type != SHT_DYNSYM)
            continue;
        // For a dynamic symbol table, sh_link is the index of the section that holds its names.
        const auto* strings = static_cast<const Elf64_Shdr*>(header(elf->e_shoff + std::size_t(section->sh_link) * elf->e_shentsize));
        for (std::size_t k = 0; k < section->sh_size / sizeof(Elf64_Sym); ++k) {
            const auto* symbol = static_cast<const Elf64_Sym*>(header(section->sh_offset + k * sizeof(Elf64_Sym)));
            const int type = ELF64_ST_TYPE(symbol->st_info);
            // Undefined entries are imports from other libraries. The type test also leaves out
            // section and file entries.
            if (symbol->st_shndx != SHN_UNDEF && (type == STT_FUNC || type == STT_OBJECT))
                names.insert(image.data() + strings->sh_offset + symbol->st_name);
        }
    }
    return names;
}

TEST(MorvelDllExports, LoadsByNameAndOffersItsThreeFunctions)
{
    const Library library;
    ASSERT_TRUE(library.loaded()) << dlerror();
    // Equal addresses show that dlopen returned the copy this test is linked to, not a second one.
    EXPECT_EQ(library.find("GetEnhancement"), reinterpret_cast<void*>(&GetEnhancement));
    EXPECT_EQ(library.find("ResizeImg"), reinterpret_cast<void*>(&ResizeImg));
    EXPECT_EQ(library.find("GetEnhancement2"), reinterpret_cast<void*>(&GetEnhancement2));
    // A global variable's name is not mangled, so this lookup would find theApp if it were
    // exported.
    EXPECT_EQ(library.find("theApp"), nullptr);
}

TEST(MorvelDllExports, DefinesNothingElse)
{
    const std::set<std::string> expected { "GetEnhancement", "ResizeImg", "GetEnhancement2" };
    // Comparing whole sets catches a missing export as well as an extra one.
    EXPECT_EQ(definedDynamicSymbols(MORVELDLL_PATH), expected);
}

TEST(MorvelDllExports, LoadedFunctionsWork)
{
    const Library library;
    ASSERT_TRUE(library.loaded()) << dlerror();
    using Resize = int (*)(const unsigned char*, unsigned char*, int, int, int, int, int, int);
    const auto resize = reinterpret_cast<Resize>(library.find("ResizeImg"));
    ASSERT_NE(resize, nullptr);
    // In a flat picture the weights add up to the scale, so each sample gives 9 x 40 / 9 = 40. The
    // result must equal the source, whereas zoomed starts as zeros.
    std::vector<unsigned char> source(MORVEL_OUTPUT_BYTES, 40), zoomed(MORVEL_OUTPUT_BYTES);
    EXPECT_EQ(resize(source.data(), zoomed.data(), 300, 300, 150, 150, 1, MORVEL_RESIZE_BILINEAR), MORVEL_RESIZE_OK);
    EXPECT_EQ(zoomed, source);
}

}
