// The bright stars and the constellation figures of the sky chart and the
// laser pointer: two singly linked lists built on demand from the tables
// compiled into the program (StarTables.cpp, written by tools/makestartables).
//
// Figures: 89 (the 88 constellations, Serpens as Caput and Cauda), in
// alphabetical order of the Latin name. Each holds a node list; a node with
// HD 0 lifts the pen, so a stroke runs through the star nodes after a pen-up
// node up to the next one or the end. Every node list starts with a pen-up
// node, never ends with one, and every stroke has at least two stars.
//
// Stars: the Yale Bright Star Catalogue (5th revised edition) records of
// exactly the stars the figures name, in figure order: a star shared by two
// figures is listed under each, and a star whose node comes again while its
// record is the last one listed is listed twice in a row (identical copies).
//
// Units: ar, de, RA, DEC are degrees x 100000 (J2000, rounded); pmar, pmde
// thousandths of an arc second per year; mv and b_v hundredths (226 is
// magnitude 2.26, -146 is -1.46). Colours are 32-bit ARGB, alpha on top.
// Texts are UTF-8.
//
// Threads: the lists belong to the GUI thread; they are built, read and
// freed there, with no lock. Readers walk them from the head to the end.
#pragma once

#include <cstdint>
#include <string>

namespace astro {

// One star's catalogue data.
struct BSCrec {
    std::int64_t hd = 0;    // Henry Draper number (the key the figures use)
    std::int64_t bs = 0;    // Bright Star (HR) number
    std::int64_t ar = 0;    // right ascension J2000, degrees x 100000
    std::int64_t de = 0;    // declination J2000, degrees x 100000, negative south
    std::int32_t pmar = 0;  // proper motion in right ascension, 0.001"/year
    std::int32_t pmde = 0;  // proper motion in declination, 0.001"/year
    std::int32_t mv = 0;    // visual magnitude x 100
    std::int32_t b_v = 0;   // B-V colour index x 100 (0 where the catalogue gives none)
    std::string cons;       // constellation of the catalogue name ("And"); empty without a name
    std::uint8_t flam = 0;  // Flamsteed number; 0 when none
    std::string bayer;      // Bayer letter and component: "Alp", "Gam1", "Mu 1", "Mu"; empty when none
    std::string sp;         // spectral type as the catalogue gives it ("K3-IIb")
};

// A node of the star list.
struct Stars_rec {
    BSCrec Info;
    std::int32_t X = 0, Y = 0;  // pixel position on the last drawn sky chart (0, 0 below the horizon)
    std::uint32_t Color = 0;    // BVToColor(Info.b_v / 100.0)
    Stars_rec* Next = nullptr;
};
using TStars = Stars_rec*;

// Head of the star list; null while the list is not built.
extern TStars StarList;

// Builds the star list, replacing a list built before.
void BuildStarList();
// Releases every node and sets StarList to null; harmless on an empty list.
void FreeStarList();
// The number of nodes from StarList (0 before a build).
std::int32_t StarCount();

// Star colour for a B-V index in magnitudes (not hundredths): blue below -0.3,
// 0xFF0080FF to -0.1, white to 0.2, 0xFFFFFF80 to 0.5, yellow to 0.8, orange
// to 1.3, red from 1.3 (each lower bound inclusive).
std::uint32_t BVToColor(double BV);
// Sky colour for a Sun elevation in degrees: 0xFF6495ED at or above 0, a dark
// blue ramp from -6 up to 0 (rounded halves to even), 0xFF001837 below -6.
std::uint32_t TwilightSkyColor(double SunAltitude);

// A node of a figure: a star node (HD > 0, Found true, RA and DEC the star's
// ar and de) or a pen-up node (HD 0; RA, DEC and Found not used).
struct AST_DATA {
    std::int32_t HD = 0;
    std::int64_t RA = 0, DEC = 0;
    bool Found = false;
    AST_DATA* Next = nullptr;
};
using TAsterismData = AST_DATA*;

// A constellation figure.
struct AST_REC {
    std::string Name;     // Latin name as shown, with one or two trailing blanks ("Andromeda  ")
    std::string Name_NO;  // Norwegian name
    std::string Name_EN;  // English name (some end in a blank: "Hunting Dogs ")
    std::string www;      // https address of the constellation's encyclopedia article
    std::int32_t Size = 0;          // nodes in Data, pen-up nodes included
    TAsterismData Data = nullptr;   // the first node (always a pen-up node)
    std::uint32_t Color = 0;        // not used
    AST_REC* Next = nullptr;
};
using TAsterisms = AST_REC*;

// Head of the figure list; null while the list is not built.
extern TAsterisms AsterismList;

// Builds the figure list, replacing a list built before.
void BuildAsterismList();
// Releases every node of every figure and every figure, and sets AsterismList
// to null; harmless on an empty list.
void FreeAsterismList();
// The number of figures from AsterismList (0 before a build).
std::int32_t AsterismCount();
// The figure at a 0-based position of AsterismList; null when there is none.
const AST_REC* AsterismAt(int index);

// True when a node of the list that starts at Data has this HD (so HD 0 is
// found in every figure); false for an empty list.
bool AsterismContainsHD(std::int32_t HD, const AST_DATA* Data);

}  // namespace astro
