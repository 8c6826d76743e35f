// Reading and writing whole text files in the encodings settings files come in: UTF-8 with or
// without a byte-order mark, UTF-16 with a mark, and legacy CP949 when the bytes are not UTF-8.
// Bytes that are neither are read one character per byte (Latin-1), which writes them back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace morvel {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp949, Latin1 };

struct DecodedText {
    std::wstring text;
    TextEncoding encoding { TextEncoding::Utf8 };
};

DecodedText DecodeTextFile(std::string_view bytes);
// One line of a file read line by line (no byte-order mark): UTF-8 when valid, else CP949,
// else Latin-1. `encoding` carries what the earlier lines were: once a line was CP949, later
// lines are tried as CP949 first, since short CP949 texts can pass for UTF-8.
std::wstring DecodeTextLine(std::string_view bytes, TextEncoding& encoding);
// Encodes in `encoding`; text that a legacy code page cannot hold is written as UTF-8
// with a mark instead, and `encoding` tells which one was used.
std::string EncodeTextFile(std::wstring_view text, TextEncoding& encoding);

} // namespace morvel
