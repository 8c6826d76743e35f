// Win32 scalar types, handles and the small structs everything else is declared with.
// Widths follow the Windows LLP64 model: LONG and DWORD stay 32 bits on this 64-bit platform.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using DWORD64 = uint64_t;
using UINT = unsigned int;
using INT = int;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using BOOL = int;
using BOOLEAN = BYTE;
using FLOAT = float;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using INT64 = int64_t;
using UINT64 = uint64_t;
using INT32 = int32_t;
using UINT32 = uint32_t;

using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = size_t;
using SSIZE_T = ptrdiff_t;

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using WCHAR = wchar_t;
using TCHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;

using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using PBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using PDWORD = DWORD*;
using LPLONG = LONG*;
using LPINT = int*;
using LPBOOL = BOOL*;
using PUINT = UINT*;

using ATOM = WORD;
using LANGID = WORD;
using LCID = DWORD;
using HRESULT = LONG;
using COLORREF = DWORD;
using LPCOLORREF = DWORD*;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// The ## pastes L straight onto the argument, so pass a literal: a macro name would become LNAME
// instead of being expanded first.
#define TEXT(quote) L##quote
#define _T(quote) L##quote
#define _TEXT(quote) L##quote

#define WINAPI
#define CALLBACK
#define APIENTRY
#define WINAPIV
#define __stdcall
#define __cdecl

// HANDLE and HGDIOBJ are untyped as under STRICT, so that any kernel or GDI handle converts to them.
using HANDLE = void*;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using LPHANDLE = HANDLE*;

// Each handle is a pointer to its own incomplete struct, so passing an HDC where an HWND is
// expected does not compile, while both still convert implicitly to the void* HANDLE. The macro
// leaves out the final semicolon, which the use supplies.
#define MORVEL_DECLARE_HANDLE(name) \
    struct name##__;                \
    using name = name##__*

MORVEL_DECLARE_HANDLE(HWND);
MORVEL_DECLARE_HANDLE(HINSTANCE);
MORVEL_DECLARE_HANDLE(HDC);
MORVEL_DECLARE_HANDLE(HBITMAP);
MORVEL_DECLARE_HANDLE(HBRUSH);
MORVEL_DECLARE_HANDLE(HPEN);
MORVEL_DECLARE_HANDLE(HFONT);
MORVEL_DECLARE_HANDLE(HRGN);
MORVEL_DECLARE_HANDLE(HPALETTE);
MORVEL_DECLARE_HANDLE(HICON);
MORVEL_DECLARE_HANDLE(HMENU);
MORVEL_DECLARE_HANDLE(HMONITOR);
MORVEL_DECLARE_HANDLE(HRSRC);
MORVEL_DECLARE_HANDLE(HKEY);
MORVEL_DECLARE_HANDLE(HACCEL);
MORVEL_DECLARE_HANDLE(HHOOK);
MORVEL_DECLARE_HANDLE(HDROP);
using HMODULE = HINSTANCE;
using HCURSOR = HICON;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr int MAX_PATH = 260;
// All bits set, not null, so a null test does not catch it. It is inline const because a constexpr
// initialiser cannot contain a reinterpret_cast.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// Result codes.
constexpr HRESULT S_OK = 0;
// Positive, so SUCCEEDED accepts it. Compare with S_OK where the difference matters.
constexpr HRESULT S_FALSE = 1;
// Failure codes have bit 31 set and do not fit a signed 32-bit value as written. The cast turns
// them negative, which is what FAILED tests.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Word and byte packing.
constexpr WORD LOWORD(DWORD_PTR value) { return static_cast<WORD>(value & 0xFFFF); }
// Takes bits 16 to 31; on a 64-bit argument the upper half is ignored.
constexpr WORD HIWORD(DWORD_PTR value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR value) { return static_cast<BYTE>(value & 0xFF); }
constexpr BYTE HIBYTE(DWORD_PTR value) { return static_cast<BYTE>((value >> 8) & 0xFF); }
constexpr WORD MAKEWORD(DWORD_PTR low, DWORD_PTR high)
{
    // The low byte comes first: MAKEWORD(0x34, 0x12) is 0x1234. Masking keeps an oversized low
    // argument from spilling into the high byte.
    return static_cast<WORD>((low & 0xFF) | ((high & 0xFF) << 8));
}
constexpr LONG MAKELONG(DWORD_PTR low, DWORD_PTR high)
{
    // Combined as unsigned, then reinterpreted, so a high word of 0x8000 or more gives a negative
    // LONG.
    return static_cast<LONG>(static_cast<DWORD>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
// The step through DWORD stops sign extension into the upper 32 bits: MAKEWPARAM(0, 0x8000) is
// 0x80000000, not 0xFFFFFFFF80000000. MAKELPARAM and MAKELRESULT rely on the same step.
constexpr WPARAM MAKEWPARAM(DWORD_PTR low, DWORD_PTR high) { return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high))); }
constexpr LPARAM MAKELPARAM(DWORD_PTR low, DWORD_PTR high) { return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high))); }
constexpr LRESULT MAKELRESULT(DWORD_PTR low, DWORD_PTR high) { return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(low, high))); }
// Mouse coordinates are signed 16-bit values (negative outside the window under capture).
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
// The SHORT cast restores the sign: a high word of 0xFFFB reads as -5, not 65531.
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }

// Colours: 0x00BBGGRR.
constexpr COLORREF RGB(int r, int g, int b)
{
    // Components are masked, not clamped, so 256 wraps to 0. RGB(255, 128, 0) is 0x000080FF, with
    // red in the lowest byte.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF rgb) { return static_cast<BYTE>(rgb & 0xFF); }
constexpr BYTE GetGValue(COLORREF rgb) { return static_cast<BYTE>((rgb >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF rgb) { return static_cast<BYTE>((rgb >> 16) & 0xFF); }

// Integer resource names travel in the pointer's low word.
inline LPWSTR MAKEINTRESOURCEW(UINT_PTR id) { return reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(id))); }
inline LPWSTR MAKEINTRESOURCE(UINT_PTR id) { return MAKEINTRESOURCEW(id); }
// True when nothing is set above the low 16 bits, which includes a null pointer. Test this before
// reading the name as a string, since an integer name is not an address that can be read.
inline bool IS_INTRESOURCE(const void* name) { return (reinterpret_cast<UINT_PTR>(name) >> 16) == 0; }

// Binds to a real array by reference, so passing a pointer fails to compile.
template <typename T, size_t N>
constexpr size_t _countof(T (&)[N]) { return N; }
// Needs a real array: for a pointer, sizeof would measure the pointer itself.
#define ARRAYSIZE(a) (sizeof(a) / sizeof((a)[0]))

// Coordinates are signed 32-bit values, so edges can be negative.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using PRECT = RECT*;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;
using PPOINT = POINT*;

// Same layout as POINT but a separate type, so an extent cannot be passed as a position by
// mistake.
struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;
using PSIZE = SIZE*;

// Two views of the same eight bytes. LowPart comes first, which matches QuadPart on a
// little-endian machine, and HighPart carries the sign: a QuadPart of -1 reads as 0xFFFFFFFF and
// -1.
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    LONGLONG QuadPart;
};

// The unsigned counterpart: HighPart 1 with LowPart 0 reads as 4294967296.
union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    };
    ULONGLONG QuadPart;
};
