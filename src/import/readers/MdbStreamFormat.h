#pragma once

// The stream the Access helper program writes to its standard output, read by MdbSourceReader:
// the head "FEROLTMDB" and a version byte, then frames of a type byte, a payload length (4 bytes,
// little endian) and the payload. Texts are a 4-byte length and UTF-8 bytes.
//   'T' a table: name, row count (4 bytes), column count (4 bytes), column names
//   'R' a row: cell count (4 bytes), cells
//   'E' a fault: the German text
//   'Z' the end
// No Qt here: the helper links only the Access library.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ferolt::import::mdbstream {

inline constexpr char head[] = "FEROLTMDB";
inline constexpr std::uint8_t version = 1;
inline constexpr std::uint32_t maxPayload = 64u << 20;

inline void putU32(std::string &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

inline void putText(std::string &out, const std::string &text)
{
    putU32(out, std::uint32_t(text.size()));
    out += text;
}

inline void writeFrame(std::FILE *to, char type, const std::string &payload)
{
    std::string frame(1, type);
    putU32(frame, std::uint32_t(payload.size()));
    frame += payload;
    std::fwrite(frame.data(), 1, frame.size(), to);
}

inline void writeHead(std::FILE *to)
{
    std::fwrite(head, 1, sizeof(head) - 1, to);
    std::fputc(version, to);
}

inline void writeTable(std::FILE *to, const std::string &name, std::uint32_t rows, const std::vector<std::string> &columns)
{
    std::string p;
    putText(p, name);
    putU32(p, rows);
    putU32(p, std::uint32_t(columns.size()));
    for (const std::string &c : columns)
        putText(p, c);
    writeFrame(to, 'T', p);
}

inline void writeRow(std::FILE *to, const std::vector<std::string> &cells)
{
    std::string p;
    putU32(p, std::uint32_t(cells.size()));
    for (const std::string &c : cells)
        putText(p, c);
    writeFrame(to, 'R', p);
}

inline void writeError(std::FILE *to, const std::string &text)
{
    std::string p;
    putText(p, text);
    writeFrame(to, 'E', p);
}

inline void writeEnd(std::FILE *to) { writeFrame(to, 'Z', std::string()); }

} // namespace ferolt::import::mdbstream
