// The star list and the constellation figures: building, counting and freeing
// the lists, the catalogue rows that the program relies on, the figures' shape
// and the colour routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Stars.h"

namespace {

using namespace astro;

// Every test starts and ends with both lists freed.
class StarLists : public ::testing::Test {
protected:
    // The lists are global, so a list left by another test would break checks that expect null
    // pointers and zero counts at the start.
    void SetUp() override
    {
        FreeStarList();
        FreeAsterismList();
    }
    // GoogleTest also runs this after a failed ASSERT has left the test body early, so the lists
    // are freed on that path too.
    void TearDown() override
    {
        FreeStarList();
        FreeAsterismList();
    }
    static void BuildBoth()
    {
        BuildStarList();
        BuildAsterismList();
    }
};

// Gathers the records in list order for access by index. The pointers lead into the live list and
// hold only until it is freed or built again.
std::vector<const Stars_rec*> Stars()
{
    std::vector<const Stars_rec*> v;
    for (const Stars_rec* s = StarList; s; s = s->Next)
        v.push_back(s);
    return v;
}

// The figures in list order, under the same lifetime rule as Stars().
std::vector<const AST_REC*> Figures()
{
    std::vector<const AST_REC*> v;
    for (const AST_REC* a = AsterismList; a; a = a->Next)
        v.push_back(a);
    return v;
}

// Keeps the zeros that separate strokes, so the result can be compared with a printed node list as
// it stands.
std::vector<std::int32_t> NodeHDs(const AST_REC* f)
{
    std::vector<std::int32_t> v;
    for (const AST_DATA* d = f->Data; d; d = d->Next)
        v.push_back(d->HD);
    return v;
}

// The match is exact, trailing blanks included: "Auriga  " finds the figure, "Auriga" gives
// nullptr.
const AST_REC* FigureNamed(const std::string& name)
{
    for (const AST_REC* a = AsterismList; a; a = a->Next)
        if (a->Name == name)
            return a;
    return nullptr;
}

// Counts by walking the nodes, zeros included, and so does not depend on the Size field of the
// figures.
int TotalNodes()
{
    int n = 0;
    for (const AST_REC* a = AsterismList; a; a = a->Next)
        for (const AST_DATA* d = a->Data; d; d = d->Next)
            ++n;
    return n;
}

// Reads blank-separated integers until extraction fails, at the end of the text or at something
// that is no number: "0 82150 90610 94890" gives four values.
std::vector<std::int32_t> Parse(const std::string& text)
{
    std::vector<std::int32_t> v;
    std::istringstream in(text);
    std::int32_t x;
    while (in >> x)
        v.push_back(x);
    return v;
}

// The tables as generated from the catalogue and the figure set the program
// carries: 89 figures, 1070 nodes, 764 star records of 744 distinct stars.
constexpr int Figures89 = 89, Nodes = 1070, Records = 764, Distinct = 744;

// The order of steps matters here: empty, built, built again, stars freed alone, figures freed,
// then both freed while already empty. The counts and head pointers must follow each step.
TEST_F(StarLists, CountsBeforeAfterASecondBuildAndAfterFreeing)
{
    EXPECT_EQ(StarList, nullptr);
    EXPECT_EQ(AsterismList, nullptr);
    EXPECT_EQ(StarCount(), 0);
    EXPECT_EQ(AsterismCount(), 0);

    BuildBoth();
    EXPECT_EQ(StarCount(), Records);
    EXPECT_EQ(AsterismCount(), Figures89);
    EXPECT_EQ(TotalNodes(), Nodes);

    // A second build replaces the lists instead of extending them.
    BuildBoth();
    EXPECT_EQ(StarCount(), Records);
    EXPECT_EQ(AsterismCount(), Figures89);
    EXPECT_EQ(TotalNodes(), Nodes);

    FreeStarList();
    EXPECT_EQ(StarList, nullptr);
    EXPECT_EQ(StarCount(), 0);
    EXPECT_EQ(AsterismCount(), Figures89);  // the figures are freed on their own
    FreeAsterismList();
    EXPECT_EQ(AsterismList, nullptr);
    EXPECT_EQ(AsterismCount(), 0);

    // Freeing empty lists does nothing.
    FreeStarList();
    FreeAsterismList();
    EXPECT_EQ(StarList, nullptr);
    EXPECT_EQ(AsterismList, nullptr);
}

// Full catalogue rows: the ones given for the program's catalogue, and the
// special name forms, checked against the catalogue's own bytes by hand
// (for example HD 15318 " 73Xi 2Cet", 02 28 09.5 +08 27 36: 88895 tenths of a
// second x 125 / 3 = 3703958.3, 30456 arc seconds x 250 / 9 = 846000).
struct Row {
    int position;  // 1-based position in the list, 0 where it is not pinned
    // ar and de count hundred-thousandths of a degree. A full circle of 864000 tenths of a second
    // x 125 / 3 is 36000000, and 90 degrees, 324000 arc seconds x 250 / 9, is 9000000. So 846000
    // is 8.46 degrees, or 8 degrees 27' 36".
    std::int64_t hd, bs, ar, de;
    // mv and b_v are in hundredths: -146 stands for magnitude -1.46 and 137 for a B-V of 1.37.
    std::int32_t pmar, pmde, mv, b_v;
    const char* cons;
    // 0 where the record has no number, which also happens inside a constellation: HD 128620 has
    // "Cen" and 0.
    int flam;
    // The letter name takes three columns and its index the fourth, so a two-letter name keeps a
    // blank before the digit: " 73Xi 2Cet" splits into 73, "Xi 2" and "Cet". Without an index the
    // trailing blank is dropped, as in "Mu".
    const char* bayer;
    const char* sp;
};

// Rows with a position pin the order of the list as well as the values, including its first and
// last records; the others are looked up by HD number.
const Row TellingRows[] = {
    {1, 12533, 603, 3097500, 4232972, 45, -52, 226, 137, "And", 57, "Gam1", "K3-IIb"},
    {12, 9927, 464, 2449833, 4862833, 65, -113, 357, 128, "And", 51, "", "K3-III"},
    {0, 23475, 1155, 5738000, 6552611, -7, -13, 447, 188, "", 0, "", "M2+IIab"},
    {103, 48915, 2491, 10128708, -1671611, -553, -1205, -146, 0, "CMa", 9, "Alp", "A1Vm"},
    {105, 47205, 2429, 9917083, -1925583, 59, -62, 395, 106, "CMa", 7, "Nu 2", "K1III"},
    {0, 128620, 5459, 21989958, -6083528, -3642, 699, -1, 71, "Cen", 0, "Alp1", "G2V"},
    {0, 8890, 424, 3795292, 8926417, 38, -15, 202, 60, "UMi", 1, "Alp", "F7:Ib-II"},
    {Records, 188260, 7592, 29836542, 2407972, 27, 38, 458, -6, "Vul", 13, "", "B9.5III"},
    {0, 5448, 269, 1418833, 3849944, 152, 33, 387, 13, "And", 37, "Mu", "A5V"},
    {0, 15318, 718, 3703958, 846000, 40, -9, 428, -6, "Cet", 73, "Xi 2", "B9III"},
    {0, 31237, 1567, 7356292, 244056, 0, 0, 372, -18, "Ori", 8, "Pi 5", "B3III+B0V"},
    {0, 151890, 6247, 25296750, -3804750, -11, -25, 308, -20, "Sco", 0, "Mu 1", "B1.5V+B6.5V"},
    // Measured in V only: the catalogue's blank B-V reads as 0.
    {0, 61556, 2949, 11470750, -2680361, -29, 28, 462, 0, "", 0, "", "B5IVn"},
};

TEST_F(StarLists, CatalogueRowsHoldTheCatalogueValues)
{
    BuildStarList();
    const auto stars = Stars();
    // Has to stop the test on a mismatch, because the pinned positions below index this vector
    // unchecked.
    ASSERT_EQ(int(stars.size()), Records);
    for (const Row& r : TellingRows) {
        SCOPED_TRACE("HD " + std::to_string(r.hd));
        const Stars_rec* s = nullptr;
        if (r.position > 0) {
            // Positions count from 1, so Records, 764, reads element 763, the last one.
            s = stars[r.position - 1];
        } else {
            // Takes the first record with this HD number; a star may be listed more than once.
            for (const Stars_rec* c : stars)
                if (c->Info.hd == r.hd) {
                    s = c;
                    break;
                }
        }
        ASSERT_NE(s, nullptr);
        const BSCrec& b = s->Info;
        EXPECT_EQ(b.hd, r.hd);
        EXPECT_EQ(b.bs, r.bs);
        EXPECT_EQ(b.ar, r.ar);
        EXPECT_EQ(b.de, r.de);
        EXPECT_EQ(b.pmar, r.pmar);
        EXPECT_EQ(b.pmde, r.pmde);
        EXPECT_EQ(b.mv, r.mv);
        EXPECT_EQ(b.b_v, r.b_v);
        EXPECT_EQ(b.cons, r.cons);
        // The cast makes a failure print a number even if flam is a character-sized integer.
        EXPECT_EQ(int(b.flam), r.flam);
        EXPECT_EQ(b.bayer, r.bayer);
        EXPECT_EQ(b.sp, r.sp);
        // A freshly built record has no position on the drawing yet: both coordinates start at 0.
        EXPECT_EQ(s->X, 0);
        EXPECT_EQ(s->Y, 0);
    }
}

TEST_F(StarLists, RangesAndTotalsOverTheList)
{
    BuildStarList();
    // Minima start at the largest value and maxima at the smallest, so the first record replaces
    // both. std::min and std::max need two arguments of one type, which is why ar and de get
    // 64-bit accumulators and the other fields get int.
    std::int64_t arMin = std::numeric_limits<std::int64_t>::max(), arMax = std::numeric_limits<std::int64_t>::min();
    std::int64_t deMin = arMin, deMax = arMax;
    int pmarMin = 1 << 30, pmarMax = -(1 << 30), pmdeMin = pmarMin, pmdeMax = pmarMax;
    int mvMin = pmarMin, mvMax = pmarMax, bvMin = pmarMin, bvMax = pmarMax, flamMax = 0;
    int emptyCons = 0, emptyBayer = 0, flam0 = 0;
    std::set<std::int64_t> hds, bss;
    for (const Stars_rec* s = StarList; s; s = s->Next) {
        const BSCrec& b = s->Info;
        arMin = std::min(arMin, b.ar), arMax = std::max(arMax, b.ar);
        deMin = std::min(deMin, b.de), deMax = std::max(deMax, b.de);
        pmarMin = std::min(pmarMin, b.pmar), pmarMax = std::max(pmarMax, b.pmar);
        pmdeMin = std::min(pmdeMin, b.pmde), pmdeMax = std::max(pmdeMax, b.pmde);
        mvMin = std::min(mvMin, b.mv), mvMax = std::max(mvMax, b.mv);
        bvMin = std::min(bvMin, b.b_v), bvMax = std::max(bvMax, b.b_v);
        flamMax = std::max(flamMax, int(b.flam));
        emptyCons += b.cons.empty();
        emptyBayer += b.bayer.empty();
        flam0 += b.flam == 0;
        // A record without a constellation has neither number nor letter. The reverse does not
        // hold: 63 records lack a letter but only 25 lack a constellation, so 38 have a
        // constellation and no letter.
        if (b.cons.empty()) {
            EXPECT_EQ(b.flam, 0) << b.hd;
            EXPECT_EQ(b.bayer, "") << b.hd;
        }
        // Sets drop repeats, so 764 records leave 744 stars. The 20 extra records are the 8 twins
        // plus 12 from stars shared between figures: ten stars listed twice and one listed three
        // times.
        hds.insert(b.hd);
        bss.insert(b.bs);
    }
    EXPECT_EQ(arMin, 209708);
    EXPECT_EQ(arMax, 35997917);
    EXPECT_EQ(deMin, -8366778);
    EXPECT_EQ(deMax, 8926417);
    EXPECT_EQ(pmarMin, -3642);
    EXPECT_EQ(pmarMax, 3043);
    EXPECT_EQ(pmdeMin, -1998);
    EXPECT_EQ(pmdeMax, 1164);
    EXPECT_EQ(mvMin, -146);
    EXPECT_EQ(mvMax, 604);  // beta Microscopii, V 6.04
    EXPECT_EQ(bvMin, -26);
    EXPECT_EQ(bvMax, 235);
    EXPECT_EQ(flamMax, 123);
    EXPECT_EQ(int(hds.size()), Distinct);
    EXPECT_EQ(int(bss.size()), Distinct);
    EXPECT_EQ(emptyCons, 25);
    EXPECT_EQ(emptyBayer, 63);
    EXPECT_EQ(flam0, 237);
}

TEST_F(StarLists, TwinsAreIdenticalConsecutiveCopies)
{
    BuildStarList();
    const auto stars = Stars();
    std::map<int, std::int64_t> twins;  // 1-based position of the first of the pair -> HD
    for (std::size_t i = 1; i < stars.size(); ++i) {
        if (stars[i]->Info.hd != stars[i - 1]->Info.hd)
            continue;
        // i is the zero-based index of the second twin, which equals the 1-based position of the
        // first: elements 717 and 718 are stored under 718.
        twins[int(i)] = stars[i]->Info.hd;
        const BSCrec &a = stars[i - 1]->Info, &b = stars[i]->Info;
        EXPECT_TRUE(a.bs == b.bs && a.ar == b.ar && a.de == b.de && a.pmar == b.pmar && a.pmde == b.pmde &&
                    a.mv == b.mv && a.b_v == b.b_v && a.cons == b.cons && a.flam == b.flam &&
                    a.bayer == b.bayer && a.sp == b.sp && stars[i - 1]->Color == stars[i]->Color)
            << a.hd;
    }
    // Centaurus and Ursa Major as drawn of old; Dorado, Grus, Leo, Lupus,
    // Lyra and Monoceros from the figure set.
    const std::map<int, std::int64_t> expected = {{155, 118716}, {251, 37350}, {327, 214952}, {407, 97633},
                                                  {439, 143118}, {453, 173648}, {465, 49293}, {718, 84999}};
    EXPECT_EQ(twins, expected);
}

// The list is the figures' stars by the listing rule: in figure order and node
// order, a star is listed unless its figure listed it already and it is not
// the record listed last.
TEST_F(StarLists, StarListFollowsTheFiguresByTheListingRule)
{
    // Rebuilds the expected HD sequence from the figures alone, then compares it with the star
    // list, so order, length and repeats must all agree.
    BuildBoth();
    std::vector<std::int64_t> expected;
    for (const AST_REC* f = AsterismList; f; f = f->Next) {
        // Starts afresh for each figure, which is why a star shared by two figures is listed once
        // under each.
        std::set<std::int64_t> listed;
        for (const AST_DATA* d = f->Data; d; d = d->Next) {
            // A zero node lifts the pen between strokes and names no star.
            if (d->HD == 0)
                continue;
            // This exception produces the twins. In Ursa Major 84999 is listed, the nodes 71369, 0
            // and 81937 add nothing, and 84999 comes again while still the last record, so it is
            // listed a second time. The emptiness test also keeps back() off an empty vector at
            // the very first star.
            const bool last = !listed.empty() && expected.back() == d->HD;
            if (listed.count(d->HD) && !last)
                continue;
            listed.insert(d->HD);
            expected.push_back(d->HD);
        }
    }
    std::vector<std::int64_t> actual;
    for (const Stars_rec* s = StarList; s; s = s->Next)
        actual.push_back(s->Info.hd);
    EXPECT_EQ(actual, expected);
}

TEST_F(StarLists, StarsSharedByFiguresKeepTheirOwnConstellation)
{
    BuildBoth();
    std::map<std::int64_t, int> records;
    std::map<std::int64_t, std::string> cons;
    for (const Stars_rec* s = StarList; s; s = s->Next) {
        ++records[s->Info.hd];
        // Each copy overwrites the one before; all copies of a star are expected to carry the same
        // constellation, whichever figure brought them in.
        cons[s->Info.hd] = s->Info.cons;
    }
    struct Shared {
        std::int64_t hd;
        int figures;
        const char* cons;
    };
    // The record count equals the number of figures only because none of these stars is also a
    // twin; a twin would add one more record.
    const Shared shared[] = {{358, 2, "And"},   {35497, 2, "Tau"},  {45348, 2, "Car"},  {74956, 2, "Vel"},
                             {68273, 3, "Vel"}, {95272, 2, "Crt"},  {97277, 2, "Crt"},  {146051, 2, "Oph"},
                             {155125, 2, "Oph"}, {163917, 2, "Oph"}, {66811, 2, "Pup"}};
    for (const Shared& s : shared) {
        EXPECT_EQ(records[s.hd], s.figures) << s.hd;
        EXPECT_EQ(cons[s.hd], s.cons) << s.hd;
    }
    // HD 35497 serves Auriga's figure first.
    const AST_REC* aur = FigureNamed("Auriga  ");
    // Stops here if the name is not found, since the next line reads through the pointer. The name
    // needs both of its trailing blanks.
    ASSERT_NE(aur, nullptr);
    EXPECT_TRUE(AsterismContainsHD(35497, aur->Data));
}

// The list stores b_v in hundredths, so the colour must be that of b_v / 100: 137 is looked up as
// 1.37, which is past 1.3 and therefore red.
TEST_F(StarLists, StarColourIsTheColourOfItsIndex)
{
    BuildStarList();
    for (const Stars_rec* s = StarList; s; s = s->Next) {
        if (s->Info.hd == 12533) {
            EXPECT_EQ(s->Color, 0xFFFF0000u);  // B-V 1.37
        }
        if (s->Info.hd == 48915) {
            EXPECT_EQ(s->Color, 0xFFFFFFFFu);  // B-V 0.00
        }
        // 235 and -26 are the extremes of the list. The lower one, -0.26, still lies above -0.3,
        // so no listed star reaches the deepest blue band.
        if (s->Info.b_v == 235) {
            EXPECT_EQ(s->Color, 0xFFFF0000u);
        }
        if (s->Info.b_v == -26) {
            EXPECT_EQ(s->Color, 0xFF0080FFu);
        }
    }
}

TEST(StarColours, BVToColorBands)
{
    // A value on a band's lower edge belongs to the upper band: 0.19 is white and 0.2 pale yellow,
    // 1.29 is orange and 1.3 red. The pairs on both sides of an edge catch a changed comparison.
    const struct {
        double bv;
        std::uint32_t colour;
    } cases[] = {
        {-0.4, 0xFF0000FFu},  {-0.30000001, 0xFF0000FFu}, {-0.3, 0xFF0080FFu}, {-0.26, 0xFF0080FFu},
        {-0.1, 0xFFFFFFFFu},  {0.0, 0xFFFFFFFFu},         {0.19, 0xFFFFFFFFu}, {0.2, 0xFFFFFF80u},
        {0.5, 0xFFFFFF00u},   {0.79, 0xFFFFFF00u},        {0.8, 0xFFFF8000u},  {1.29, 0xFFFF8000u},
        {1.3, 0xFFFF0000u},   {2.35, 0xFFFF0000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVToColor(c.bv), c.colour) << c.bv;
    // Band edges reached from hundredths, as the list computes them.
    EXPECT_EQ(BVToColor(-30 / 100.0), 0xFF0080FFu);
    // Division is correctly rounded, so 20 / 100.0 is the same double as the literal 0.2 and falls
    // on the edge, not just below it.
    EXPECT_EQ(BVToColor(20 / 100.0), 0xFFFFFF80u);
    EXPECT_EQ(BVToColor(130 / 100.0), 0xFFFF0000u);
}

TEST(StarColours, TwilightSkyColor)
{
    // From 0 up the colour is constant, and below -6 it is constant again. Between them green
    // falls linearly from 64 to 24 and blue from 150 to 95; at -3 green is 64 - 20 = 44, or 0x2C.
    // Both ends are steps, not smooth joins: blue is 95 at -6 and 55 just below. NaN gives the
    // darkest colour.
    const struct {
        double alt;
        std::uint32_t colour;
    } cases[] = {
        {30, 0xFF6495EDu},
        {0, 0xFF6495EDu},
        {-0.0001, 0xFF004096u},  // green 63.9993 -> 64, blue 149.9991 -> 150
        {-3, 0xFF002C7Au},       // blue 122.5 rounds to even 122
        {-6, 0xFF00185Fu},       // green 24, blue 95
        {-6.0001, 0xFF001837u},
        {-12, 0xFF001837u},
        {-90, 0xFF001837u},
        {std::numeric_limits<double>::quiet_NaN(), 0xFF001837u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwilightSkyColor(c.alt), c.colour) << c.alt;
}

// The 89 figure names exactly as stored, in list order.
const char* const FigureNames[] = {
    "Andromeda  ", "Antila ", "Apus  ", "Aquarius  ", "Aquila ", "Ara  ", "Aries  ", "Auriga  ", "Bootes ",
    "Caelum ", "Camelopardalis  ", "Cancer  ", "Canes Venatici ", "Canis Major  ", "Canis Minor ",
    "Capricornus ", "Carina ", "Cassiopeia ", "Centaurus ", "Cepheus  ", "Cetus  ", "Chamaeleon ",
    "Circinus ", "Columba ", "Coma Berenices ", "Corona Australis ", "Corona Borealis ", "Corvus ",
    "Crater ", "Crux ", "Cygnus ", "Delphinus ", "Dorado ", "Draco  ", "Equuleus ", "Eridanus  ", "Fornax ",
    "Gemini ", "Grus ", "Hercules ", "Horologium ", "Hydra ", "Hydrus ", "Indus ", "Lacerta  ", "Leo  ",
    "Leo Minor ", "Lepus ", "Libra  ", "Lupus ", "Lynx ", "Lyra ", "Mensa ", "Microscopium ", "Monoceros ",
    "Musca ", "Norma ", "Octans ", "Ophiuchus ", "Orion ", "Pavo ", "Pegasus ", "Perseus ", "Phoenix ",
    "Pictor ", "Pisces ", "Piscis Austrinus  ", "Puppis  ", "Pyxis ", "Reticulum  ", "Sagitta ",
    "Sagittarius  ", "Scorpius ", "Sculptor ", "Scutum ", "Serpens Caput ", "Serpens Cauda ", "Sextans  ",
    "Taurus  ", "Telescopium  ", "Triangulum ", "Triangulum Australe ", "Tucana ", "Ursa Major ",
    "Ursa Minor ", "Vela  ", "Virgo  ", "Volans  ", "Vulpecula  "};

TEST_F(StarLists, FigureNamesAndArticleAddresses)
{
    BuildAsterismList();
    const auto figs = Figures();
    ASSERT_EQ(int(figs.size()), Figures89);
    // Names whose article address carries the suffix "_(constellation)". They are written without
    // trailing blanks because the lookup uses the trimmed name.
    const std::set<std::string> disambiguated = {
        "Andromeda", "Aquarius", "Aquila", "Ara", "Aries", "Auriga", "Cancer", "Carina", "Cassiopeia",
        "Cepheus", "Columba", "Corvus", "Crater", "Cygnus", "Draco", "Eridanus", "Gemini", "Grus",
        "Hercules", "Horologium", "Hydra", "Indus", "Leo", "Lepus", "Libra", "Lupus", "Lynx", "Mensa",
        "Norma", "Orion", "Pavo", "Pegasus", "Perseus", "Phoenix", "Pisces", "Sagittarius", "Sculptor",
        "Scutum", "Taurus", "Vela", "Virgo"};
    // The trailing blanks belong to the stored names. This total guards against a change that
    // trims or evens them out.
    int twoBlanks = 0;
    for (int i = 0; i < Figures89; ++i) {
        const AST_REC* f = figs[i];
        EXPECT_EQ(f->Name, FigureNames[i]);
        twoBlanks += f->Name.size() >= 2 && f->Name.compare(f->Name.size() - 2, 2, "  ") == 0;
        EXPECT_FALSE(f->Name_NO.empty()) << f->Name;
        EXPECT_FALSE(f->Name_EN.empty()) << f->Name;
        // Cuts after the last non-blank character: "Canes Venatici " becomes "Canes Venatici", and
        // the loop below then turns the inner blank into an underscore.
        std::string latin = f->Name.substr(0, f->Name.find_last_not_of(' ') + 1);
        std::string article = latin;
        for (char& c : article)
            if (c == ' ')
                c = '_';
        if (disambiguated.count(latin))
            article += "_(constellation)";
        // This and the next two cases replace the whole address, so they must come after the
        // general rule. The stored name keeps the spelling "Antila" while its address uses
        // "Antlia".
        if (latin == "Antila")
            article = "Antlia";
        // The address holds the letter o with diaeresis as its two UTF-8 bytes, percent-encoded.
        if (latin == "Bootes")
            article = "Bo%C3%B6tes";
        // A prefix test: rfind starting at 0 can match only at the beginning. Both halves of the
        // snake share one article.
        if (latin.rfind("Serpens", 0) == 0)
            article = "Serpens";
        EXPECT_EQ(f->www, "https://en.m.wikipedia.org/wiki/" + article);
    }
    EXPECT_EQ(twoBlanks, 27);
}

// The figures whose node lists the program keeps node for node as drawn of old.
struct Printed {
    const char* Name;
    const char* Name_NO;
    const char* Name_EN;
    // Only the part after the host; the test puts the scheme and host in front.
    const char* path;
    // Number of nodes with the zeros counted: "0 82150 90610 94890" has size 4 but three stars.
    int Size;
    const char* nodes;
};

// Texts are compared byte for byte, so trailing blanks such as in "Hunting Dogs " count, and the
// non-ASCII letters must be encoded here as they are in the figure table.
const Printed PrintedFigures[] = {
    {"Andromeda  ", "Andromeda", "Chained Maiden", "/wiki/Andromeda_(constellation)", 24,
     "0 12533 6860 3627 358 0 5516 4502 3546 3627 3369 6860 5448 4727 6811 9927 0 3369 222173 222439 "
     "222107 0 222173 217675"},
    {"Antila ", "Luftpumpen", "Air Pump", "/wiki/Antlia", 4, "0 82150 90610 94890"},
    {"Bootes ", "Bjørnevokteren", "Herdsman", "/wiki/Bo%C3%B6tes", 19,
     "0 126660 125162 127762 127665 124897 121370 120136 0 129247 124897 129989 135722 133208 127762 0 "
     "126660 124675 125162"},
    {"Canes Venatici ", "Jakthundene", "Hunting Dogs ", "/wiki/Canes_Venatici", 3, "0 109358 112413"},
    {"Centaurus ", "Kentauren", "Centaur", "/wiki/Centaurus", 29,
     "0 110073 115892 117440 120307 123139 125473 121743 122223 121263 120324 0 121263 110304 118716 "
     "121263 0 118716 122451 128620 0 110304 108483 105435 98718 0 108483 105937 100261"},
    {"Coma Berenices ", "Berenikes hår", "Bernices Hair ", "/wiki/Coma_Berenices", 4, "0 108381 114710 114378"},
    {"Perseus ", "Persevs", "Hero", "/wiki/Perseus_(constellation)", 31,
     "0 19058 19356 19476 19373 17878 17506 18925 20902 22928 25940 26630 26961 25642 0 22928 24760 "
     "24912 24398 23180 0 24760 19356 0 18925 17878 0 20902 19373 16895 10516"},
    {"Serpens Caput ", "Slangen 1", "Serpent 1", "/wiki/Serpens", 12,
     "0 146051 141513 141680 141795 140573 138918 141003 142860 141477 140159 141003"},
    {"Serpens Cauda ", "Slangen 2", "Serpent 2", "/wiki/Serpens", 6, "0 155125 159876 163917 168723 175638"},
    {"Ursa Major ", "Store bjørn", "Great Bear", "/wiki/Ursa_Major", 33,
     "0 95689 95418 103287 106591 112185 116656 120315 0 71369 81937 95689 95418 84999 71369 0 81937 "
     "84999 82328 77327 76644 0 95689 106591 103287 102224 98262 98231 0 102224 96833 89758 89021"},
    {"Vulpecula  ", "Reven", "Fox", "/wiki/Vulpecula", 3, "0 183439 188260"},
};

TEST_F(StarLists, PrintedFiguresNodeForNode)
{
    BuildAsterismList();
    for (const Printed& p : PrintedFigures) {
        SCOPED_TRACE(p.Name);
        const AST_REC* f = FigureNamed(p.Name);
        // A failure here ends the whole test, so the figures after it are not checked.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name_NO, p.Name_NO);
        EXPECT_EQ(f->Name_EN, p.Name_EN);
        EXPECT_EQ(f->www, std::string("https://en.m.wikipedia.org") + p.path);
        EXPECT_EQ(f->Size, p.Size);
        EXPECT_EQ(NodeHDs(f), Parse(p.nodes));
    }
}

TEST_F(StarLists, EveryFigureHasTheDrawableShape)
{
    BuildBoth();
    // Keyed by HD number, so repeated records collapse to one entry. The pointers lead into the
    // star list, which must stay built while the map is used.
    std::map<std::int64_t, const BSCrec*> records;
    for (const Stars_rec* s = StarList; s; s = s->Next)
        records[s->Info.hd] = &s->Info;
    std::set<std::int64_t> named;
    int sizes = 0, penUps = 0, starNodes = 0;
    for (const AST_REC* f = AsterismList; f; f = f->Next) {
        SCOPED_TRACE(f->Name);
        const auto hds = NodeHDs(f);
        EXPECT_EQ(f->Size, int(hds.size()));
        sizes += f->Size;
        EXPECT_GE(f->Size, 3);
        EXPECT_LE(f->Size, 33);
        ASSERT_FALSE(hds.empty());
        // A list opens with a pen lift and never ends with one, so each zero starts a stroke.
        EXPECT_EQ(hds.front(), 0);
        EXPECT_NE(hds.back(), 0);
        int inStroke = 0;
        // Starts after the opening zero and runs one step past the end so that the last stroke is
        // checked too; the size test comes first and keeps hds[i] in range. For 0 82150 90610
        // 94890 the count reaches 3 and is checked at i = 4.
        for (std::size_t i = 1; i <= hds.size(); ++i) {
            if (i == hds.size() || hds[i] == 0) {
                // One star draws no line, and two zeros in a row would give a stroke of length 0;
                // both fail here.
                EXPECT_GE(inStroke, 2) << "stroke ending at node " << i;
                inStroke = 0;
            } else {
                ++inStroke;
            }
        }
        for (const AST_DATA* d = f->Data; d; d = d->Next) {
            if (d->HD == 0) {
                ++penUps;
                continue;
            }
            ++starNodes;
            named.insert(d->HD);
            // Every star node must be marked as found, and its coordinates must equal those of the
            // star record, in the same units.
            EXPECT_TRUE(d->Found) << d->HD;
            const auto it = records.find(d->HD);
            // Must be fatal, because the lines below read through the iterator.
            ASSERT_NE(it, records.end()) << "HD " << d->HD << " has no star record";
            EXPECT_EQ(d->RA, it->second->ar) << d->HD;
            EXPECT_EQ(d->DEC, it->second->de) << d->HD;
        }
    }
    EXPECT_EQ(sizes, Nodes);
    EXPECT_EQ(penUps + starNodes, Nodes);
    // One zero per stroke gives 159 strokes, which leaves 1070 - 159 = 911 star nodes and 911 -
    // 159 = 752 line segments.
    EXPECT_EQ(penUps, 159);
    // The list holds no star that no figure names.
    EXPECT_EQ(named.size(), records.size());
}

TEST_F(StarLists, AsterismContainsHD)
{
    BuildAsterismList();
    // Collects the names of all figures that contain the number, in list order, so the expected
    // vectors depend on that order as well.
    auto holders = [](std::int32_t hd) {
        std::vector<std::string> v;
        for (const AST_REC* f = AsterismList; f; f = f->Next)
            if (AsterismContainsHD(hd, f->Data))
                v.push_back(f->Name);
        return v;
    };
    EXPECT_EQ(holders(12533), (std::vector<std::string>{"Andromeda  "}));
    EXPECT_EQ(holders(155125), (std::vector<std::string>{"Ophiuchus ", "Serpens Cauda "}));
    EXPECT_EQ(holders(146051), (std::vector<std::string>{"Ophiuchus ", "Serpens Caput "}));
    EXPECT_EQ(holders(358), (std::vector<std::string>{"Andromeda  ", "Pegasus "}));
    // Zero is matched like any other node value, and every figure opens with one, so all 89 hold
    // it. Callers looking for a star must not pass 0.
    EXPECT_EQ(holders(0).size(), std::size_t(Figures89));
    EXPECT_TRUE(holders(1).empty());
    // A null node list counts as empty and gives false, even for 0.
    EXPECT_FALSE(AsterismContainsHD(0, nullptr));
    EXPECT_FALSE(AsterismContainsHD(12533, nullptr));
}

TEST_F(StarLists, AsterismAtFollowsTheList)
{
    // The index counts from 0. An empty list, a negative index and an index equal to the count,
    // 89, each give nullptr, so a caller can step through the figures until nullptr comes back.
    EXPECT_EQ(AsterismAt(0), nullptr);
    BuildAsterismList();
    ASSERT_NE(AsterismAt(0), nullptr);
    EXPECT_EQ(AsterismAt(0)->Name, "Andromeda  ");
    EXPECT_EQ(AsterismAt(88)->Name, "Vulpecula  ");
    EXPECT_EQ(AsterismAt(89), nullptr);
    EXPECT_EQ(AsterismAt(-1), nullptr);
    FreeAsterismList();
    EXPECT_EQ(AsterismAt(0), nullptr);
}

}  // namespace
