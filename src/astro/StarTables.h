// The constant tables behind the star and figure lists (Stars.h). The rows are
// written by tools/makestartables into StarTables.cpp; do not edit them by hand.
// Units are those of BSCrec and AST_DATA: positions in degrees x 100000,
// proper motions in thousandths of an arc second per year, magnitude and
// colour index in hundredths. Texts are UTF-8.
#pragma once

#include <cstdint>

namespace astro::startables {

// One star record, in list order (a star may occur more than once, Stars.h).
struct StarRow {
    std::int64_t hd, bs, ar, de;
    std::int32_t pmar, pmde, mv, b_v;
    const char* cons;
    std::uint8_t flam;
    const char* bayer;
    const char* sp;
};

// One node of a figure: HD 0 lifts the pen (RA and DEC 0 then).
struct FigureNodeRow {
    std::int32_t HD;
    std::int64_t RA, DEC;
};

// One figure: its names, its article address and its Size nodes, which are
// FigureNodeRows[FirstNode] to FigureNodeRows[FirstNode + Size - 1].
struct FigureRow {
    const char* Name;
    const char* Name_NO;
    const char* Name_EN;
    const char* www;
    std::int32_t Size;
    std::int32_t FirstNode;
};

extern const StarRow StarRows[];
extern const int StarRowCount;
extern const FigureNodeRow FigureNodeRows[];
extern const int FigureNodeRowCount;
extern const FigureRow FigureRows[];
extern const int FigureRowCount;

}  // namespace astro::startables
