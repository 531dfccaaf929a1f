// Reads the comma-separated reference tables under tests/astro/data.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/NumberFormat.h"

namespace testdata {

// Rows keep their own cell count, which is not checked against the header, so a short row must be
// tested before it is indexed with a column number.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Compares names exactly, spaces and case included. The first of two equal names wins, and an
    // unknown name gives -1, which must not be used as an index.
    int Column(const std::string& name) const
    {
        for (std::size_t k = 0; k < header.size(); ++k)
            if (header[k] == name)
                return static_cast<int>(k);
        return -1;
    }
};

// Quotes have no special meaning. "a,,b" gives three cells with an empty middle one, but "a,b,"
// gives only two, because getline finds nothing after the last comma.
inline std::vector<std::string> SplitCsv(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ','))
        out.push_back(cell);
    return out;
}

// Lines starting with '#' are comments; the first other line is the header.
inline bool ReadTable(const std::string& path, Table& t)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (t.header.empty())
            t.header = SplitCsv(line);
        else
            t.rows.push_back(SplitCsv(line));
    }
    return !t.header.empty();
}

inline double Num(const std::string& s)
{
    double v = 0;
    if (!astro::TryParseReal(s, v))
        throw std::runtime_error("bad number in reference table: " + s);
    return v;
}

inline std::string DataPath(const char* name)
{
    return std::string(GLIMMERFALL_SOURCE_DIR) + "/tests/astro/data/" + name;
}

}  // namespace testdata
